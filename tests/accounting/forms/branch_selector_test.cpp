// The branches window on both engines, driven as an operator would: a branch
// typed and applied, bad input refused with the table's message, a tag that
// another branch carries warned of at once in a balloon and refused, a tag
// changed under vouchers logged once stored, a branch made current after the
// operator's yes (logged, refused while other windows are open) with the main
// window's usual-branch notice, the current branch refused to deletion; every
// text it shows translated.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "accounting/accounting_table_registration.h"
#include "accounting/branch_neighbours.h"
#include "accounting/branch_table.h"
#include "accounting/forms/branch_selector.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "app/core/operator_company_table.h"
#include "data/engine/connection.h"
#include "data/engine/statement.h"
#include "data/event_log.h"
#include "data/table_register.h"
#include "ui/bubble_message.h"
#include "foundation/translation_checks.h"
#include "foundation/multi_language.h"
#include "foundation/translation_source.h"
#include "ui/form_test_support.h"
#include "ui/grid/db_line_grid.h"
#include "ui/qt_text.h"
#include "ui/ui_test_support.h"

namespace kelm {
namespace {

// Reads every balloon that opens while it lives and clicks it away.
class BalloonWatcher {
 public:
  BalloonWatcher() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      TBubbleMessage* balloon = TBubbleMessage::Current();
      if (!balloon || !balloon->isVisible() || balloon == last_) return;
      last_ = balloon;
      texts.push_back(FromQString(balloon->Text()));
      QTest::mouseClick(balloon, Qt::LeftButton);
    });
    timer_.start();
  }
  std::vector<std::string> texts;

 private:
  QTimer timer_;
  QPointer<TBubbleMessage> last_;
};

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

  // Full descriptions of the logged events of that identifier, oldest first.
  std::vector<std::string> Logged(const std::string& id) {
    TableSystem& tables = KELMsystem()->Tables();
    auto s = tables.Connection().Prepare("SELECT fulldesc FROM " +
                                         tables.FindRegister(TTblEventLog::StaticClass()).GetPublicTable().SQLTableName() +
                                         " WHERE eventid = ? ORDER BY serial");
    s->BindText(1, id);
    std::vector<std::string> texts;
    while (s->Step()) texts.push_back(std::string(s->Text(0)));
    return texts;
  }
  // The operator's usual branch in the company.
  void SetUsualBranch(const std::string& branch) {
    auto access = TpCustomTable::Create<TTblOperComp>(KELMsystem()->Tables());
    if (access->FindAccess("OPER1", company->CodeUpper())) {
      access->Edit();
    } else {
      access->Insert();
      access->FldWrString(TTblOperComp::OPERCODE, "OPER1");
      access->FldWrString(TTblOperComp::COMPCODE, company->CodeUpper());
    }
    access->FldWrString(TTblOperComp::DEFAULTBRANCH, branch);
    access->Post();
  }
  // A double click on the list's current row (the press that comes first
  // would choose the row under the mouse: the row is chosen by the keys).
  void DoubleClickList() {
    auto* grid = Child<TDBLineGrid>("Branches");
    const QPointF at(20, 20);
    QMouseEvent click(QEvent::MouseButtonDblClick, at, grid->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(grid, &click);
    QTest::qWait(50);
  }

  // The stock side's answer for a new branch of an invoicing company; the
  // journal's for the branches with vouchers.
  class NoDepartments : public BranchNeighbours {
   public:
    std::string withVouchers;
    void CreateMissingBranchDepartments(TableSystem&, const CompanyContext&, std::string_view) override {}
    bool BranchHasVouchers(TableSystem&, const CompanyContext&, std::string_view branch) override {
      return branch == withVouchers;
    }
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
  BalloonWatcher balloons;
  // The tag "B" is typed over with "A".
  QWidget* tag = Child<QWidget>("Tag");
  tag->setFocus();
  QTest::keyClick(tag, Qt::Key_End);
  QTest::keyClick(tag, Qt::Key_Backspace);
  Type("Tag", "A");
  QTest::qWait(50);
  EXPECT_EQ(balloons.texts, (std::vector<std::string>{"Branch 00 is already using this tag. Having identical branch "
                                                      "tags may lead to duplicate transaction numbers."}));
  EXPECT_EQ(notices.texts, std::vector<std::string>{});
  Click("Apply");
  QTest::qWait(50);
  EXPECT_EQ(notices.texts, (std::vector<std::string>{"the tag [A] is already used by branch 00"}));
  Click("Cancel");
  EXPECT_EQ(Stored(), (std::vector<std::string>{"00|Head office|A|1", "01|Harbour|B|2"}));
}

TEST_P(BranchSelectorTest, TheBranchMadeCurrentCannotBeDeleted) {
  AddBranch("01", "Harbour");
  selector->CancelChanges();
  Down();
  {
    test::NoticeWatcher yes(TMsgAnswer::Yes);
    Click("MakeCurrent");
  }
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

TEST_P(BranchSelectorTest, WithOnlyTheMainBranchTheTagAndTheSwitchAreOff) {
  company->SetCurrentBranchCode("00");
  selector->CancelChanges();
  EXPECT_FALSE(Child<QWidget>("Tag")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>("MakeCurrent")->isEnabled()) << "the current branch";
  // A double click on the current branch asks nothing and logs nothing.
  test::NoticeWatcher notices;
  DoubleClickList();
  EXPECT_EQ(notices.texts, std::vector<std::string>{});
  EXPECT_EQ(Logged("BRCHSWTH"), std::vector<std::string>{});
}

TEST_P(BranchSelectorTest, ASwitchIsAskedLoggedAndTheUsualBranchNoticeFollows) {
  AddBranch("01", "Harbour");
  AddBranch("02", "Hills");
  company->SetCurrentBranchCode("01");
  SetUsualBranch("01");
  selector->CancelChanges();
  Down();
  Down();
  ASSERT_EQ(selector->Table().FldRdString(TTblBranch::CODE), "02");
  const struct {
    const char* what;
    TMsgAnswer answer;
    const char* current;
    const char* notice;
  } cases[] = {
      {"no: nothing changes, the notice is refreshed all the same", TMsgAnswer::No, "01", ""},
      {"yes to 02: the usual branch is named", TMsgAnswer::Yes, "02",
       "your usual branch is [Harbour] but you are now working on branch [Hills]"},
  };
  for (const auto& c : cases) {
    host->ShowBranchNotice("stale");
    test::NoticeWatcher answer(c.answer);
    DoubleClickList();
    EXPECT_EQ(answer.texts, (std::vector<std::string>{"Are you sure you want to switch to branch 02, Hills?"}))
        << c.what;
    EXPECT_EQ(company->CurrentBranchCode(), c.current) << c.what;
    EXPECT_EQ(host->BranchNotice(), c.notice) << c.what;
  }
  EXPECT_EQ(Logged("BRCHSWTH"),
            (std::vector<std::string>{"switching to branch [02, Hills], previous branch [01, Harbour]"}));
  // Back to the usual branch: the notice goes.
  QWidget* grid = Child<QWidget>("Branches");
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Up);
  {
    test::NoticeWatcher yes(TMsgAnswer::Yes);
    Click("MakeCurrent");
  }
  EXPECT_EQ(company->CurrentBranchCode(), "01");
  EXPECT_EQ(host->BranchNotice(), "");
  EXPECT_EQ(Logged("BRCHSWTH").size(), 2u);
}

TEST_P(BranchSelectorTest, NoSwitchWhileOtherWindowsAreOpen) {
  AddBranch("01", "Harbour");
  selector->CancelChanges();
  Down();
  QMdiSubWindow* other = host->MdiArea()->addSubWindow(new QWidget);
  other->show();
  {
    test::NoticeWatcher notices;
    Click("MakeCurrent");
    EXPECT_EQ(notices.texts,
              (std::vector<std::string>{"You cannot change the current branch while other forms are open"}));
  }
  EXPECT_EQ(company->CurrentBranchCode(), "00");
  EXPECT_EQ(Logged("BRCHSWTH"), std::vector<std::string>{});
  delete other;
}

TEST_P(BranchSelectorTest, ATagChangedUnderVouchersIsWarnedOfAndLoggedOnceStored) {
  AddBranch("01", "Harbour");
  AddBranch("02", "Hills");
  neighbours.withVouchers = "01";
  selector->CancelChanges();
  const auto retag = [&](const char* tag) {
    QWidget* editor = Child<QWidget>("Tag");
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClick(editor, Qt::Key_Backspace);
    Type("Tag", tag);
    QTest::qWait(50);
  };
  // Branch 02 has no voucher: nothing is said or logged.
  Down();
  Down();
  {
    test::NoticeWatcher notices;
    retag("Q");
    Click("Apply");
    QTest::qWait(50);
    EXPECT_EQ(notices.texts, std::vector<std::string>{});
  }
  // Branch 01 has: warned when the editor is left, logged once stored.
  QWidget* grid = Child<QWidget>("Branches");
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Up);
  ASSERT_EQ(selector->Table().FldRdString(TTblBranch::CODE), "01");
  {
    test::NoticeWatcher notices;
    retag("R");
    EXPECT_EQ(notices.texts,
              (std::vector<std::string>{"you have changed this branch tag, data certification and renumbering of "
                                        "transaction documents should be executed \ras to adjust the OurRef and "
                                        "Legal numbers"}));
    EXPECT_EQ(Logged("BRCHTAG"), std::vector<std::string>{}) << "not stored yet";
    Click("Apply");
  }
  EXPECT_EQ(Logged("BRCHTAG"), (std::vector<std::string>{"Branch tag has been changed from [B] to [R]"}));
  // A later change in the same window logs nothing more.
  EXPECT_EQ(Stored()[1], "01|Harbour|R|2");
  Click("Apply");
  EXPECT_EQ(Logged("BRCHTAG").size(), 1u);
}

