// The data-aware line grid over real tables on both engines, used as an
// operator uses it: keys, clicks, the wheel, an editor over the cell.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

#include "data/core/table_test_support.h"
#include "data/engine/connection.h"
#include "foundation/format.h"
#include "ui/control_support.h"
#include "ui/data_link.h"
#include "ui/form_events.h"
#include "ui/grid/db_column.h"
#include "ui/grid/db_line_grid.h"
#include "ui/grid/fly_search_timer.h"
#include "ui/grid/grid_cell_editor.h"
#include "ui/ui_test_support.h"

namespace kelm {
namespace {

using test::TTstBuffer;
using test::TTstCodes;


class LineGridTest : public test::TableFrameworkTest {
 protected:
  std::unique_ptr<test::TestSession> Session() {
    return NewSession({&TTstCodes::StaticClass(), &TTstBuffer::StaticClass()});
  }
};

std::string Code(int64_t i) {
  char text[16];
  std::snprintf(text, sizeof text, "C%05lld", static_cast<long long>(i));
  return text;
}

// Codes C00000, C00001, ... with a name, an amount and a quantity each.
void Fill(test::TestSession& session, TpCustomTable& table, int rows) {
  db::Transaction tx(session.system().Connection());
  for (int i = 0; i < rows; ++i) {
    table.Insert();
    table.FldWrString(TTstCodes::CODE, Code(i));
    table.FldWrString(TTstCodes::NAME, Format("name %d", {i}));
    table.FldWrAmount(TTstCodes::AMOUNT, TAmount::FromUnits(i % 2 == 0 ? i : -i));
    table.FldWrInteger(TTstCodes::QTY, i % 100);
    table.Post();
  }
  tx.Commit();
  table.First();
}

// A window holding one grid over a table.
struct GridWindow {
  explicit GridWindow(TpCustomTable* table, TpGridOptions options = TpGridOptions::Defaults()) : source(table) {
    window.setObjectName("GridForm");
    window.resize(520, 18 * 12 + 40);
    grid = new TDBLineGrid(&window);
    grid->setObjectName("Lines");
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
    grid->SetOptions(options);
    grid->SetDataSource(&source);
    grid->AddDBColumn("CODE", "CODE", "Code", 80);
    grid->AddDBColumn("NAME", "NAME", "Name", 150);
    grid->AddDBColumn("AMOUNT", "AMT", "Amount", 100);
    grid->AddDBColumn("QTY", "QTY", "Qty", 60);
    grid->Loaded();
  }
  void Show() {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    grid->setFocus();
    grid->SyncToCursor();
  }
  std::string CurrentCode() { return source.DataSet()->FldRdString(TTstCodes::CODE); }
  // The code the grid shows on its current row.
  std::string ShownCode() { return grid->CellText(grid->CurrentPageRow(), 0); }

  QWidget window;
  TpDataSource source;
  TDBLineGrid* grid;
};

TEST_P(LineGridTest, ViewAndTableFollowEachOther) {
  test::TestSystem system;
  auto session = Session();
  auto table = TpCustomTable::Create<TTstCodes>(session->system());
  Fill(*session, *table, 200);
  GridWindow w(table.get());
  w.Show();
  TDBLineGrid& grid = *w.grid;
  const int page = grid.VisibleRowCount();
  ASSERT_GT(page, 5);
  EXPECT_EQ(grid.PageRowCount(), page);
  EXPECT_EQ(w.ShownCode(), "C00000");

  struct Step {
    const char* name;
    std::function<void()> act;
    std::string code;
    int64_t number;
  };
  const std::vector<Step> steps = {
      {"down", [&] { QTest::keyClick(&grid, Qt::Key_Down); }, "C00001", 1},
      {"page down", [&] { QTest::keyClick(&grid, Qt::Key_PageDown); }, Code(1 + page), 1 + page},
      {"up", [&] { QTest::keyClick(&grid, Qt::Key_Up); }, Code(page), page},
      {"ctrl+end", [&] { QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier); }, "C00199", 199},
      {"page up", [&] { QTest::keyClick(&grid, Qt::Key_PageUp); }, Code(199 - page), 199 - page},
      {"ctrl+home", [&] { QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier); }, "C00000", 0},
      {"a seek elsewhere, told to the data source",
       [&] {
         table->SeekNearest({TpKey("C00120")});
         w.source.NotifyRecordChange();
       },
       "C00120", 120},
      {"a click on the third row",
       [&] {
         const QRect cell = grid.visualRect(grid.model()->index(2, 1));
         QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
       },
       "", -1},
  };
  for (const Step& s : steps) {
    const int64_t top = grid.PageFirstRecordNumber();
    s.act();
    if (s.number < 0) {
      // The click: the record of that row, the page unchanged.
      EXPECT_EQ(grid.CurrentPageRow(), 2) << s.name;
      EXPECT_EQ(table->RecordNumber(), top + 2) << s.name;
      EXPECT_EQ(w.CurrentCode(), Code(top + 2)) << s.name;
      continue;
    }
    EXPECT_EQ(w.CurrentCode(), s.code) << s.name;
    EXPECT_EQ(w.ShownCode(), s.code) << s.name;
    EXPECT_EQ(grid.PageFirstRecordNumber() + grid.CurrentPageRow(), s.number) << s.name;
    EXPECT_EQ(grid.RecordScrollBar()->value(), s.number) << s.name;
    EXPECT_EQ(grid.RecordScrollBar()->maximum(), 199) << s.name;
  }
  // The page shows consecutive records.
  for (int row = 0; row < grid.PageRowCount(); ++row)
    EXPECT_EQ(grid.CellText(row, 0), Code(grid.PageFirstRecordNumber() + row));
}

