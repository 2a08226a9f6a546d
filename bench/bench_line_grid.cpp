// The data-aware line grid against the work it cannot avoid: 100,000 rows of
// six kinds of field with two indexes, a grid of 8 columns and 30 visible
// rows painted into an offscreen image. The baseline, in the same run, is a
// raw TableCursor making the same moves and reads plus raw QPainter drawing
// the same cell texts. Measured: Page Down from the first record to the
// last; page moves near the end against page moves near the start; fly
// search of 1,000 random three-letter prefixes against raw SeekNearest plus
// the page drawn; and the statements a repaint of an unchanged page runs.
// Embedded engine always; the server too when KELM_PG_STATE names a
// running cluster (scripts/pg-cluster). Prints the ratios at the end.
// KELM_GRID_GRAB=folder saves a few pages as drawn, to compare the screen
// before and after a change of the drawing.
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "data/engine/connection.h"
#include "data/engine/row_window.h"
#include "data/engine/statement.h"
#include "data/engine/table_cursor.h"
#include "data/global_table.h"
#include "data/table_system.h"
#include "foundation/amount.h"
#include "foundation/amount_text.h"
#include "foundation/date_text.h"
#include <QHeaderView>

#include "ui/data_link.h"
#include "ui/grid/db_line_grid.h"
#include "ui/grid/fly_search_timer.h"
#include "scratch_engines.h"

namespace {

using namespace kelm;
using bench::Best;
using bench::GoalLine;

constexpr int kRows = 100'000;
constexpr int kVisibleRows = 30;
constexpr int kRowHeight = 18;
constexpr int kPrefixes = 1000;

class TTblGridBench : public TpGlobalTable {
  KELM_TABLE_CLASS(TTblGridBench, TpGlobalTable)

 public:
  enum : int { CODE, NAME, AMOUNT, QTY, DOCDATE, FLAG };

 protected:
  TTblGridBench() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "BENCHG";
    props.Description = "grid benchmark records";
    props.ObjNameSingular = "record";
    props.ObjNamePlural = "records";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    switch (fieldNo) {
      case CODE: DefFldString("CODE", 10); break;
      case NAME: DefFldString("NAME", 30, {frMainDescription}); break;
      case AMOUNT: DefFldAmount("AMOUNT", 2, fariPosZeroNeg); break;
      case QTY: DefFldInt32("QTY"); break;
      case DOCDATE: DefFldDate("DOCDATE", true, 0, 0); break;
      case FLAG: DefFldBoolean("FLAG"); break;
      default: break;
    }
  }
  void DefineIndexes() override {
    inherited::DefineIndexes();
    DefineIndexSecondary("ByName", "NAME;CODE");
  }
};

std::string CodeOf(int i) { return "C" + std::to_string(1000000 + i); }

void Fill(TTblGridBench& table) {
  std::vector<int> order(kRows);
  for (int i = 0; i < kRows; ++i) order[i] = i;
  std::mt19937 rng(1);
  std::shuffle(order.begin(), order.end(), rng);
  bench::FillTable(table.System().Connection(), table.SQLTableName(),
                   {"code", "name", "amount", "qty", "docdate", "flag"}, kRows, [&](db::Statement& insert, int row) {
                     insert.BindText(1, CodeOf(order[static_cast<size_t>(row)]));
                     insert.BindText(2, bench::RandomWord(rng, 8));
                     insert.BindInt(3, static_cast<int64_t>(rng() % 200000000) - 100000000);
                     insert.BindInt(4, static_cast<int64_t>(rng() % 1000));
                     insert.BindInt(5, 45000 + static_cast<int64_t>(rng() % 3000));
                     insert.BindInt(6, static_cast<int64_t>(rng() % 2));
                   });
}

