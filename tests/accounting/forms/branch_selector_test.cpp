// The branches window on both engines, driven as an operator would: a branch
// typed and applied, bad input refused with the table's message, a tag that
// another branch carries warned of at once, a branch made current and the
// current branch refused to deletion; every text it shows translated.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "accounting/accounting_table_registration.h"
#include "accounting/branch_neighbours.h"
#include "accounting/branch_table.h"
#include "accounting/forms/branch_selector.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "app/core/operator_company_table.h"
#include "foundation/translation_checks.h"
#include "foundation/multi_language.h"
#include "foundation/translation_source.h"
#include "ui/form_test_support.h"
#include "ui/grid/db_line_grid.h"
#include "ui/qt_text.h"
#include "ui/ui_test_support.h"

namespace kelm {
namespace {

class BranchSelectorTest : public test::FormsTest {
 protected:
  void SetUp() override {
    test::FormsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    EnsureAccountingTableClasses(KELMsystem()->Tables());
    InstallBranchNeighbours(&neighbours);
    company = KELMsystem()->CurrentCompany();
    ASSERT_NE(company, nullptr);
    AddBranch("00", "Head office");
    selector = TpFormChild::LaunchForm<TSelectorBranch>();
    ASSERT_NE(selector, nullptr);
    host->resize(1000, 800);
    selector->Frame()->resize(900, 600);
    selector->Frame()->activateWindow();
    (void)QTest::qWaitForWindowActive(selector->Frame());
  }
  void TearDown() override {
    if (selector) delete selector->Frame();
    test::ProcessDeletes();
    InstallBranchNeighbours(nullptr);
    test::FormsTest::TearDown();
  }
  void AddBranch(const std::string& code, const std::string& name) {
    auto table = Branches();
    table->Insert();
    table->FldWrString(TTblBranch::CODE, code);
    table->FldWrString(TTblBranch::NAME, name);
    table->Post();
  }
  std::unique_ptr<TTblBranch> Branches() {
    return TpCustomTable::CreateCompany<TTblBranch>(KELMsystem()->Tables(), *company);
  }
  // "code|name|tag|rank" of every branch, in code order.
  std::vector<std::string> Stored() {
    auto table = Branches();
    std::vector<std::string> rows;
    table->SetOrderPrimary();
    for (table->First(); !table->Eof(); table->Next())
      rows.push_back(table->FldRdString(TTblBranch::CODE) + "|" + table->FldRdString(TTblBranch::NAME) + "|" +
                     table->FldRdString(TTblBranch::BRANCHTAG) + "|" + table->FldRdString(TTblBranch::BRANCHRANK));
    return rows;
  }
  template <class W>
  W* Child(const char* name) {
    W* widget = selector->findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  void Click(const char* button) { QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton); }
  // Types into an editor and leaves it, as Tab would.
  void Type(const char* editor, const char* text) {
    QWidget* widget = Child<QWidget>(editor);
    widget->setFocus();
    QTest::keyClicks(widget, text);
    QTest::keyClick(widget, Qt::Key_Tab);
  }
  // Moves down the list as the arrow key does.
  void Down() {
    auto* grid = Child<TDBLineGrid>("Branches");
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
  }