// Typed searches leave the record's number to an idle moment; a move made
// before it comes must still start from the right number.
TEST_P(LineGridTest, TypedSearchesKeepTheRecordNumberRight) {
  test::TestSystem system;
  auto session = Session();
  auto table = TpCustomTable::Create<TTstCodes>(session->system());
  Fill(*session, *table, 200);
  GridWindow w(table.get());
  w.Show();
  TDBLineGrid& grid = *w.grid;
  struct Case {
    const char* typed;
    bool idleFirst;  // the event loop runs between the search and the move
    std::string found;
  };
  for (const Case& c : {Case{"C0012", false, "C00120"}, Case{"C0005", true, "C00050"}, Case{"C0019", false, "C00190"}}) {
    QTest::keyClicks(&grid, c.typed);
    EXPECT_EQ(w.CurrentCode(), c.found) << c.typed;
    EXPECT_EQ(w.ShownCode(), c.found) << c.typed;
    const int64_t number = std::stoll(c.found.substr(1));
    if (c.idleFirst) {
      QCoreApplication::processEvents();
      EXPECT_EQ(grid.RecordScrollBar()->value(), number) << c.typed;
      EXPECT_EQ(grid.PageFirstRecordNumber() + grid.CurrentPageRow(), number) << c.typed;
    }
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(w.CurrentCode(), Code(number + 1)) << c.typed;
    EXPECT_EQ(grid.PageFirstRecordNumber() + grid.CurrentPageRow(), number + 1) << c.typed;
    EXPECT_EQ(grid.RecordScrollBar()->value(), number + 1) << c.typed;
    for (int row = 0; row < grid.PageRowCount(); ++row)
      EXPECT_EQ(grid.CellText(row, 0), Code(grid.PageFirstRecordNumber() + row)) << c.typed;
    grid.FlySearch().OnTimeOut();
  }
}

TEST_P(LineGridTest, PaintingReadsRowsWithoutMovingTheRecord) {
  test::TestSystem system;
  auto session = Session();
  auto table = TpCustomTable::Create<TTstCodes>(session->system());
  Fill(*session, *table, 10000);
  GridWindow w(table.get());
  w.Show();
  table->SeekNearest({TpKey("C05000")});
  w.source.NotifyRecordChange();
  int moves = 0;
  QObject::connect(&w.source, &TpDataSource::RecordChanged, [&](int) { ++moves; });
  const int64_t runs = table->StatementRuns();
  const QPixmap first = w.grid->grab();
  const QPixmap second = w.grid->grab();
  EXPECT_FALSE(first.isNull());
  EXPECT_EQ(moves, 0);
  EXPECT_EQ(w.CurrentCode(), "C05000");
  EXPECT_EQ(table->StatementRuns(), runs) << "repainting an unchanged page runs no statement";
  EXPECT_EQ(first.toImage(), second.toImage());
}

