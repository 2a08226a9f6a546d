// What the data-aware line grid's cells show per kind of field, what it
// copies to the clipboard, fly search, the copy hot bar and the column
// visibility dialog, over real tables on both engines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/core/table_test_support.h"
#include "data/engine/connection.h"
#include "foundation/dates.h"
#include "foundation/format.h"
#include "ui/control_support.h"
#include "ui/data_link.h"
#include "ui/grid/column_visibility_dialog.h"
#include "ui/grid/db_column.h"
#include "ui/grid/db_line_grid.h"
#include "ui/grid/fly_search_timer.h"
#include "ui/grid/grid_hot_bar.h"
#include "ui/modal_helper.h"
#include "ui/ui_test_support.h"

namespace kelm {
namespace {

using test::TTstBuffer;
using test::TTstCodes;

class LineGridCellsTest : public test::TableFrameworkTest {};

struct GridWindow {
  explicit GridWindow(TpCustomTable* table, TpGridOptions options = TpGridOptions::Defaults()) : source(table) {
    window.setObjectName("CellsForm");
    window.setWindowTitle("Codes");
    window.resize(520, 260);
    grid = new TDBLineGrid(&window);
    grid->setObjectName("Lines");
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 30, 0, 0);
    layout->addWidget(grid);
    grid->SetOptions(options);
    grid->SetDataSource(&source);
  }
  void Show() {
    grid->Loaded();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    grid->setFocus();
  }
  QWidget window;
  TpDataSource source;
  TDBLineGrid* grid;
};

void Put(TpCustomTable& t, const std::string& code, int64_t amount, int64_t qty, const std::string& name = "") {
  t.Insert();
  t.FldWrString(TTstCodes::CODE, code);
  t.FldWrString(TTstCodes::NAME, name);
  t.FldWrAmount(TTstCodes::AMOUNT, TAmount::FromUnits(amount));
  t.FldWrInteger(TTstCodes::QTY, qty);
  t.Post();
}

TEST_P(LineGridCellsTest, CellsShowEachKindOfField) {
  test::TestSystem system;
  auto session = NewSession({&TTstCodes::StaticClass()});
  auto table = TpCustomTable::Create<TTstCodes>(session->system());
  GridWindow w(table.get());
  TDBLineGrid& grid = *w.grid;
  TDBColumn* empty = grid.AddDBColumn("NAME", "E", "Name", 50);
  // No record: every cell is of unknown kind.
  EXPECT_EQ(empty->CellDispInfo().FieldKind, db::pdkUnknown);
  EXPECT_EQ(empty->CellDispInfo().DisplayMethod, dmAsDefault);

  const TpDate day = DateRec2Date({1, mJanuary, 2024, 1, dwMonday});
  table->Insert();
  table->FldWrString(TTstCodes::CODE, "A1");
  table->FldWrString(TTstCodes::NAME, "Cash");
  table->FldWrAmount(TTstCodes::AMOUNT, TAmount::FromUnits(-1500));
  table->FldWrInteger(TTstCodes::QTY, 7);
  table->FldWrBoolean(TTstCodes::ENABLED, true);
  table->FldWrOptionTag(TTstCodes::KIND, 1);
  table->FldWrTimeStamp(TTstCodes::STAMP, day + 14.5 / 24);
  table->FldWrMemo(TTstCodes::NOTES, "first line");
  table->Post();
  w.source.NotifyRecordChange();

  struct Case {
    const char* field;
    std::function<void(TDBColumn&)> setup;
    std::string text;
    TDisplayMethod method;
    TAlignment alignment;
  };
  const std::vector<Case> cases = {
      {"NAME", {}, "Cash", dmAsString, taLeftJustify},
      {"DOUBLED", {}, "<Restricted>", dmAsString, taRightJustify},
      {"AMOUNT", {}, "1,500.00", dmAsString, taRightJustify},
      {"AMOUNT", [](TDBColumn& c) { c.ShowAmount().SetStyle(amtDBCR); }, "1,500.00", dmAsAmountDBCR, taRightJustify},
      {"QTY", {}, "", dmAsInteger, taRightJustify},
      {"ENABLED", {}, "Yes", dmAsString, taLeftJustify},
      {"ENABLED", [](TDBColumn& c) { c.SetShowBooleanFormat(fBoolAsCheckBox); }, "", dmAsCheckBox, taLeftJustify},
      {"KIND", {}, "beta", dmAsString, taLeftJustify},
      {"STARTAT", {}, "00:00", dmAsString, taLeftJustify},
      {"STARTAT", [](TDBColumn& c) { c.SetShowTimeZeroBlank(true); }, "", dmAsString, taLeftJustify},
      {"STAMP", {}, "01/01/2024 02:30 pm", dmAsString, taLeftJustify},
      {"NOTES", {}, "first line", dmAsMemo, taLeftJustify},
      {"PICTURE", {}, "", dmAsGraphic, taLeftJustify},
      {"PICTURE", [](TDBColumn& c) { c.Display().graphicFormat = fGraphicNoShow; }, "", dmAsString, taLeftJustify},
      {"MOMENT", {}, "", dmAsDefault, taLeftJustify},
  };
  for (const Case& c : cases) {
    TDBColumn* column = grid.AddDBColumn(c.field, c.field, c.field, 60);
    if (c.setup) c.setup(*column);
    const TCellDispInfo info = column->CellDispInfo();
    EXPECT_EQ(info.AsString, c.text) << c.field;
    EXPECT_EQ(info.DisplayMethod, c.method) << c.field;
    EXPECT_EQ(info.Alignment, c.alignment) << c.field;
  }
  {
    // An option's name is shown in the operator's language.
    test::TestLanguage arabic(InterfaceLanguageArabic);
    arabic.Add("beta", "b\u00eata", "\u0628\u064a\u062a\u0627");
    EXPECT_EQ(grid.DBColumn("KIND")->CellDispInfo().AsString, "\u0628\u064a\u062a\u0627");
  }
  TDBColumn* qty = grid.DBColumn("QTY");
  EXPECT_EQ(qty->CellDispInfo().AsInteger, 7);
  TDBColumn* button = grid.AddDBColumn("NAME", "BTN", "Name", 60);
  button->SetShowAsButton(true);
  EXPECT_TRUE(button->CellDispInfo().DrawButton);
  grid.ColumnBeforeShowAsButton = [](TDBColumn*, bool& show, std::string& caption) {
    show = true;
    caption = "...";
  };
  EXPECT_EQ(button->CellDispInfo().AsString, "...");

  // The current record shows the values being edited.
  table->FldWrBoolean(TTstCodes::ENABLED, false);  // edits the current record
  EXPECT_EQ(grid.DBColumn("ENAB")->CellDispInfo().AsString, "No");
  table->Cancel();
}

TEST_P(LineGridCellsTest, CopyGivesTheClipboardRowsAndNeverMovesTheRecord) {
  test::TestSystem system;
  auto session = NewSession({&TTstCodes::StaticClass()});
  auto table = TpCustomTable::Create<TTstCodes>(session->system());
  Put(*table, "C0", 0, 0, "zero");
  Put(*table, "C1", -100, 1, "one");
  Put(*table, "C2", 250, 2, "two");
  table->SeekExact({TpKey("C1")});
  GridWindow w(table.get());
  TDBLineGrid& grid = *w.grid;
  grid.AddDBColumn("CODE", "CODE", "Code", 60);
  grid.AddDBColumn("AMOUNT", "AMT", "Amount", 90)->ShowAmount().SetStyle(amtDBCR);
  grid.AddDBColumn("QTY", "QTY", "Qty", 40);
  grid.AddDBColumn("NAME", "NAME", "Name", 90)->SetVisible(false);
  w.Show();
  int moves = 0;
  QObject::connect(&w.source, &TpDataSource::RecordChanged, [&](int) { ++moves; });

  grid.HotBarCallBackActionProc(ghbaCopyAll);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
            "C0\t0.00\t0.00\t\t0\t\r\n"
            "C1\t100.00\t-100.00\t\t1\t\r\n"
            "C2\t250.00\t250.00\t\t2\t\r\n");
  EXPECT_EQ(table->FldRdString(TTstCodes::CODE), "C1");
  EXPECT_EQ(moves, 0);

