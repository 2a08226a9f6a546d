// The routes window on both engines, driven as an operator would: customers
// added at the end of a route, removed with the ranks closing the gap and
// moved along it; an empty code refused and a customer already on a route
// warned of; a father route without customers; every text translated, and
// pictured in English and Arabic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "accounting/accounting_table_registration.h"
#include "accounting/forms/masters_forms_support.h"
#include "accounting/forms/routes_form.h"
#include "foundation/multi_language.h"
#include "foundation/translation_checks.h"
#include "foundation/translation_source.h"
#include "ui/bubble_message.h"
#include "ui/form_test_support.h"
#include "ui/grid/db_line_grid.h"
#include "ui/qt_text.h"
#include "ui/ui_test_support.h"

namespace kelm {
namespace {

using Ranks = std::vector<std::string>;

class RoutesFormTest : public kelm::test::FormsTest {
 protected:
  void SetUp() override {
    kelm::test::FormsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    EnsureAccountingTableClasses(KELMsystem()->Tables());
    for (const char* customer : {"C1", "C2", "C3", "C'4"}) test::PutCustomer(customer);
    test::PutRoute("R1");
    test::PutRoute("R2", {}, {"C'4"});
    Open();
  }
  void TearDown() override {
    BubbleMessageRemove();
    if (form) delete form->Frame();
    kelm::test::ProcessDeletes();
    kelm::test::FormsTest::TearDown();
  }
  void Open() {
    form = TpFormChild::LaunchForm<TFrmRoutes>();
    ASSERT_NE(form, nullptr);
    form->Frame()->resize(900, 600);
    form->Frame()->activateWindow();
    (void)QTest::qWaitForWindowActive(form->Frame());
  }
  template <class W>
  W* Child(const char* name) {
    W* widget = form->findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  // A balloon took the activation: the window takes it back.
  void Activate() {
    BubbleMessageRemove();
    form->Frame()->activateWindow();
    (void)QTest::qWaitForWindowActive(form->Frame());
  }
  void Click(const char* button) {
    QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton);
    QApplication::processEvents();
  }
  void Clients() {
    Child<QTabWidget>("Pages")->setCurrentWidget(Child<QWidget>("ClientsPage"));
    QApplication::processEvents();
  }
  void Add(const char* customer) {
    Activate();
    Click("AddClient");
    auto* code = Child<QLineEdit>("ClientCode");
    QTest::keyClicks(code, customer);
    QTest::keyClick(code, Qt::Key_Tab);
    QTest::qWait(10);
    Click("ApplyClient");
  }
  void Row(int row) {
    auto* list = Child<QTableWidget>("ClientList");
    list->setCurrentCell(row, 0);
    QApplication::processEvents();
  }
  std::string Bubble() {
    TBubbleMessage* bubble = TBubbleMessage::Current();
    return bubble ? FromQString(bubble->Text()) : std::string();
  }