// The grid lines run along every row and column of the page and stop at
// the last of each, in both directions; a partial repaint draws the same
// pixels as a whole one.
TEST_P(LineGridTest, GridLinesRunAlongEveryRowAndColumn) {
  test::TestSystem system;
  auto session = Session();
  auto table = TpCustomTable::Create<TTstCodes>(session->system());
  Fill(*session, *table, 100);
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    GridWindow w(table.get(), TpGridOptions::Defaults().Remove(pgoNoHorizScrollBar));
    w.window.setLayoutDirection(direction);
    w.Show();
    TDBLineGrid& grid = *w.grid;
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    const QColor line = QColor::fromRgba(static_cast<QRgb>(grid.style()->styleHint(QStyle::SH_Table_GridLineColor, &option, &grid)));
    const QImage shown = grid.viewport()->grab().toImage();
    const bool rtl = direction == Qt::RightToLeft;
    const int rowHeight = grid.rowHeight(0);
    ASSERT_GT(grid.PageRowCount(), 3);
    for (int row = 0; row < grid.PageRowCount(); ++row) {
      const int top = grid.rowViewportPosition(row);
      for (int column = 0; column < grid.ColumnCount(); ++column) {
        const int left = grid.columnViewportPosition(column), width = grid.columnWidth(column);
        const int edge = rtl ? left : left + width - 1;
        EXPECT_EQ(shown.pixelColor(edge, top + rowHeight / 2), line) << row << " " << column << " " << rtl;
        EXPECT_EQ(shown.pixelColor(left + width / 2, top + rowHeight - 1), line) << row << " " << column << " " << rtl;
        EXPECT_NE(shown.pixelColor(edge + (rtl ? 1 : -1), top + rowHeight / 2), line) << row << " " << column;
      }
    }
    // Below the last row and beside the last column there are no lines.
    const int below = grid.PageRowCount() * rowHeight;
    if (below < shown.height()) {
      EXPECT_NE(shown.pixelColor(grid.columnViewportPosition(0) + (rtl ? 0 : grid.columnWidth(0) - 1), below), line);
    }
    int columnsWidth = 0;
    for (int column = 0; column < grid.ColumnCount(); ++column) columnsWidth += grid.columnWidth(column);
    ASSERT_LT(columnsWidth + 1, shown.width());
    EXPECT_NE(shown.pixelColor(rtl ? shown.width() - columnsWidth - 2 : columnsWidth + 1, rowHeight - 1), line);
    // A repaint of some areas only draws into them what the whole one drew.
    QImage part = shown;
    const QRegion areas = QRegion(5, 3, 40, 30) + QRegion(100, 10, 25, 120) + QRegion(shown.width() - 30, 40, 30, 20);
    grid.viewport()->render(&part, areas.boundingRect().topLeft(), areas);
    EXPECT_EQ(part, shown) << rtl;
  }
}

TEST_P(LineGridTest, KeysMoveAndAppendAsOptionsSay) {
  test::TestSystem system;
  auto session = Session();
  auto table = TpCustomTable::Create<TTstCodes>(session->system());
  Fill(*session, *table, 3);

  // Enter moves like Tab, and both go on to the next record after the last column.
  TpGridOptions entry = TpGridOptions::Defaults();
  entry.Remove(pgoRowSelect);
  GridWindow w(table.get(), entry);
  w.Show();
  TDBLineGrid& grid = *w.grid;
  EXPECT_EQ(grid.SelectedColumnID(), "CODE");
  QTest::keyClick(&grid, Qt::Key_Return);
  EXPECT_EQ(grid.SelectedColumnID(), "NAME");
  QTest::keyClick(&grid, Qt::Key_Tab);
  EXPECT_EQ(grid.SelectedColumnID(), "AMT");
  QTest::keyClick(&grid, Qt::Key_End);
  EXPECT_EQ(grid.SelectedColumnID(), "QTY");
  QTest::keyClick(&grid, Qt::Key_Enter);
  EXPECT_EQ(grid.SelectedColumnID(), "CODE");
  EXPECT_EQ(w.CurrentCode(), "C00001");
  QTest::keyClick(&grid, Qt::Key_Backtab);
  EXPECT_EQ(grid.SelectedColumnID(), "QTY");
  EXPECT_EQ(w.CurrentCode(), "C00000");
  // A column that cannot be selected is passed over.
  grid.DBColumn("NAME")->SetCanSelectColumn(false);
  QTest::keyClick(&grid, Qt::Key_Home);
  QTest::keyClick(&grid, Qt::Key_Tab);
  EXPECT_EQ(grid.SelectedColumnID(), "AMT");
  // Ctrl+Delete is swallowed.
  QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(table->GetRecordCount(), 3);

  // Row select: the wheel moves the record, Tab is swallowed.
  GridWindow r(table.get());
  r.Show();
  r.grid->MoveFirst();
  QWheelEvent down(QPointF(20, 30), r.grid->viewport()->mapToGlobal(QPointF(20, 30)), {}, QPoint(0, -120),
                   Qt::NoButton, {}, Qt::NoScrollPhase, false);
  QApplication::sendEvent(r.grid->viewport(), &down);
  EXPECT_EQ(r.CurrentCode(), "C00001");
  const std::string column = r.grid->SelectedColumnID();
  QTest::keyClick(r.grid, Qt::Key_Tab);
  EXPECT_EQ(r.grid->SelectedColumnID(), column);
  EXPECT_EQ(r.CurrentCode(), "C00001");
}