  // A selective copy switches multi-select on for the time of the copy.
  grid.HotBarCallBackActionProc(ghbaSelectiveStart);
  EXPECT_TRUE(grid.Options().Has(pgoMultiSelect));
  for (int row : {2, 0})
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      grid.visualRect(grid.model()->index(row, 0)).center());
  grid.HotBarCallBackActionProc(ghbaSelectiveCopy);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
            "C2\t250.00\t250.00\t\t2\t\r\n"
            "C0\t0.00\t0.00\t\t0\t\r\n");
  EXPECT_FALSE(grid.Options().Has(pgoMultiSelect));

  // A grid whose form has multi-select keeps it.
  TpGridOptions multi = grid.Options();
  grid.SetOptions(multi.Add(pgoMultiSelect));
  grid.HotBarCallBackActionProc(ghbaCopyAll);
  EXPECT_TRUE(grid.Options().Has(pgoMultiSelect));
  grid.HotBarCallBackActionProc(ghbaSelectiveStart);
  grid.HotBarCallBackActionProc(ghbaSelectiveCancel);
  EXPECT_TRUE(grid.Options().Has(pgoMultiSelect));
}

TEST_P(LineGridCellsTest, AThousandRowsAskBeforeTheyAreCopied) {
  test::TestSystem system;
  auto session = NewSession({&TTstCodes::StaticClass()});
  auto table = TpCustomTable::Create<TTstCodes>(session->system());
  {
    db::Transaction tx(session->system().Connection());
    for (int i = 0; i < 1000; ++i) Put(*table, Format("K%d", {1000 + i}), i, 0);
    tx.Commit();
  }
  GridWindow w(table.get());
  w.grid->AddDBColumn("CODE", "CODE", "Code", 60);
  w.Show();
  QApplication::clipboard()->setText("before");
  test::WhenModalShows([](QWidget* modal) { QTest::keyClick(test::KeyTarget(modal), Qt::Key_Escape); });
  w.grid->HotBarCallBackActionProc(ghbaCopyAll);
  EXPECT_EQ(QApplication::clipboard()->text(), QString());
  test::WhenModalShows([](QWidget* modal) {
    auto* yes = modal->findChild<QPushButton*>("ButtonYes");
    ASSERT_NE(yes, nullptr);
    QTest::mouseClick(yes, Qt::LeftButton);
  });
  w.grid->HotBarCallBackActionProc(ghbaCopyAll);
  EXPECT_EQ(QApplication::clipboard()->text().count('\n'), 1000);
}

