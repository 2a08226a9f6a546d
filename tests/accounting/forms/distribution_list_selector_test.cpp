// The distribution lists window on both engines, driven as an operator
// would: members added, refused without account or share, applied and
// deleted (the last one warned of), the members page titled with their
// count, a list duplicated with its members, a default label refused
// without its account; every text translated, pictured in English and Arabic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include "accounting/accounting_table_registration.h"
#include "accounting/chart_account_table.h"
#include "accounting/chart_neighbours.h"
#include "accounting/forms/distribution_list_selector.h"
#include "accounting/masters/distribution_list_table.h"
#include "accounting/masters/distribution_member_table.h"
#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "foundation/multi_language.h"
#include "foundation/translation_checks.h"
#include "foundation/translation_source.h"
#include "ui/editors/code_finders.h"
#include "ui/form_test_support.h"
#include "ui/grid/db_line_grid.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"
#include "ui/ui_test_support.h"

namespace kelm {
namespace {

class DistributionListSelectorTest : public test::FormsTest {
 protected:
  void SetUp() override {
    test::FormsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    EnsureAccountingTableClasses(KELMsystem()->Tables());
    InstallCodeFinders(&finders);
    company = KELMsystem()->CurrentCompany();
    for (const char* code : {"6131", "6132"}) {
      auto chart = TpCustomTable::CreateCompany<TTblChartAct>(KELMsystem()->Tables(), *company);
      chart->Insert();
      chart->FldWrString(TTblChartAct::CODE, code);
      chart->SetActName(std::string("rent ") + code);
      chart->Post();
    }
    auto lists = TpCustomTable::CreateCompany<TTblDistList>(KELMsystem()->Tables(), *company);
    lists->Insert();
    lists->FldWrString(TTblDistList::CODE, "RENT");
    lists->FldWrString(TTblDistList::NAME, "Rent of the shops");
    lists->Post();
    Launch();
  }
  void TearDown() override {
    if (selector) delete selector->Frame();
    test::ProcessDeletes();
    InstallCodeFinders(nullptr);
    test::FormsTest::TearDown();
  }
  void Launch() {
    if (selector) delete selector->Frame();
    test::ProcessDeletes();
    selector = TpFormChild::LaunchForm<TFSelectorDistList>();
    ASSERT_NE(selector, nullptr);
    selector->Frame()->resize(760, 520);
    selector->Frame()->activateWindow();
    (void)QTest::qWaitForWindowActive(selector->Frame());
  }
  // "list|account|share|comment" of every member.
  std::vector<std::string> StoredMembers() {
    auto members = TpCustomTable::CreateCompany<TTblDistMember>(KELMsystem()->Tables(), *company);
    std::vector<std::string> rows;
    members->SetOrderPrimary();
    if (!members->HasRecords(true)) return rows;
    for (members->First(); members->HasRecord() && !members->Eof(); members->Next())
      rows.push_back(members->FldRdString(TTblDistMember::DISTCODE) + "|" +
                     members->FldRdString(TTblDistMember::ACCOUNT) + "|" +
                     std::to_string(members->FldRdAmount(TTblDistMember::SHARE).raw() / TAmount::kScale));
    return rows;
  }
  template <class W>
  W* Child(const char* name) {
    W* widget = selector->findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  void Click(const char* button) { QTest::mouseClick(Child<QAbstractButton>(button), Qt::LeftButton); }
  void Type(const char* editor, const char* text) {
    QWidget* widget = Child<QWidget>(editor);
    widget->setFocus();
    QTest::keyClicks(widget, text);
    QTest::keyClick(widget, Qt::Key_Tab);
  }
  void AddMember(const char* account, const char* share) {
    Click("AddMember");
    Type("MemberAccount", account);
    Type("Share", share);
    Click("ApplyMember");
  }
  // The window is active again once the message box has gone, as for the user.
  void Reactivate() {
    selector->Frame()->activateWindow();
    (void)QTest::qWaitForWindowActive(selector->Frame());
  }
  std::string MembersTitle() { return FromQString(Child<QTabWidget>("Pages")->tabText(1)); }

  class NoFinders : public CodeFinders {} finders;
  TChartNeighbours chartNeighbours;
  ChartNeighboursGuard chartGuard{chartNeighbours};
  TpCompany* company = nullptr;
  TFSelectorDistList* selector = nullptr;
};

TEST_P(DistributionListSelectorTest, MembersAreAddedRefusedAndDeleted) {
  Child<QTabWidget>("Pages")->setCurrentIndex(1);
  EXPECT_EQ(MembersTitle(), "Members");
  EXPECT_FALSE(Child<QPushButton>("ModifyMember")->isEnabled());
  AddMember("6131", "2");
  EXPECT_FALSE(selector->EditingMember());
  EXPECT_EQ(MembersTitle(), "Members (1 Member)");
  {
    test::NoticeWatcher notices;
    Click("AddMember");
    EXPECT_FALSE(Child<QPushButton>("New")->isEnabled());
    EXPECT_FALSE(Child<QTabWidget>("Pages")->isTabEnabled(0));
    Type("MemberAccount", "6132");
    Click("ApplyMember");
    QTest::qWait(30);
    EXPECT_EQ(notices.texts, (std::vector<std::string>{"you must specify a Share "}));
    EXPECT_TRUE(selector->EditingMember());
    Reactivate();
    EXPECT_TRUE(Child<QWidget>("Share")->hasFocus()) << "the share is the field to give";
    Type("Share", "3");
    EXPECT_EQ(selector->Members().FldRdAmount(TTblDistMember::SHARE), TAmount::FromUnits(3));
    Click("ApplyMember");
  }
  EXPECT_FALSE(selector->EditingMember());
  {
    test::NoticeWatcher notices;
    Click("AddMember");
    Type("Share", "1");
    Click("ApplyMember");
    QTest::qWait(30);
    EXPECT_EQ(notices.texts, (std::vector<std::string>{"you must specify a Chart account"}));
  }
  {
    test::NoticeWatcher yes(TMsgAnswer::Yes);
    Click("CancelMember");
    QTest::qWait(30);
    EXPECT_EQ(yes.texts, (std::vector<std::string>{"cancel the modifications?"}));
  }
  EXPECT_FALSE(selector->EditingMember());
  EXPECT_EQ(MembersTitle(), "Members (2 Members)");
  EXPECT_EQ(StoredMembers(), (std::vector<std::string>{"RENT|6131|2", "RENT|6132|3"}));
  {
    // Yes to each question, OK to each notice.
    std::vector<std::string> texts;
    QPointer<QWidget> last;
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* box = qobject_cast<TpMessageBox*>(QApplication::activeModalWidget());
      if (!box || box == last) return;
      last = box;
      texts.push_back(FromQString(box->MessageLabel()->text()));
      QAbstractButton* yes = box->Button(TMsgAnswer::Yes);
      QTest::mouseClick(yes ? yes : box->Button(TMsgAnswer::Ok), Qt::LeftButton);
    });
    answer.start();
    Click("DeleteMember");
    QTest::qWait(30);
    EXPECT_EQ(MembersTitle(), "Members (1 Member)");
    Click("DeleteMember");
    QTest::qWait(60);
    EXPECT_EQ(texts, (std::vector<std::string>{"delete this Member ?", "delete this Member ?",
                                               "you have just deleted the last member"}));
  }
  EXPECT_EQ(StoredMembers(), (std::vector<std::string>{}));
  EXPECT_EQ(MembersTitle(), "Members");
}

TEST_P(DistributionListSelectorTest, ADuplicatedListTakesTheMembersWhenSaved) {
  Child<QTabWidget>("Pages")->setCurrentIndex(1);
  AddMember("6131", "2");
  AddMember("6132", "3");
  Child<QTabWidget>("Pages")->setCurrentIndex(0);
  Click("Duplicate");
  EXPECT_FALSE(Child<QPushButton>("Duplicate")->isEnabled());
  EXPECT_EQ(selector->Lists().FldRdString(TTblDistList::NAME), "Rent of the shops");
  Type("Code", "RENT2");
  Click("Apply");
  EXPECT_EQ(StoredMembers(), (std::vector<std::string>{"RENT|6131|2", "RENT|6132|3", "RENT2|6131|2", "RENT2|6132|3"}));
  EXPECT_TRUE(Child<QPushButton>("Duplicate")->isEnabled());
}

TEST_P(DistributionListSelectorTest, ADefaultLabelNeedsItsAccount) {
  Child<QTabWidget>("Pages")->setCurrentIndex(2);
  EXPECT_EQ(FromQString(Child<QLabel>("DefaultsNote")->text()),
            "These default values will be used when activating the voucher wizard for the distribution list <RENT>");
  Type("DefaultLabel", "rent share");
  test::NoticeWatcher notices;
  Click("Apply");
  QTest::qWait(30);
  EXPECT_EQ(notices.texts, (std::vector<std::string>{"you must specify a Chart account"}));
  Click("DefaultKind");
  EXPECT_EQ(FromQString(Child<QToolButton>("DefaultKind")->text()), "AUXIL");
  EXPECT_EQ(selector->Lists().FldRdString(TTblDistList::DEFAULTACTLABEL), "");
  Click("Apply");
  auto lists = TpCustomTable::CreateCompany<TTblDistList>(KELMsystem()->Tables(), *company);
  lists->SetOrderPrimary();
  ASSERT_TRUE(lists->SeekExact({TpKey("RENT")}));
  EXPECT_TRUE(lists->FldRdBoolean(TTblDistList::DEFAULTISAUXIL));
}

TEST_P(DistributionListSelectorTest, EveryTextOfTheWindowIsTranslated) {
  std::vector<SourceText> shown;
  shown.push_back({"FSelectorDistList", FromQString(selector->windowTitle())});
  for (QLabel* label : selector->findChildren<QLabel*>())
    if (!label->objectName().isEmpty() && label->objectName() != "DefaultsNote" &&
        label->objectName() != "CommentCaption")
      shown.push_back({FromQString(label->objectName()), FromQString(label->text())});
  for (QAbstractButton* button : selector->findChildren<QAbstractButton*>())
    if (!button->text().isEmpty()) shown.push_back({FromQString(button->objectName()), FromQString(button->text())});
  auto* tabs = Child<QTabWidget>("Pages");
  for (int i = 0; i < tabs->count(); ++i) shown.push_back({"Pages", FromQString(tabs->tabText(i))});
  for (const char* grid : {"Lists", "MemberGrid"})
    for (int column = 0; column < (std::string(grid) == "Lists" ? 2 : 3); ++column)
      shown.push_back({grid, Child<TDBLineGrid>(grid)->TitleText(column)});
  for (const char* text :
       {"Members", "Members (%s %s)", "Member", "comments about: %s", "cancel the modifications?",
        "delete this Member ?", "you have just deleted the last member", "(reason not specified)",
        "These default values will be used when activating the voucher wizard for the distribution list <%s>"})
    shown.push_back({"FSelectorDistList", text});
  for (const TranslationProblem& p : UntranslatedTexts(shown, ReadTranslationSource(KELM_TRANSLATIONS_DIR)))
    ADD_FAILURE() << p.Text();
}

TEST_P(DistributionListSelectorTest, PicturedInEnglishAndArabic) {
  for (const bool arabic : {false, true}) {
    std::unique_ptr<test::ArabicWindows> language;
    if (arabic) language = std::make_unique<test::ArabicWindows>(*env);
    Launch();
    Child<QTabWidget>("Pages")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(selector->Frame()->grab().save(
        test::ArtefactPath(arabic ? "distribution_lists_ar.png" : "distribution_lists_en.png")));
    delete selector->Frame();
    selector = nullptr;
    test::ProcessDeletes();
  }
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

KELM_INSTANTIATE_ENGINE_TESTS(DistributionListSelectorTest);

}  // namespace
}  // namespace kelm