TEST_P(LineGridTest, TabOnTheLastCellOfAnAutoAppendBufferAppendsOneRecord) {
  test::TestSystem system;
  auto session = Session();
  auto buffer = TpCustomTable::Create<TTstBuffer>(session->system());
  for (int line : {1, 2}) {
    buffer->Insert();
    buffer->FldWrInteger(TTstBuffer::LINE, line);
    buffer->FldWrString(TTstBuffer::TEXT, Format("line %d", {line}));
    buffer->Post();
  }
  buffer->Last();
  TpGridOptions options = TpGridOptions::Defaults();
  options.Remove(pgoRowSelect).Add(pgoAutoAppend);
  TpDataSource source(buffer.get());
  QWidget window;
  window.resize(400, 200);
  auto* grid = new TDBLineGrid(&window);
  grid->resize(400, 200);
  grid->SetOptions(options);
  grid->SetDataSource(&source);
  grid->AddDBColumn("LINE", "LINE", "Line", 60);
  grid->AddDBColumn("TEXT", "TEXT", "Text", 200);
  grid->Loaded();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  int appends = 0;
  grid->OnAutoAppend = [&](TDBLineGrid*, bool& append) {
    ++appends;
    append = true;
  };
  QTest::keyClick(grid, Qt::Key_Tab);  // to TEXT, the last column
  EXPECT_EQ(buffer->GetRecordCount(), 2);
  QTest::keyClick(grid, Qt::Key_Tab);
  EXPECT_EQ(appends, 1);
  EXPECT_EQ(buffer->GetRecordCount(), 3);
  EXPECT_EQ(buffer->State(), TableState::Browse) << "appended and posted";
  EXPECT_EQ(grid->SelectedColumnID(), "LINE");
  // Tab elsewhere than on the last record moves on instead.
  buffer->First();
  source.NotifyRecordChange();
  grid->SetSelectedIndex(1);
  QTest::keyClick(grid, Qt::Key_Tab);
  EXPECT_EQ(buffer->GetRecordCount(), 3);
  EXPECT_EQ(appends, 1);
}

// A minimal editor: refuses to let the grid go while it holds "bad".
class TestCellEditor : public QLineEdit, public GridCellEditor {
 public:
  using QLineEdit::QLineEdit;
  bool CheckDataStatusKeepFocus() override { return text() == "bad"; }
  int attached = 0;
  int detached = 0;

 protected:
  bool event(QEvent* e) override {
    if (FormMessageEvent* m = FormMessage(e); m && m->Message == PrivateMessage::PMAttachGridCol)
      ++(m->WParam != 0 ? attached : detached);
    return QLineEdit::event(e);
  }
};

TEST_P(LineGridTest, AnEditorHoldingABadValueKeepsTheGridStill) {
  test::TestSystem system;
  auto session = Session();
  auto table = TpCustomTable::Create<TTstCodes>(session->system());
  Fill(*session, *table, 10);
  TpGridOptions options = TpGridOptions::Defaults();
  options.Remove(pgoRowSelect);
  GridWindow w(table.get(), options);
  auto* editor = new TestCellEditor;
  w.grid->DBColumn("NAME")->SetEditControl(editor);
  EXPECT_EQ(editor->attached, 1);
  w.Show();
  TDBLineGrid& grid = *w.grid;

  // Over the current cell of its column only.
  EXPECT_FALSE(editor->isVisible());
  QTest::keyClick(&grid, Qt::Key_Tab);
  ASSERT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->geometry(), grid.visualRect(grid.model()->index(grid.CurrentPageRow(), 1)));

  editor->setText("bad");
  struct Try {
    const char* name;
    std::function<void()> act;
  };
  const std::vector<Try> tries = {
      {"down", [&] { QTest::keyClick(&grid, Qt::Key_Down); }},
      {"tab", [&] { QTest::keyClick(&grid, Qt::Key_Tab); }},
      {"ctrl+end", [&] { QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier); }},
      {"a click on another row",
       [&] {
         QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(4, 0)).center());
       }},
  };
  for (const Try& t : tries) {
    t.act();
    EXPECT_EQ(w.CurrentCode(), "C00000") << t.name;
    EXPECT_EQ(grid.SelectedColumnID(), "NAME") << t.name;
  }
  editor->setText("good");
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(w.CurrentCode(), "C00001");
  EXPECT_EQ(editor->geometry(), grid.visualRect(grid.model()->index(grid.CurrentPageRow(), 1)));

  // Given to another column of another grid of the window, it leaves the first.
  auto* other = new TDBLineGrid(&w.window);
  other->AddDBColumn("", "X", "X", 50);
  other->DBColumn(0)->SetEditControl(editor);
  EXPECT_EQ(w.grid->DBColumn("NAME")->EditControl(), nullptr);
  EXPECT_EQ(editor->detached, 1);
  EXPECT_EQ(editor->attached, 2);
}