// The baseline's drawing: the same cell texts with raw QPainter calls.
struct RawPage {
  std::vector<std::string> texts;  // row by row, 8 a row
  void Add(const db::CursorRow& r) {
    auto text = [&](int field) -> std::string {
      const db::DbValue& v = r.values[static_cast<size_t>(db::FieldSlot(field))];
      if (const auto* s = std::get_if<std::string>(&v)) return *s;
      if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
      return {};
    };
    const TAmount amount = TAmount::FromRaw(std::get<int64_t>(r.values[db::FieldSlot(TTblGridBench::AMOUNT)]) * 100);
    const std::string day = Date2Str(dfShortFormat, std::get<int64_t>(r.values[db::FieldSlot(TTblGridBench::DOCDATE)]));
    for (const std::string& t : {text(0), text(1), StrAmount(2, amount), text(3), day, text(5) == "1" ? std::string("Yes") : std::string("No"), text(1), StrAmount(2, amount)})
      texts.push_back(t);
  }
  void Draw(QImage& image) const {
    QPainter p(&image);
    p.fillRect(image.rect(), Qt::white);
    for (size_t i = 0; i < texts.size(); ++i) {
      const int row = static_cast<int>(i / 8), col = static_cast<int>(i % 8);
      p.drawText(QRect(col * 80 + 2, 20 + row * kRowHeight + 2, 78, kRowHeight - 2), Qt::AlignLeft | Qt::AlignTop,
                 QString::fromStdString(texts[i]));
    }
  }
};

