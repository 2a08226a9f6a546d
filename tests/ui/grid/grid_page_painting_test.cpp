// The line grid draws the cells of its page in a pass of its own; the
// table view would draw each one through the grid's delegate. Both must
// give the same picture, pixel for pixel: both directions, with and without
// titles, focused and not, the current row or cell, rows picked for a copy,
// the music line, marked words and the cells that are more than text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "data/core/table_test_support.h"
#include "ui/data_link.h"
#include "ui/grid/db_column.h"
#include "ui/grid/db_line_grid.h"
#include "ui/ui_test_support.h"

namespace kelm {
namespace {

using test::TTstCodes;

// The same grid drawn by the table view, through the delegate, cell by cell.
class ViewPaintedGrid : public TDBLineGrid {
 public:
  using TDBLineGrid::TDBLineGrid;

 protected:
  void paintEvent(QPaintEvent* event) override { TpCustomDBGrid::paintEvent(event); }
};

struct Look {
  const char* name;
  Qt::LayoutDirection direction;
  bool titles, focused;
  std::function<void(TpGridOptions&)> options;
  std::function<void(TDBLineGrid&)> setup;
};

class GridPagePaintingTest : public test::TableFrameworkTest {};

QImage Picture(TpCustomTable* table, const Look& look, bool byView) {
  QWidget window;
  window.setLayoutDirection(look.direction);
  window.resize(560, 300);
  TpDataSource source(table);
  TDBLineGrid* grid = byView ? new ViewPaintedGrid(&window) : new TDBLineGrid(&window);
  grid->setObjectName("Lines");
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(grid);
  TpGridOptions options = TpGridOptions::Defaults();
  if (!look.titles) options.Remove(pgoTitles);
  if (look.options) look.options(options);
  grid->SetOptions(options);
  grid->SetDataSource(&source);
  grid->AddDBColumn("CODE", "CODE", "Code", 80);
  grid->AddDBColumn("NAME", "NAME", "Name", 140);
  grid->AddDBColumn("AMOUNT", "AMT", "Amount", 110)->ShowAmount().SetStyle(amtDBCR);
  grid->AddDBColumn("QTY", "QTY", "Qty", 50);
  grid->AddDBColumn("ENABLED", "ENAB", "On", 40)->SetShowBooleanFormat(fBoolAsCheckBox);
  grid->AddDBColumn("AMOUNT", "PLAIN", "Plain", 100);
  if (look.setup) look.setup(*grid);
  grid->Loaded();
  window.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  if (look.focused) {
    QApplication::setActiveWindow(&window);
    grid->setFocus();
  }
  QApplication::processEvents();
  return grid->grab().toImage();
}

TEST_P(GridPagePaintingTest, TheGridsOwnPassDrawsWhatTheViewDraws) {
  test::TestSystem system;
  auto session = NewSession({&TTstCodes::StaticClass()});
  auto table = TpCustomTable::Create<TTstCodes>(session->system());
  const char* names[] = {"Cash box", "Bank\tfees", "\u0635\u0646\u062F\u0648\u0642", "Stock of goods, too long here",
                         "", "Wages"};
  for (int i = 0; i < 40; ++i) {
    table->Insert();
    table->FldWrString(TTstCodes::CODE, QString("A%1").arg(100 + i).toStdString());
    table->FldWrString(TTstCodes::NAME, names[i % 6]);
    table->FldWrAmount(TTstCodes::AMOUNT, TAmount::FromUnits((i % 5 - 2) * 123456));
    table->FldWrInteger(TTstCodes::QTY, i % 4);
    table->FldWrBoolean(TTstCodes::ENABLED, i % 3 == 0);
    table->Post();
  }
  table->SeekNearest({TpKey("A120")});

  const auto noRowSelect = [](TpGridOptions& o) { o.Remove(pgoRowSelect); };
  const std::vector<Look> looks = {
      {"row, titles", Qt::LeftToRight, true, false, {}, {}},
      {"row, titles, focused", Qt::LeftToRight, true, true, {}, {}},
      {"row, no titles", Qt::LeftToRight, false, false, {}, {}},
      {"row, Arabic", Qt::RightToLeft, true, true, {}, {}},
      {"row, Arabic, no titles", Qt::RightToLeft, false, false, {}, {}},
      {"cell, focused", Qt::LeftToRight, true, true, noRowSelect, {}},
      {"cell, not focused", Qt::LeftToRight, true, false, noRowSelect, {}},
      {"cell, Arabic", Qt::RightToLeft, false, true, noRowSelect, {}},
      {"music line", Qt::LeftToRight, true, false, [](TpGridOptions& o) { o.Add(pgoMusicLine); }, {}},
      {"music line, Arabic", Qt::RightToLeft, true, true, [](TpGridOptions& o) { o.Add(pgoMusicLine); }, {}},
      {"no lines", Qt::LeftToRight, true, false,
       [](TpGridOptions& o) { o.Remove(pgoColLines).Remove(pgoRowLines); }, {}},
      {"marked words", Qt::LeftToRight, true, false, {},
       [](TDBLineGrid& g) { g.SetHighlightOptions({"box AN", "", true, Qt::red}); }},
      {"alternate rows", Qt::LeftToRight, true, false, {}, [](TDBLineGrid& g) { g.setAlternatingRowColors(true); }},
      {"disabled", Qt::LeftToRight, true, false, {}, [](TDBLineGrid& g) { g.setEnabled(false); }},
      {"drawing event", Qt::LeftToRight, true, false, {},
       [](TDBLineGrid& g) {
         g.DBColumn("NAME")->BeforeDrawColumnCell = [](TDBColumn*, TCellDispInfo& info, bool& inhibit) {
           inhibit = info.AsString == "Wages";
         };
       }},
  };
  for (const Look& look : looks) {
    const QImage own = Picture(table.get(), look, false);
    const QImage view = Picture(table.get(), look, true);
    ASSERT_FALSE(own.isNull()) << look.name;
    EXPECT_TRUE(own == view) << look.name;
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(GridPagePaintingTest);

}  // namespace
}  // namespace kelm