TEST_P(LineGridTest, WidthsFillTheGridAndTheLayoutIsKeptPerOperator) {
  test::TestSystem system;
  auto session = Session();
  auto table = TpCustomTable::Create<TTstCodes>(session->system());
  Fill(*session, *table, 5);
  auto make = [&](GridWindow& w) {
    w.Show();
    QCoreApplication::processEvents();
  };
  GridWindow w(table.get());
  make(w);
  TDBLineGrid& grid = *w.grid;
  auto widths = [](TDBLineGrid& g) {
    std::vector<int> out;
    for (int i = 0; i < g.ColumnCount(); ++i) out.push_back(g.DBColumn(i)->Width());
    return out;
  };
  // Before the layout is restored the last column takes the slack (one line a column).
  const int client = grid.viewport()->width();
  EXPECT_EQ(widths(grid), (std::vector<int>{80, 150, 100, client - 330 - 4}));
  EXPECT_EQ(grid.DesignedLayout(), "18,0,80,1,150,2,100,3,60");

  // A window narrower than the columns, then wide again: no column is left
  // narrower than the title row draws it, and the columns still fit.
  const QSize size = w.window.size();
  w.window.resize(60, size.height());
  QCoreApplication::processEvents();
  w.window.resize(size);
  QCoreApplication::processEvents();
  int shown = 0;
  for (int i = 0; i < grid.ColumnCount(); ++i) {
    EXPECT_EQ(grid.columnWidth(i), grid.DBColumn(i)->Width()) << i;
    shown += grid.columnWidth(i);
  }
  EXPECT_LE(shown, grid.viewport()->width());

  // After it, a wider window spreads the slack over all columns.
  grid.RestoreLayout();
  QCoreApplication::processEvents();
  ASSERT_TRUE(grid.InteractiveResizing());
  const std::vector<int> before = widths(grid);
  w.window.resize(w.window.width() + 40, w.window.height());
  QCoreApplication::processEvents();
  const std::vector<int> after = widths(grid);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i] + 10) << i;

  // The operator's order and widths come back in a new window; a text that
  // is no layout gives the designed one.
  grid.MoveColumnTo(3, 0);
  grid.DBColumn(1)->SetWidth(120);
  grid.SaveLayout();
  struct Case {
    const char* name;
    std::function<void(TDBLineGrid&)> prepare;
    bool operatorLayout;
  };
  const std::vector<Case> cases = {
      {"kept layout", {}, true},
      {"malformed", [](TDBLineGrid& g) { KeptStateKey(&g, "").Write("18,x,garbage"); }, false},
  };
  for (const Case& c : cases) {
    GridWindow again(table.get());
    make(again);
    if (c.prepare) c.prepare(*again.grid);
    again.grid->RestoreLayout();
    QCoreApplication::processEvents();
    if (c.operatorLayout) {
      EXPECT_EQ(again.grid->DisplayOrder(), (std::vector<int>{3, 0, 1, 2})) << c.name;
      EXPECT_EQ(again.grid->DBColumn(1)->Width(), 120) << c.name;
    } else {
      EXPECT_EQ(again.grid->DisplayOrder(), (std::vector<int>{0, 1, 2, 3})) << c.name;
      EXPECT_EQ(again.grid->DBColumn(1)->Width(), 150) << c.name;
    }
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(LineGridTest);

}  // namespace
}  // namespace kelm