TEST_P(LineGridCellsTest, FlySearchGoesToTheNearestRecordAndShowsTheKey) {
  test::TestSystem system;
  auto session = NewSession({&TTstCodes::StaticClass(), &TTstBuffer::StaticClass()});
  auto table = TpCustomTable::Create<TTstCodes>(session->system());
  for (const char* code : {"AA1", "AB5", "AC1", "B1"}) Put(*table, code, 0, 0);
  table->First();
  GridWindow w(table.get());
  w.grid->AddDBColumn("CODE", "CODE", "Code", 60);
  w.Show();
  TDBLineGrid& grid = *w.grid;

  QTest::keyClicks(&grid, "ab");
  EXPECT_EQ(table->FldRdString(TTstCodes::CODE), "AB5");
  EXPECT_EQ(grid.CellText(grid.CurrentPageRow(), 0), "AB5");
  EXPECT_EQ(w.window.windowTitle(), QString("<AB...>"));
  QTest::qWait(TFlySearchTimer::kIntervalMs + 300);
  EXPECT_EQ(w.window.windowTitle(), QString("Codes"));
  EXPECT_EQ(grid.FlySearch().SearchKey(), "");

  // A blank cannot start the key; losing the focus ends the search.
  QTest::keyClicks(&grid, " b");
  EXPECT_EQ(table->FldRdString(TTstCodes::CODE), "B1");
  grid.clearFocus();
  QApplication::sendEvent(&grid, new QFocusEvent(QEvent::FocusOut));
  EXPECT_EQ(w.window.windowTitle(), QString("Codes"));

  // The code holds 8 characters: a ninth is not taken.
  QTest::keyClicks(&grid, "AB5AAAAA");
  EXPECT_EQ(grid.FlySearch().SearchKey(), "AB5AAAAA");
  QTest::keyClick(&grid, Qt::Key_A);
  EXPECT_EQ(grid.FlySearch().SearchKey(), "AB5AAAAA");
  grid.FlySearch().OnTimeOut();

  // Disabled, the caption says so and the record stays.
  grid.SetEnableFlySearch(false);
  table->First();
  w.source.NotifyRecordChange();
  QTest::keyClick(&grid, Qt::Key_B);
  EXPECT_EQ(table->FldRdString(TTstCodes::CODE), "AA1");
  EXPECT_EQ(w.window.windowTitle(), QString("(fly search disabled)"));
  grid.FlySearch().OnTimeOut();

  // An order that ends with a number searches nothing.
  auto buffer = TpCustomTable::Create<TTstBuffer>(session->system());
  buffer->Open();
  GridWindow b(buffer.get());
  b.grid->AddDBColumn("LINE", "LINE", "Line", 60);
  b.Show();
  QTest::keyClick(b.grid, Qt::Key_1);
  EXPECT_EQ(b.grid->FlySearch().SearchKey(), "");
  EXPECT_EQ(b.window.windowTitle(), QString("Codes"));
}

