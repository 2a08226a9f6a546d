// The journal types window on both engines, driven as an operator would: a
// type typed and applied with its leading character (a character outside
// the accepted ones held back), "set as default" asked and done with the
// default row coloured, "STANDARD" kept from deletion, the branch page
// switching a branch's export flag, the auto-copy page with its target
// company and the event of a change; pictured in English and Arabic.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>

#include "accounting/branch_neighbours.h"
#include "accounting/branch_table.h"
#include "accounting/forms/journal_type_selector.h"
#include "accounting/forms/master_selector_support.h"
#include "accounting/journal_type_table.h"
#include "app/core/operator_table.h"
#include "data/engine/connection.h"
#include "data/event_log.h"
#include "data/table_register.h"
#include "ui/bubble_message.h"
#include "ui/editors/custom_get.h"

namespace kelm::test {
namespace {

std::vector<std::string> StoredTypes(TpCompany& company) {
  auto types = TpCustomTable::CreateCompany<TTblJournalType>(KELMsystem()->Tables(), company);
  std::vector<std::string> out;
  types->SetOrderPrimary();
  for (types->First(); types->HasRecord() && !types->Eof(); types->Next())
    out.push_back(types->FldRdString(TTblJournalType::CODE) + "|" + types->FldRdString(TTblJournalType::NAME) + "|" +
                  types->FldRdString(TTblJournalType::LEADINGCHR) +
                  (types->FldRdBoolean(TTblJournalType::ISDEFAULTJRLTYPE) ? "|D" : ""));
  return out;
}

void PutType(TpCompany& company, const std::string& code) {
  auto types = TpCustomTable::CreateCompany<TTblJournalType>(KELMsystem()->Tables(), company);
  types->Insert();
  types->FldWrString(TTblJournalType::CODE, code);
  types->FldWrString(TTblJournalType::NAME, "type " + code);
  types->Post();
}

// New branches need no stock records here.
struct PlainBranchNeighbours {
  BranchNeighbours neighbours;
  PlainBranchNeighbours() { InstallBranchNeighbours(&neighbours); }
  ~PlainBranchNeighbours() { InstallBranchNeighbours(nullptr); }
};

class JournalTypeSelectorTest : public MasterWindowTest {
 protected:
  TUserOptionSet Modules() const override { return {HasAccounting, HasInvoicing, HasStock, HasBranchExchange}; }
  TSelectorJournalType* Selector() { return static_cast<TSelectorJournalType*>(window); }
  std::string CurrentCode() { return Selector()->Types().FldRdString(TTblJournalType::CODE); }
  // Types into an editor and leaves it; whether the editor holds the value back.
  // Replaces the editor's text as typed, then leaves it; whether the editor
  // holds the value back. A balloon takes the activation: the window takes it back.
  bool TypeHeld(const char* editor, const char* text) {
    QWidget* widget = Child<QWidget>(editor);
    BubbleMessageRemove();
    window->Frame()->activateWindow();
    (void)QTest::qWaitForWindowActive(window->Frame());
    widget->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(widget, Qt::Key_End);
    QTest::keyClick(widget, Qt::Key_Backspace);
    QTest::keyClicks(widget, text);
    QTest::keyClick(widget, Qt::Key_Tab);
    QCoreApplication::processEvents();
    const bool held = qobject_cast<TCustomGet*>(widget)->DataStatus() == dsKeepFocus;
    BubbleMessageRemove();
    return held;
  }
  void PutBranch(const std::string& code, const std::string& tag) {
    auto branches = TpCustomTable::CreateCompany<TTblBranch>(KELMsystem()->Tables(), *company);
    branches->Insert();
    branches->FldWrString(TTblBranch::CODE, code);
    branches->FldWrString(TTblBranch::NAME, "branch " + code);
    branches->FldWrString(TTblBranch::BRANCHTAG, tag);
    branches->Post();
  }
  PlainBranchNeighbours branchNeighbours;
};

TEST_P(JournalTypeSelectorTest, ATypeIsTypedWithItsLeadingCharacterAndApplied) {
  company->HasMultipleLeadingChr = false;
  ASSERT_NE(Open<TSelectorJournalType>(), nullptr);
  Click("New");
  Type("Code", "B");
  Type("TypeName", "branch vouchers");
  EXPECT_TRUE(TypeHeld("LeadingChr", "%"));
  EXPECT_FALSE(TypeHeld("LeadingChr", "a"));
  Click("Apply");
  EXPECT_EQ(Selector()->Types().State(), TableState::Browse);
  EXPECT_EQ(StoredTypes(*company),
            (std::vector<std::string>{"B|Branch vouchers|A", "STANDARD|Standard Journal Type|0"}));
  EXPECT_TRUE(company->HasMultipleLeadingChr);
  // The type ID has its editor, not shown.
  EXPECT_TRUE(Child<QWidget>("TypeID")->isHidden());
  EXPECT_TRUE(Child<QWidget>("TypeIDLabel")->isHidden());
}

TEST_P(JournalTypeSelectorTest, TheDefaultIsSetAfterTheQuestionAndItsRowIsColoured) {
  PutType(*company, "B");
  ASSERT_NE(Open<TSelectorJournalType>(), nullptr);
  ASSERT_EQ(CurrentCode(), "B");
  EXPECT_TRUE(Child<QPushButton>("Delete")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>("SetAsDefault")->isEnabled());
  {
    NoticeWatcher refuse(TMsgAnswer::No);
    Click("SetAsDefault");
    EXPECT_EQ(refuse.texts, (std::vector<std::string>{"set this journal type as the default one?"}));
  }
  EXPECT_EQ(TTblJournalType::DefaultJrlTypeCode(company), "STANDARD");
  {
    NoticeWatcher accept(TMsgAnswer::Yes);
    Click("SetAsDefault");
  }
  EXPECT_EQ(TTblJournalType::DefaultJrlTypeCode(company), "B");
  EXPECT_FALSE(Child<QPushButton>("SetAsDefault")->isEnabled());
  auto* grid = Child<TDBLineGrid>("JournalTypes");
  EXPECT_EQ(grid->RowBackColorAt(0), QColor::fromRgb(TSelectorJournalType::kDefaultRowColor));  // B
  EXPECT_EQ(grid->RowBackColorAt(1), std::nullopt);                                               // STANDARD
  // The standard type cannot be deleted; the new default is refused by the table.
  Down("JournalTypes");
  ASSERT_EQ(CurrentCode(), "STANDARD");
  EXPECT_FALSE(Child<QPushButton>("Delete")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>("SetAsDefault")->isEnabled());
  // While a type is being inserted there is no default to set.
  Click("New");
  EXPECT_FALSE(Child<QPushButton>("SetAsDefault")->isEnabled());
  Click("Cancel");
}

TEST_P(JournalTypeSelectorTest, TheBranchPageSwitchesTheExportFlagOfAnotherBranch) {
  EXPECT_EQ(Open<TSelectorJournalType>() != nullptr, true);
  EXPECT_FALSE(Child<QTabWidget>("Pages")->isTabVisible(2)) << "one branch: no branch page";
  EXPECT_FALSE(Child<QTabWidget>("Pages")->isTabVisible(1)) << "one company: no auto-copy page";
  Close();
  PutBranch("00", "M");
  PutBranch("01", "N");
  PutBranch("02", "P");
  ASSERT_TRUE(company->IsMultiBranch());
  ASSERT_NE(Open<TSelectorJournalType>(), nullptr);
  auto* pages = Child<QTabWidget>("Pages");
  ASSERT_TRUE(pages->isTabVisible(2));
  pages->setCurrentIndex(2);
  QCoreApplication::processEvents();
  EXPECT_EQ(Child<QLabel>("BranchExchangeTitle")->text().toStdString(), "branch exchange for branch [00:branch 00]");
  auto* branches = Child<QTableWidget>("Branches");
  ASSERT_EQ(branches->rowCount(), 2);
  EXPECT_EQ(branches->item(0, 0)->text().toStdString(), "01");
  EXPECT_EQ(branches->item(1, 2)->checkState(), Qt::Checked);
  // A click on the box of branch 02 switches its flag.
  const QRect box = branches->visualItemRect(branches->item(1, 2));
  QTest::mouseClick(branches->viewport(), Qt::LeftButton, {}, QPoint(box.left() + 8, box.center().y()));
  EXPECT_EQ(branches->item(1, 2)->checkState(), Qt::Unchecked);
  EXPECT_EQ(Selector()->Types().State(), TableState::Edit);
  Click("Apply");
  EXPECT_EQ(Selector()->Types().GetIsExportedToBranchFlag("02"), efExported);
  EXPECT_EQ(Selector()->Types().GetIsExportedToBranchFlag("01"), efToBeExported);
  EXPECT_FALSE(TTblJournalType::IsJournalTypeExportable("STANDARD", company, "02"));
}

TEST_P(JournalTypeSelectorTest, PicturedInEnglishAndArabic) {
  PutType(*company, "B");
  Picture<TSelectorJournalType>("journal_type_selector");
}

KELM_INSTANTIATE_ENGINE_TESTS(JournalTypeSelectorTest);

// Two companies with the auto-copy module.
class JournalTypeAutoCopyTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    if (IsSkipped()) return;
    const TUserOptionSet modules{HasAccounting, HasInvoicing, HasAutoCopy};
    env->WriteInstallation(modules);
    env->AddCompanyFolder("FIRST", "First s.a.l.", modules);
    env->AddCompanyFolder("SECOND", "Second s.a.l.", modules);
    ASSERT_NE(KELMsystemCreate(*env, env->home.path().string()), nullptr);
    LogIn("OPER1", true);
    // An administrator reaches every company.
    auto operators = TpCustomTable::Create<TTblOperator>(KELMsystem()->Tables());
    operators->Insert();
    operators->FldWrString(TTblOperator::CODE, "OPER1");
    operators->FldWrString(TTblOperator::NAME, "operator one");
    operators->FldWrString(TTblOperator::GROUPCODE, "01");
    operators->FldWrBoolean(TTblOperator::ADMINIST, true);
    operators->SetPassword("Pass-1", false);
    operators->Post();
    EnsureAccountingTableClasses(KELMsystem()->Tables());
    company = KELMsystem()->CurrentCompany();
    host = std::make_unique<TpMainWindowHost>();
    host->resize(1000, 700);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
  }
  void TearDown() override {
    if (selector) delete selector->Frame();
    ProcessDeletes();
    host.reset();
    SystemTest::TearDown();
  }
  void Open() {
    selector = TpFormChild::LaunchForm<TSelectorJournalType>();
    ASSERT_NE(selector, nullptr);
    selector->Frame()->activateWindow();
    (void)QTest::qWaitForWindowActive(selector->Frame());
  }
  template <class W>
  W* Child(const char* name) {
    W* widget = selector->findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  // A click on the box itself (the text beside it ends before the widget does).
  void Tick() {
    auto* box = Child<QCheckBox>("HasAutoCopy");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
  }
  // The code of the company the operator is not in.
  std::string OtherCompany() {
    TKELMsystem& system = *KELMsystem();
    for (int i = 0; i < system.GetCompaniesCount(); ++i)
      if (&system.GetCompany(i) != company) return system.GetCompany(i).Code();
    return {};
  }
  std::vector<std::string> Events() {
    TableSystem& tables = KELMsystem()->Tables();
    auto s = tables.Connection().Prepare(
        "SELECT fulldesc FROM " + tables.FindRegister(TTblEventLog::StaticClass()).GetPublicTable().SQLTableName() +
        " WHERE eventid = ? ORDER BY serial");
    s->BindText(1, "JrnlType");
    std::vector<std::string> out;
    while (s->Step()) out.emplace_back(s->Text(0));
    return out;
  }

  TpCompany* company = nullptr;
  std::unique_ptr<TpMainWindowHost> host;
  TSelectorJournalType* selector = nullptr;
};

TEST_P(JournalTypeAutoCopyTest, TickingAutoCopyTakesTheOtherCompanyAndTheChangeIsLogged) {
  ASSERT_NO_FATAL_FAILURE(Open());
  auto* pages = Child<QTabWidget>("Pages");
  ASSERT_TRUE(pages->isTabVisible(1));
  pages->setCurrentIndex(1);
  QCoreApplication::processEvents();
  EXPECT_TRUE(Child<QComboBox>("TargetCompany")->isHidden());
  Tick();
  EXPECT_FALSE(Child<QComboBox>("TargetCompany")->isHidden());
  EXPECT_EQ(Child<QComboBox>("TargetCompany")->currentText().toStdString(), OtherCompany());
  QTest::mouseClick(Child<QPushButton>("Apply"), Qt::LeftButton);
  auto& types = selector->Types();
  EXPECT_TRUE(types.FldRdBoolean(TTblJournalType::HASAUTOCOPY));
  EXPECT_EQ(types.FldRdString(TTblJournalType::TARGETCOMPANY), OtherCompany());
  EXPECT_EQ(Events(), (std::vector<std::string>{"Autocopy status of journal type [STANDARD] set to HASAUTOCOPY "}));
  // Switched off and cancelled: nothing; switched off and applied: logged.
  Tick();
  QTest::mouseClick(Child<QPushButton>("Cancel"), Qt::LeftButton);
  EXPECT_TRUE(Child<QCheckBox>("HasAutoCopy")->isChecked());
  Tick();
  QTest::mouseClick(Child<QPushButton>("Apply"), Qt::LeftButton);
  EXPECT_EQ(Events(), (std::vector<std::string>{"Autocopy status of journal type [STANDARD] set to HASAUTOCOPY ",
                                                "Autocopy status of journal type [STANDARD] set to not HASAUTOCOPY "}));
  // A target the operator cannot reach stays, with a warning.
  types.AdjustAutocopySettings("STANDARD", true, "GONE");
  types.Refresh();
  selector->CancelChanges();
  EXPECT_EQ(Child<QComboBox>("TargetCompany")->currentText().toStdString(), "GONE");
  EXPECT_FALSE(Child<QLabel>("TargetCompanyWarning")->isHidden());
}

KELM_INSTANTIATE_ENGINE_TESTS(JournalTypeAutoCopyTest);

}  // namespace
}  // namespace kelm::test