  // The stock side's answer for a new branch of an invoicing company.
  class NoDepartments : public BranchNeighbours {
   public:
    void CreateMissingBranchDepartments(TableSystem&, const CompanyContext&, std::string_view) override {}
  } neighbours;
  TpCompany* company = nullptr;
  TSelectorBranch* selector = nullptr;
};

TEST_P(BranchSelectorTest, ABranchIsTypedAndApplied) {
  EXPECT_FALSE(Child<QPushButton>("Apply")->isEnabled());
  Click("New");
  EXPECT_FALSE(Child<QPushButton>("New")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>("MakeCurrent")->isEnabled());
  Type("Code", "01");
  Type("BranchName", "Harbour");
  Click("Apply");
  EXPECT_EQ(selector->Table().State(), TableState::Browse);
  EXPECT_TRUE(Child<QPushButton>("New")->isEnabled());
  EXPECT_EQ(Stored(), (std::vector<std::string>{"00|Head office|A|1", "01|Harbour|B|2"}));
  EXPECT_EQ(company->BranchCount(), 2);
}

TEST_P(BranchSelectorTest, BadInputIsRefusedWithTheTablesMessageAndNothingIsWritten) {
  test::NoticeWatcher notices;
  Click("New");
  Type("Code", "1-");
  Type("BranchName", "lower case");
  Click("Apply");
  QCoreApplication::processEvents();
  EXPECT_EQ(notices.texts, (std::vector<std::string>{"invalid branch-code [1-]"}));
  EXPECT_EQ(selector->Table().State(), TableState::Insert);
  Click("Cancel");
  EXPECT_EQ(selector->Table().State(), TableState::Browse);
  EXPECT_EQ(Stored(), (std::vector<std::string>{"00|Head office|A|1"}));
}

TEST_P(BranchSelectorTest, ATagOfAnotherBranchIsWarnedOfAtOnceAndRefused) {
  AddBranch("01", "Harbour");
  selector->CancelChanges();  // shows the table as it is now
  Down();
  ASSERT_EQ(selector->Table().FldRdString(TTblBranch::CODE), "01");
  test::NoticeWatcher notices;
  // The tag "B" is typed over with "A".
  QWidget* tag = Child<QWidget>("Tag");
  tag->setFocus();
  QTest::keyClick(tag, Qt::Key_End);
  QTest::keyClick(tag, Qt::Key_Backspace);
  Type("Tag", "A");
  QTest::qWait(50);
  EXPECT_EQ(notices.texts, (std::vector<std::string>{"the tag [A] is already used by branch 00"}));
  Click("Apply");
  QTest::qWait(50);
  EXPECT_EQ(notices.texts, (std::vector<std::string>{"the tag [A] is already used by branch 00",
                                                     "the tag [A] is already used by branch 00"}));
  Click("Cancel");
  EXPECT_EQ(Stored(), (std::vector<std::string>{"00|Head office|A|1", "01|Harbour|B|2"}));
}

TEST_P(BranchSelectorTest, TheBranchMadeCurrentCannotBeDeleted) {
  AddBranch("01", "Harbour");
  selector->CancelChanges();
  Down();
  Click("MakeCurrent");
  EXPECT_EQ(company->CurrentBranchCode(), "01");
  EXPECT_EQ(FromQString(Child<QLabel>("CurrentBranch")->text()), "current branch: 01");
  auto access = TpCustomTable::Create<TTblOperComp>(KELMsystem()->Tables());
  ASSERT_TRUE(access->FindAccess("OPER1", company->Code()));
  EXPECT_EQ(access->FldRdString(TTblOperComp::LASTBRANCH), "01");
  test::NoticeWatcher notices;
  Click("Delete");
  QCoreApplication::processEvents();
  EXPECT_EQ(notices.texts, (std::vector<std::string>{"this is the current branch, you cannot delete it"}));
  EXPECT_EQ(Stored().size(), 2u);
}

TEST_P(BranchSelectorTest, EveryTextOfTheWindowIsTranslated) {
  std::vector<SourceText> shown;
  shown.push_back({"SelectorBranch", FromQString(selector->windowTitle())});
  for (QLabel* label : selector->findChildren<QLabel*>())
    if (label->objectName() != "CurrentBranch") shown.push_back({FromQString(label->objectName()), FromQString(label->text())});
  for (QPushButton* button : selector->findChildren<QPushButton*>())
    shown.push_back({FromQString(button->objectName()), FromQString(button->text())});
  auto* grid = Child<TDBLineGrid>("Branches");
  for (int column = 0; column < 4; ++column) shown.push_back({"Branches", grid->TitleText(column)});
  shown.push_back({"CurrentBranch", "current branch: %s"});
  ASSERT_GE(shown.size(), 12u);
  for (const TranslationProblem& p : UntranslatedTexts(shown, ReadTranslationSource(KELM_TRANSLATIONS_DIR)))
    ADD_FAILURE() << p.Text();
}

TEST_P(BranchSelectorTest, PicturedInEnglishAndArabic) {
  AddBranch("01", "Tripoli");
  for (const bool arabic : {false, true}) {
    if (selector) delete selector->Frame();
    test::ProcessDeletes();
    std::unique_ptr<test::ArabicWindows> language;
    if (arabic) language = std::make_unique<test::ArabicWindows>(*env);
    selector = TpFormChild::LaunchForm<TSelectorBranch>();
    ASSERT_NE(selector, nullptr);
    selector->Frame()->resize(700, 420);
    QCoreApplication::processEvents();
    EXPECT_TRUE(selector->Frame()->grab().save(
        test::ArtefactPath(arabic ? "branch_selector_ar.png" : "branch_selector_en.png")));
    EXPECT_EQ(selector->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
    delete selector->Frame();
    selector = nullptr;
    test::ProcessDeletes();
  }
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

KELM_INSTANTIATE_ENGINE_TESTS(BranchSelectorTest);

}  // namespace
}  // namespace kelm