TEST_P(BranchSelectorTest, ABranchCodeOfOneCharacterIsSaidAtOnce) {
  Click("New");
  test::NoticeWatcher notices;
  Type("Code", "1");
  QTest::qWait(100);
  EXPECT_EQ(notices.texts, (std::vector<std::string>{"The branch code should be of 2 characters"}));
  EXPECT_EQ(selector->Table().State(), TableState::Insert);
}

TEST_P(BranchSelectorTest, EveryTextOfTheWindowIsTranslated) {
  std::vector<SourceText> shown;
  shown.push_back({"SelectorBranch", FromQString(selector->windowTitle())});
  for (QLabel* label : selector->findChildren<QLabel*>())
    if (label->objectName() != "CurrentBranch" && label->objectName() != "CompanyBand") shown.push_back({FromQString(label->objectName()), FromQString(label->text())});
  for (QPushButton* button : selector->findChildren<QPushButton*>())
    shown.push_back({FromQString(button->objectName()), FromQString(button->text())});
  auto* grid = Child<TDBLineGrid>("Branches");
  for (int column = 0; column < 4; ++column) shown.push_back({"Branches", grid->TitleText(column)});
  shown.push_back({"CurrentBranch", "current branch: %s"});
  shown.push_back({"MakeCurrent", FromQString(Child<QPushButton>("MakeCurrent")->toolTip())});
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