void Run(bench::BenchEngine& engine) {
  TableSystem& system = engine.system;
  auto created = TpCustomTable::Create<TTblGridBench>(system);
  TTblGridBench& table = *created;
  Fill(table);
  table.Refresh();
  table.First();
  QWidget window;
  window.resize(8 * 80 + 30, kVisibleRows * kRowHeight + 26);
  TpDataSource source(&table);
  auto* grid = new TDBLineGrid(&window);
  grid->setGeometry(window.rect());
  grid->SetDataSource(&source);
  const char* fields[] = {"CODE", "NAME", "AMOUNT", "QTY", "DOCDATE", "FLAG", "NAME", "AMOUNT"};
  for (int i = 0; i < 8; ++i) grid->AddDBColumn(fields[i], "", fields[i], 80);
  grid->Loaded();
  window.show();
  QCoreApplication::processEvents();
  grid->horizontalHeader()->setFixedHeight(20);
  QCoreApplication::processEvents();
  const int page = grid->VisibleRowCount();
  // The format a window's backing store paints into; a non-premultiplied
  // image would make every widget's background fill take the slow blending
  // path no screen ever takes.
  QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
  auto paint = [&] { grid->render(&image); };
  QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
  QKeyEvent pageUp(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);

  db::TableCursor raw(system.Connection(), table.PhysicalTable());
  auto rawPage = [&](bool forward) {
    // The raw side: move a page, read its rows, draw their texts.
    RawPage texts;
    for (int i = 0; i < page && !(forward ? raw.Eof() : raw.Bof()); ++i) forward ? raw.Next() : raw.Prior();
    std::vector<db::CursorRow> rows;
    raw.PeekRows(true, page - 1, rows);
    db::CursorRow current;
    current.values.resize(table.PhysicalTable().fields.size() + 2);
    for (int f = 0; f < raw.FieldCount(); ++f) current.values[static_cast<size_t>(db::FieldSlot(f))] = raw.Field(f);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) texts.Add(*it);
    texts.Add(current);
    texts.Draw(image);
  };

  const char* grabDir = std::getenv("KELM_GRID_GRAB");
  auto grab = [&](const char* what) {
    if (grabDir == nullptr) return;
    paint();
    image.save(QString::fromStdString(std::string(grabDir) + "/" + engine.name.substr(0, 3) + "-" + what + ".png"));
  };
  grab("start");
  QApplication::sendEvent(grid, &pageDown);
  grab("page2");
  grid->setFocus();
  QApplication::sendEvent(grid, &pageDown);
  grab("page3-focus");
  grid->clearFocus();
  // Page Down from the first record to the last.
  table.SetOrderPrimary();
  raw.SetOrder("PRIMARY");
  const int64_t gridBefore = table.StatementRuns();
  const double gridWalk = Best(1, [&] {
    grid->MoveFirst();
    while (!table.Eof()) {
      QApplication::sendEvent(grid, &pageDown);
      paint();
    }
  });
  const int64_t gridWalkStatements = table.StatementRuns() - gridBefore;
  const int64_t rawBefore = raw.StatementRuns();
  const double rawWalk = Best(1, [&] {
    raw.First();
    while (!raw.Eof()) rawPage(true);
  });
  const int64_t rawWalkStatements = raw.StatementRuns() - rawBefore;

  // Page moves near the start and near the end.
  auto pageMovesAt = [&](int64_t from) {
    table.SeekNearest({TpKey(CodeOf(static_cast<int>(from)))});
    source.NotifyRecordChange();
    return Best(3, [&] {
      for (int i = 0; i < 100; ++i) {
        QApplication::sendEvent(grid, i % 2 == 0 ? &pageDown : &pageUp);
        paint();
      }
    });
  };
  const double nearStart = pageMovesAt(1);
  const double nearEnd = pageMovesAt(99000);

  // Fly search of random three-letter prefixes on the name order.
  std::mt19937 rng(7);
  std::vector<std::string> prefixes;
  for (int i = 0; i < kPrefixes; ++i) prefixes.push_back(bench::RandomWord(rng, 3));
  table.SetOrderIndex("ByName");
  raw.SetOrder("ByName");
  grid->setFocus();
  const int64_t gridSearchBefore = table.StatementRuns();
  const double gridSearch = Best(1, [&] {
    for (const std::string& p : prefixes) {
      for (char c : p) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A + (c - 'A'), Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(grid, &key);
      }
      paint();
      grid->FlySearch().OnTimeOut();
    }
  });
  const int64_t gridSearchStatements = table.StatementRuns() - gridSearchBefore;
  const int64_t rawSearchBefore = raw.StatementRuns();
  const double rawSearch = Best(1, [&] {
    for (const std::string& p : prefixes) {
      const db::DbValue key = p;
      raw.SeekNearest(db::TableCursor::Keys(&key, 1));
      RawPage texts;
      std::vector<db::CursorRow> rows;
      db::CursorRow current;
      current.values.resize(table.PhysicalTable().fields.size() + 2);
      for (int f = 0; f < raw.FieldCount(); ++f) current.values[static_cast<size_t>(db::FieldSlot(f))] = raw.Field(f);
      texts.Add(current);
      raw.PeekRows(false, page - 1, rows);
      for (const auto& r : rows) texts.Add(r);
      texts.Draw(image);
    }
  });

  const int64_t rawSearchStatements = raw.StatementRuns() - rawSearchBefore;
  grab("after-search");
  // A repaint of an unchanged page runs no statement.
  paint();
  const int64_t before = table.StatementRuns();
  for (int i = 0; i < 10; ++i) paint();
  const int64_t repaintStatements = table.StatementRuns() - before;

  std::printf("== %s (%d visible rows)\n", engine.name.c_str(), page);
  std::printf("%-44s %.3f s grid, %.3f s raw\n", "Page Down first to last", gridWalk, rawWalk);
  GoalLine("Page Down first to last", gridWalk / rawWalk, 2.0);
  std::printf("%-44s %lld grid, %lld raw\n", "statements of the Page Down walk", static_cast<long long>(gridWalkStatements),
              static_cast<long long>(rawWalkStatements));
  std::printf("%-44s %.4f s at row 1, %.4f s at row 99,000\n", "100 page moves", nearStart, nearEnd);
  GoalLine("page move at row 99,000 against row 1", nearEnd / nearStart, 1.2);
  std::printf("%-44s %.3f s grid, %.3f s raw\n", "fly search of 1,000 prefixes", gridSearch, rawSearch);
  GoalLine("fly search of 1,000 three-letter prefixes", gridSearch / rawSearch, 2.0);
  std::printf("%-44s %lld grid (a seek per character), %lld raw (a seek per prefix)\n", "statements of the fly search",
              static_cast<long long>(gridSearchStatements), static_cast<long long>(rawSearchStatements));
  std::printf("%-44s %lld statements (goal 0)%s\n", "repaint of an unchanged page",
              static_cast<long long>(repaintStatements), repaintStatements == 0 ? "" : "  <-- over");
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::OnEachEngine("grid-bench", {&TTblGridBench::StaticClass()}, Run);
  return 0;
}