  TFrmRoutes* form = nullptr;
};

TEST_P(RoutesFormTest, CustomersAreAddedRemovedAndMovedAlongTheRoute) {
  Clients();
  for (const char* customer : {"C1", "C2", "C3"}) Add(customer);
  EXPECT_EQ(test::RouteRanks("R1"), (Ranks{"1:C1", "2:C2", "3:C3"}));
  EXPECT_EQ(Child<QTableWidget>("ClientList")->rowCount(), 3);
  const struct Move {
    const char* what;
    int row;
    const char* button;
    Ranks after;
  } moves[] = {
      {"the first up: nothing", 0, "MoveUp", {"1:C1", "2:C2", "3:C3"}},
      {"the last down: nothing", 2, "MoveDown", {"1:C1", "2:C2", "3:C3"}},
      {"the second up swaps the first two", 1, "MoveUp", {"1:C2", "2:C1", "3:C3"}},
      {"the first down swaps them back", 0, "MoveDown", {"1:C1", "2:C2", "3:C3"}},
  };
  for (const Move& m : moves) {
    Row(m.row);
    Click(m.button);
    EXPECT_EQ(test::RouteRanks("R1"), m.after) << m.what;
  }
  test::AnsweringWatcher watcher(TMsgAnswer::Ok);
  Row(1);
  Click("DeleteClient");
  QTest::qWait(20);
  EXPECT_EQ(watcher.texts, (std::vector<std::string>{"Are you sure you want to delete the current auxiliary from this route?"}));
  EXPECT_EQ(test::RouteRanks("R1"), (Ranks{"1:C1", "2:C3"}));
  EXPECT_EQ(test::RouteRanks("R2"), (Ranks{"1:C'4"}));
}

TEST_P(RoutesFormTest, AnEmptyCodeIsRefusedAndACustomerOnARouteIsWarnedOf) {
  Clients();
  Add("C1");
  Click("AddClient");
  Click("ApplyClient");
  EXPECT_EQ(Bubble(), "You need to specify a code");
  EXPECT_EQ(form->ClientState(), TFrmRoutes::csAdd);
  Click("CancelClient");
  const struct Case {
    const char* customer;
    std::string warning;
  } cases[] = {
      {"C1", "auxiliary is already on this route"},
      {"C'4", "auxiliary is assigned to another route"},
      {"C2", ""},
  };
  for (const Case& c : cases) {
    Activate();
    Click("AddClient");
    auto* code = Child<QLineEdit>("ClientCode");
    QTest::keyClicks(code, c.customer);
    QTest::keyClick(code, Qt::Key_Tab);
    QTest::qWait(10);
    EXPECT_EQ(Bubble(), c.warning) << c.customer;
    // A warning only: the line is stored.
    Click("ApplyClient");
  }
  EXPECT_EQ(test::RouteRanks("R1"), (Ranks{"1:C1", "2:C1", "3:C'4", "4:C2"}));
}

TEST_P(RoutesFormTest, AFatherRouteHasNoClientsPageNorSchedule) {
  test::PutRoute("R1.A");
  form->CancelChanges();
  auto* grid = Child<TDBLineGrid>("Routes");
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Up);
  ASSERT_EQ(form->Table().FldRdString(TTblRoutes::CODE), "R1");
  auto* pages = Child<QTabWidget>("Pages");
  EXPECT_FALSE(pages->isTabVisible(pages->indexOf(Child<QWidget>("ClientsPage"))));
  EXPECT_FALSE(Child<QGroupBox>("WeeklySchedule")->isVisible());
  QTest::keyClick(grid, Qt::Key_Down);
  ASSERT_EQ(form->Table().FldRdString(TTblRoutes::CODE), "R1.A");
  EXPECT_TRUE(pages->isTabVisible(pages->indexOf(Child<QWidget>("ClientsPage"))));
  EXPECT_TRUE(Child<QGroupBox>("WeeklySchedule")->isVisible());
}

TEST_P(RoutesFormTest, EveryTextIsTranslatedAndPicturedInEnglishAndArabic) {
  std::vector<SourceText> shown{{"FrmRoutes", FromQString(form->windowTitle())}};
  for (QLabel* label : form->findChildren<QLabel*>())
    shown.push_back({FromQString(label->objectName()), FromQString(label->text())});
  for (QAbstractButton* button : form->findChildren<QAbstractButton*>())
    shown.push_back({FromQString(button->objectName()), FromQString(button->text())});
  for (QGroupBox* box : form->findChildren<QGroupBox*>())
    if (!box->title().isEmpty()) shown.push_back({FromQString(box->objectName()), FromQString(box->title())});
  auto* pages = Child<QTabWidget>("Pages");
  for (int n = 0; n < pages->count(); ++n) shown.push_back({"Pages", FromQString(pages->tabText(n))});
  for (const char* text : {"You need to specify a code", "Warning", "auxiliary is already on this route",
                           "auxiliary is assigned to another route",
                           "Are you sure you want to delete the current auxiliary from this route?"})
    shown.push_back({"FrmRoutes", text});
  for (const TranslationProblem& p : UntranslatedTexts(shown, ReadTranslationSource(KELM_TRANSLATIONS_DIR)))
    ADD_FAILURE() << p.Text();

  for (const bool arabic : {false, true}) {
    delete form->Frame();
    form = nullptr;
    kelm::test::ProcessDeletes();
    std::unique_ptr<test::ArabicWindows> language;
    if (arabic) language = std::make_unique<test::ArabicWindows>(*env);
    Open();
    form->Frame()->resize(760, 520);
    for (const char* page : {"MainPage", "ClientsPage"}) {
      pages = Child<QTabWidget>("Pages");
      pages->setCurrentWidget(Child<QWidget>(page));
      QApplication::processEvents();
      EXPECT_TRUE(form->Frame()->grab().save(test::ArtefactPath(QString::fromStdString(std::string("routes_form_") +
                                                                (page[0] == 'M' ? "" : "clients_") +
                                                                (arabic ? "ar" : "en") + ".png"))));
    }
    EXPECT_EQ(form->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
  }
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

KELM_INSTANTIATE_ENGINE_TESTS(RoutesFormTest);

}  // namespace
}  // namespace kelm
