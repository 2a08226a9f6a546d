// Code search against the work it cannot avoid: 100,000 codes and names.
// Typing: each of 1,000 random codes typed key by key into a code selector
// on a shown window (every key a search with completion, the name label
// following), against the same SeekNearest, Next and Prior calls and field
// reads made on a raw TableCursor in the same run. Opening the list: ten
// openings of the selector's list, typing between them, run one statement
// that counts the table. Embedded engine always; the server too when
// KELM_PG_STATE names a running cluster (scripts/pg-cluster). Prints the
// ratios at the end.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "data/engine/statement.h"
#include "data/engine/table_cursor.h"
#include "data/global_table.h"
#include "data/table_system.h"
#include "scratch_engines.h"
#include "ui/data_link.h"
#include "ui/editors/code_select_editor.h"
#include "ui/editors/code_select_model.h"
#include "ui/editors/drop_grid.h"

namespace {

using namespace kelm;

constexpr int kRows = 100'000;
constexpr int kTypedCodes = 1000;
constexpr int kOpenings = 10;

class TTblCodeBench : public TpGlobalTable {
  KELM_TABLE_CLASS(TTblCodeBench, TpGlobalTable)

 public:
  enum : int { CODE, NAME };

 protected:
  TTblCodeBench() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "BENCHCS";
    props.Description = "code search benchmark records";
    props.ObjNameSingular = "record";
    props.ObjNamePlural = "records";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == CODE) DefFldString("CODE", 10);
    if (fieldNo == NAME) DefFldString("NAME", 30, {frMainDescription});
  }
};

// The selector with the whole text selected before each code, as when the
// operator comes back to it.
class BenchSelector : public TGetCodeSelect {
 public:
  using TGetCodeSelect::TGetCodeSelect;
  using TGetCodeSelect::SetFirstKeyPress;
};

std::string RandomText(std::mt19937& rng, int length) {
  static const char kSigns[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string w;
  for (int i = 0; i < length; ++i) w += kSigns[rng() % 36];
  return w;
}

// 100,000 distinct codes of 3 to 8 letters and digits, starting with a letter.
std::vector<std::string> MakeCodes() {
  std::mt19937 rng(3);
  std::vector<std::string> codes;
  codes.reserve(kRows);
  while (static_cast<int>(codes.size()) < kRows) {
    codes.push_back(RandomText(rng, 3 + static_cast<int>(rng() % 6)));
    if (codes.back()[0] < 'A') codes.back()[0] = 'A';
    if (static_cast<int>(codes.size()) == kRows) {
      std::sort(codes.begin(), codes.end());
      codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    }
  }
  return codes;
}

void SendKey(QWidget* to, char c) {
  const int key = c >= 'A' && c <= 'Z' ? Qt::Key_A + (c - 'A') : Qt::Key_0 + (c - '0');
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(c)));
  QApplication::sendEvent(to, &press);
}

// The raw side of typing a code: the calls the selector makes, on the cursor.
void RawType(db::TableCursor& raw, const std::string& code) {
  std::string shown;
  for (std::size_t i = 1; i <= code.size(); ++i) {
    const std::string key = code.substr(0, i);
    // The character already under the caret does not seek again.
    if (!(shown.size() >= i && shown[i - 1] == code[i - 1])) {
      const db::DbValue k = key;
      raw.SeekNearest(db::TableCursor::Keys(&k, 1));
    }
    shown = std::get<std::string>(raw.Field(TTblCodeBench::CODE));
    (void)raw.Field(TTblCodeBench::NAME);
    if (shown.size() == key.size()) {
      raw.Next();
      if (!raw.Eof()) {
        (void)raw.Field(TTblCodeBench::CODE);
        raw.Prior();
      }
    }
  }
}

void Run(bench::BenchEngine& engine, const std::vector<std::string>& codes) {
  TableSystem& system = engine.system;
  auto table = TpCustomTable::Create<TTblCodeBench>(system);
  std::mt19937 names(1);
  bench::FillTable(system.Connection(), table->SQLTableName(), {"code", "name"}, kRows,
                   [&](db::Statement& insert, int row) {
                     insert.BindText(1, codes[static_cast<std::size_t>(row)]);
                     insert.BindText(2, bench::RandomWord(names, 12));
                   });
  table->Refresh();
  table->First();

  std::mt19937 rng(11);
  std::vector<std::string> typed;
  for (int i = 0; i < kTypedCodes; ++i) typed.push_back(codes[rng() % codes.size()]);

  // Typing into the selector on a shown window.
  TpDataSource source(table.get());
  QWidget window;
  window.setGeometry(40, 40, 500, 80);
  auto* selector = new BenchSelector(&window);
  selector->setGeometry(10, 20, 100, 22);
  selector->SetLookupSource(&source);
  selector->NameCtrl().SetCreated(true);
  selector->Loaded();
  window.show();
  QCoreApplication::processEvents();
  QApplication::setActiveWindow(&window);
  selector->setFocus();
  QCoreApplication::processEvents();
  int wrong = 0;
  auto typeCode = [&](const std::string& code) {
    selector->SetFirstKeyPress(true);
    for (char c : code) SendKey(selector, c);
    if (selector->Value() != code) ++wrong;
  };
  int64_t selectorStatements = table->StatementRuns();
  const double selectorTime = bench::Best(3, [&] {
    wrong = 0;
    for (const std::string& code : typed) typeCode(code);
  });
  selectorStatements = (table->StatementRuns() - selectorStatements) / 3;
  TCodeSelectModel model;
  model.SetLookupTable(table.get());
  const double modelTime = bench::Best(3, [&] {
    for (const std::string& code : typed) {
      model.SetValue("");
      model.Enter();
      for (char c : code) model.TypeChar(c);
    }
  });
  db::TableCursor raw(system.Connection(), table->PhysicalTable());
  raw.SetOrder("PRIMARY");
  int64_t rawStatements = raw.StatementRuns();
  const double rawTime = bench::Best(3, [&] {
    for (const std::string& code : typed) RawType(raw, code);
  });
  rawStatements = (raw.StatementRuns() - rawStatements) / 3;

  // Opening the list ten times, typing between the openings.
  const int64_t countsBefore = engine.countRuns;
  for (int i = 0; i < kOpenings; ++i) {
    typeCode(typed[static_cast<std::size_t>(i)]);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(selector, &down);
    if (!selector->ListVisible()) std::printf("the list did not open\n");
    QCoreApplication::processEvents();
    selector->LookupGridCloseUp();
  }
  const int64_t counts = engine.countRuns - countsBefore;

  std::printf("== %s\n", engine.name.c_str());
  std::printf("%-52s %.3f s selector, %.3f s raw (%d codes not found)\n", "typing 1,000 codes key by key",
              selectorTime, rawTime, wrong);
  std::printf("%-52s %.3f s search alone; %lld statements selector, %lld raw\n", "", modelTime,
              static_cast<long long>(selectorStatements), static_cast<long long>(rawStatements));
  bench::GoalLine("typing 1,000 codes (a search with completion a key)", selectorTime / rawTime, 2.0, 52);
  std::printf("%-52s %lld (goal 1)%s\n", "statements counting the table, 10 list openings",
              static_cast<long long>(counts), counts <= 1 ? "" : "  <-- over");
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::vector<std::string> codes = MakeCodes();
  bench::OnEachEngine("code-bench", {&TTblCodeBench::StaticClass()},
                      [&](bench::BenchEngine& engine) { Run(engine, codes); });
  return 0;
}
