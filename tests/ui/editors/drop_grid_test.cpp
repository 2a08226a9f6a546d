// The code selector's list, offscreen, over a real lookup table on both
// engines: where it opens, how high, what its rows show, and the picks of
// its keys and clicks.
#include "ui/editors/drop_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "app/core/menu_items.h"
#include "foundation/format.h"
#include "ui/data_link.h"
#include "ui/editors/lookup_codes_table.h"
#include "ui/ui_test_support.h"

namespace kelm {
namespace {

using test::TTstLookupCodes;

class DropGridTest : public test::TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    TTstLookupCodes::codeReadable = TTstLookupCodes::nameReadable = true;
    session = NewSession({&TTstLookupCodes::StaticClass()});
    table = TpCustomTable::Create<TTstLookupCodes>(session->system());
    source = std::make_unique<TpDataSource>(table.get());
  }
  void TearDown() override {
    TTstLookupCodes::codeReadable = TTstLookupCodes::nameReadable = true;
    source.reset();
    table.reset();
    session.reset();
    TableFrameworkTest::TearDown();
  }
  // A window with a box standing for the selector, at a place on the screen.
  struct Window {
    QWidget window;
    QLineEdit* box;
    TDropGrid* list;
    Window(TpDataSource* source, QPoint at) {
      window.setGeometry(QRect(at, QSize(300, 60)));
      box = new QLineEdit(&window);
      box->setGeometry(10, 20, 90, 22);
      list = new TDropGrid(box);
      list->SetLookupSource(source);
      list->SetLookupField("CODE");
      window.show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
  };
  QRect Screen() const { return QApplication::primaryScreen()->geometry(); }

  test::TestSystem system;
  std::unique_ptr<test::TestSession> session;
  std::unique_ptr<TTstLookupCodes> table;
  std::unique_ptr<TpDataSource> source;
};

TEST_P(DropGridTest, OpensAsHighAsItsRecordsBelowOrAboveTheSelector) {
  test::PutCodes(*table, {"A10", "A20", "B10"});
  const struct {
    const char* what;
    int y;  // the window's distance from the screen's bottom
    bool above;
  } cases[] = {{"in the middle: below", 400, false}, {"near the bottom: above", 70, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Window w(source.get(), QPoint(Screen().left() + 40, Screen().bottom() - c.y));
    w.list->DropDown(8, 200, false, "A20");
    ASSERT_TRUE(w.list->isVisible());
    EXPECT_EQ(w.list->PageRowCount(), 3);
    EXPECT_EQ(w.list->VisibleRowCount(), 3);
    EXPECT_EQ(w.list->height(), 3 * w.list->verticalHeader()->defaultSectionSize() + 4);
    const QPoint boxTop = w.box->mapToGlobal(QPoint(0, 0));
    if (c.above)
      EXPECT_EQ(w.list->geometry().bottom(), boxTop.y());
    else
      EXPECT_EQ(w.list->geometry().top(), boxTop.y() + w.box->height() - 1);
    EXPECT_EQ(w.list->geometry().left(), boxTop.x());
    EXPECT_EQ(w.list->CellText(w.list->CurrentPageRow(), 0), "A20");
    // Two columns: the code and its name, which the selector's label reads.
    EXPECT_EQ(w.list->NameFieldNo(), TTstLookupCodes::NAME);
    w.list->CloseUp();
    EXPECT_FALSE(w.list->isVisible());
  }
}

TEST_P(DropGridTest, KeysAndClicksPickRowsAndALargeTableIsCountedOnce) {
  for (int i = 0; i < 60; ++i) test::PutCodes(*table, {(std::string(i < 10 ? "C0" : "C") + std::to_string(i)).c_str()});
  Window w(source.get(), QPoint(Screen().left() + 40, Screen().top() + 40));
  std::vector<std::string> picked;
  int closes = 0;
  w.list->onListClick = [&] { picked.push_back(w.list->LookupValue()); };
  w.list->onCloseRequest = [&] { ++closes; };
  for (int opening = 0; opening < 3; ++opening) {
    w.list->DropDown(8, 200, false, "C10");
    EXPECT_EQ(w.list->PageRowCount(), 8);
    w.list->CloseUp();
  }
  EXPECT_EQ(w.list->TableCounts(), 1);

  w.list->DropDown(8, 200, false, "C10");
  w.list->HandleKey(Qt::Key_Down);
  w.list->HandleKey(Qt::Key_Down);
  w.list->HandleKey(Qt::Key_Up);
  w.list->HandleKey(Qt::Key_End);
  w.list->HandleKey(Qt::Key_Insert);
  EXPECT_EQ(picked, (std::vector<std::string>{"C11", "C12", "C11", "C59"}));
  // A list that may not edit moves nothing.
  w.list->canEdit = [] { return false; };
  w.list->HandleKey(Qt::Key_Home);
  EXPECT_EQ(picked.size(), 4u);
  w.list->canEdit = nullptr;

  // A click picks the row and asks to close.
  w.list->HandleKey(Qt::Key_Home);
  const QRect third = w.list->visualRect(w.list->model()->index(2, 0));
  QTest::mouseClick(w.list->viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
  EXPECT_EQ(picked.back(), "C02");
  EXPECT_EQ(closes, 1);
}

TEST_P(DropGridTest, RestrictedRowsAndFieldsAndHints) {
  test::PutCodes(*table, {"A10", "A20"});
  table->restricted = {"A20"};
  Window w(source.get(), QPoint(Screen().left() + 40, Screen().top() + 40));
  w.list->DropDown(8, 200, false, "A10");
  ASSERT_EQ(w.list->PageRowCount(), 2);
  EXPECT_FALSE(w.list->RowRestricted(0));
  EXPECT_TRUE(w.list->RowRestricted(1));
  // The name column is narrow enough for its names to be cut: they show as hints.
  w.list->setColumnWidth(1, 20);
  EXPECT_EQ(w.list->CellHint(0, 1), "name of A10");
  w.list->setColumnWidth(1, 300);
  EXPECT_EQ(w.list->CellHint(0, 1), "");
  TTstLookupCodes::nameReadable = false;
  EXPECT_EQ(w.list->CellText(0, 1), "<Restricted>");
  EXPECT_EQ(w.list->CellText(0, 0), "A10");
  // Its menu: "Find..." and "Edit...", "Advanced find..." only for stock tables.
  EXPECT_EQ(w.list->Menu().Count(), 3);
  EXPECT_FALSE(w.list->Menu().Item(1).Visible());
}

KELM_INSTANTIATE_ENGINE_TESTS(DropGridTest);

}  // namespace
}  // namespace kelm