// A mouse move over the grid's title row, in the grid's coordinates.
void MoveOverTitles(TDBLineGrid& grid, QPoint at, Qt::MouseButtons buttons = Qt::NoButton) {
  QWidget* titles = grid.horizontalHeader()->viewport();
  const QPointF local = titles->mapFrom(&grid, at);
  QMouseEvent move(QEvent::MouseMove, local, titles->mapToGlobal(local), Qt::NoButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(titles, &move);
}

TEST_P(LineGridCellsTest, TheHotBarShowsWhenTheMouseRestsInTheCorner) {
  test::TestSystem system;
  auto session = NewSession({&TTstCodes::StaticClass()});
  auto table = TpCustomTable::Create<TTstCodes>(session->system());
  Put(*table, "A1", 0, 0);
  GridWindow w(table.get());
  w.grid->AddDBColumn("CODE", "CODE", "Code", 60);
  w.Show();
  TDBLineGrid& grid = *w.grid;
  ASSERT_TRUE(grid.horizontalHeader()->isVisible());
  ASSERT_GT(grid.horizontalHeader()->height(), 0);
  const int wait = TpGridHotBarController::kShowDelayMs + 200;

  struct Case {
    const char* name;
    QPoint at;
    Qt::MouseButtons buttons;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"outside the corner", {30, 5}, Qt::NoButton, false},
      {"a held button", {10, 5}, Qt::LeftButton, false},
      {"in the corner", {29, 19}, Qt::NoButton, true},
  };
  for (const Case& c : cases) {
    MoveOverTitles(grid, c.at, c.buttons);
    QTest::qWait(wait);
    EXPECT_EQ(grid.HotBar().Bar() != nullptr, c.shown) << c.name;
  }
  // During a selective copy the bar stays when the mouse goes.
  QTest::mouseClick(grid.HotBar().Bar()->Button(hbSelectiveStart), Qt::LeftButton);
  EXPECT_TRUE(grid.Options().Has(pgoMultiSelect));
  MoveOverTitles(grid, {200, 5});
  QTest::qWait(TpGridHotBarController::kHideDelayMs + 200);
  ASSERT_NE(grid.HotBar().Bar(), nullptr);
  QTest::mouseClick(grid.HotBar().Bar()->Button(hbSelectiveCancel), Qt::LeftButton);
  EXPECT_FALSE(grid.Options().Has(pgoMultiSelect));
  QTest::qWait(50);
  EXPECT_EQ(grid.HotBar().Bar(), nullptr);
}

TEST_P(LineGridCellsTest, ColumnVisibilityDialogKeepsTheOperatorsChoice) {
  test::TestSystem system;
  auto session = NewSession({&TTstCodes::StaticClass()});
  auto table = TpCustomTable::Create<TTstCodes>(session->system());
  Put(*table, "A1", 0, 0);
  GridWindow w(table.get());
  TDBLineGrid& grid = *w.grid;
  grid.AddDBColumn("CODE", "CODE", "Code", 60);
  TDBColumn* name = grid.AddDBColumn("NAME", "NAME", "Name", 100);
  name->SetUserDefinedVisibility(true);
  TDBColumn* qty = grid.AddDBColumn("QTY", "QTY", "Qty", 50);
  qty->SetUserDefinedVisibility(true);
  auto* editor = new QWidget;
  qty->SetEditControl(editor);
  w.Show();
  EXPECT_EQ(name->UserVisibleKeyID(), ComponentRegistryID(&grid) + "\\NAME-UserVisible");

  int listed = -1;
  test::WhenModalShows([&](QWidget* modal) {
    auto* list = modal->findChild<QTableWidget*>("SetGridColVisibleGrid");
    ASSERT_NE(list, nullptr);
    listed = list->rowCount();
    EXPECT_EQ(list->item(0, 0)->text(), QString("Name"));
    // A click on the title does nothing; one on the box turns it over.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0, 0)).center());
    EXPECT_EQ(list->item(0, 1)->checkState(), Qt::Checked);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0, 1)).center());
    EXPECT_EQ(list->item(0, 1)->checkState(), Qt::Unchecked);
    QTest::mouseClick(modal->findChild<QPushButton*>("OkButton"), Qt::LeftButton);
  });
  EXPECT_EQ(TFormDefineGridColumnVisible::LaunchGridSetColumnsVisibility(grid), QDialog::Rejected);
  EXPECT_EQ(listed, 1) << "a column with an editor is never listed";
  EXPECT_FALSE(name->Visible());
  EXPECT_EQ(KeptStateKey(&grid, "column visibility", name->UserVisibleKeyID()).ReadBoolean(), false);

  // A grid made again takes the kept choice.
  GridWindow again(table.get());
  again.grid->AddDBColumn("CODE", "CODE", "Code", 60);
  TDBColumn* nameAgain = again.grid->AddDBColumn("NAME", "NAME", "Name", 100);
  nameAgain->SetUserDefinedVisibility(true);
  again.Show();
  EXPECT_FALSE(nameAgain->Visible());
}

KELM_INSTANTIATE_ENGINE_TESTS(LineGridCellsTest);

}  // namespace
}  // namespace kelm
