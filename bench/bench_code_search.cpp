// Code search against the work it cannot avoid: 100,000 codes and names.
// Typing: each of 1,000 random codes typed into a code selector key by key,
// every key a search with completion, against the same SeekNearest, Next and
// Prior calls and field reads made on a raw TableCursor in the same run.
// Opening the list: ten openings of the code selector's list over the table
// ask the table's record count once. (The find-by-name figures of this
// capability belong here as well, beside these.) Embedded engine always;
// the server too when KELM_PG_STATE names a running cluster
// (scripts/pg-cluster). Prints the ratios at the end.
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/engine/connection.h"
#include "data/engine/open_database.h"
#include "data/engine/table_cursor.h"
#include "data/global_table.h"
#include "data/table_system.h"
#include "test_postgres.h"
#include "ui/data_link.h"
#include "ui/editors/code_select_model.h"
#include "ui/editors/drop_grid.h"

namespace {

using namespace kelm;
using Clock = std::chrono::steady_clock;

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

class BenchServices : public DataServices {
 public:
  bool NewVersionUpgrade() const override { return true; }
};

std::string RandomText(std::mt19937& rng, int length, bool digits) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string w;
  for (int i = 0; i < length; ++i) w += kLetters[rng() % (digits ? 36 : 26)];
  return w;
}

// 100,000 distinct codes of 3 to 8 letters and digits.
std::vector<std::string> MakeCodes() {
  std::mt19937 rng(3);
  std::vector<std::string> codes;
  codes.reserve(kRows);
  while (static_cast<int>(codes.size()) < kRows) {
    codes.push_back(RandomText(rng, 3 + static_cast<int>(rng() % 6), true));
    if (codes.back()[0] < 'A') codes.back()[0] = 'A';
  }
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  while (static_cast<int>(codes.size()) < kRows) codes.push_back("ZZ" + std::to_string(codes.size()));
  return codes;
}

void Fill(db::Connection& conn, const std::string& sqlName, const std::vector<std::string>& codes) {
  std::mt19937 rng(1);
  db::Transaction tx(conn);
  auto insert = conn.Prepare("INSERT INTO " + sqlName + " (\"code\", \"name\", \"_rowver\") VALUES (?, ?, 1)");
  for (const std::string& code : codes) {
    insert->BindText(1, code);
    insert->BindText(2, RandomText(rng, 12, false));
    insert->Execute();
    insert->Reset();
  }
  tx.Commit();
  conn.ExecuteScript("ANALYZE");
}

double Best(int runs, const std::function<void()>& work) {
  double best = 1e100;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

void Line(const char* what, double ratio, double goal) {
  std::printf("%-50s %.2fx (goal %.1fx)%s\n", what, ratio, goal, ratio <= goal ? "" : "  <-- over");
}

struct Engine {
  std::string name;
  std::unique_ptr<TableSystem> system;
  std::unique_ptr<TableSystem::CurrentGuard> current;
  std::unique_ptr<TTblCodeBench> table;
};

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
    if (shown.size() == key.size()) {
      raw.Next();
      if (!raw.Eof()) {
        (void)raw.Field(TTblCodeBench::CODE);
        raw.Prior();
      }
    }
  }
}

void Run(Engine& e, const std::vector<std::string>& codes) {
  TTblCodeBench& table = *e.table;
  std::mt19937 rng(11);
  std::vector<std::string> typed;
  for (int i = 0; i < kTypedCodes; ++i) typed.push_back(codes[rng() % codes.size()]);

  // Typing into the selector's search.
  TCodeSelectModel model;
  model.SetLookupTable(&table);
  int wrong = 0;
  const double selector = Best(3, [&] {
    for (const std::string& code : typed) {
      model.SetValue("");
      model.Enter();
      for (char c : code) model.TypeChar(c);
      if (model.Value() != code) ++wrong;
    }
  });
  db::TableCursor raw(e.system->Connection(), table.PhysicalTable());
  raw.SetOrder("PRIMARY");
  const double rawTyping = Best(3, [&] {
    for (const std::string& code : typed) RawType(raw, code);
  });

  // Opening the list ten times, typing between the openings.
  QLineEdit selectorBox;
  selectorBox.setGeometry(100, 100, 120, 22);
  TpDataSource source(&table);
  TDropGrid list(&selectorBox);
  list.SetLookupSource(&source);
  list.SetLookupField("CODE");
  const double opening = Best(1, [&] {
    for (int i = 0; i < kOpenings; ++i) {
      model.SetValue("");
      model.Enter();
      for (char c : typed[static_cast<std::size_t>(i)]) model.TypeChar(c);
      list.DropDown(8, 300, false, model.Value());
      QCoreApplication::processEvents();
      list.hide();
    }
  });

  std::printf("== %s\n", e.name.c_str());
  std::printf("%-50s %.3f s selector, %.3f s raw (%d codes not found)\n", "typing 1,000 codes key by key", selector,
              rawTyping, wrong);
  Line("typing 1,000 codes (a search with completion a key)", selector / rawTyping, 2.0);
  std::printf("%-50s %.3f s\n", "10 openings of the list", opening);
  const int counts = list.TableCounts();
  std::printf("%-50s %d (goal 1)%s\n", "table counts in 10 openings of the list", counts, counts == 1 ? "" : "  <-- over");
}

void Prepare(Engine& e, std::unique_ptr<db::Connection> connection, BenchServices& services,
             const std::vector<std::string>& codes) {
  e.system = std::make_unique<TableSystem>(std::move(connection), services);
  e.current = std::make_unique<TableSystem::CurrentGuard>(*e.system);
  e.system->RegisterTableClass(TTblCodeBench::StaticClass());
  e.system->ResolveFieldsDependence();
  e.table = TpCustomTable::Create<TTblCodeBench>(*e.system);
  Fill(e.system->Connection(), e.table->SQLTableName(), codes);
  e.table->Refresh();
  e.table->First();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  BenchServices services;
  const std::vector<std::string> codes = MakeCodes();
  {
    char tmpl[] = "/tmp/kelm-code-bench-XXXXXX";
    if (!mkdtemp(tmpl)) throw std::runtime_error("cannot create a temporary folder");
    const std::filesystem::path dir = tmpl;
    db::EmbeddedSettings s;
    s.dataRoot = dir;
    s.synchronousFull = true;
    Engine e{"embedded (SQLite)", {}, {}, {}};
    Prepare(e, db::OpenEmbedded(s), services, codes);
    Run(e, codes);
    e.table.reset();
    e.current.reset();
    e.system.reset();
    std::filesystem::remove_all(dir);
  }
  if (auto conninfo = bench::PgConninfo()) {
    const std::string database = "kelm_code_bench_" + std::to_string(getpid());
    bench::PgAdmin(*conninfo, "CREATE DATABASE " + database);
    {
      Engine e{"server (PostgreSQL)", {}, {}, {}};
      Prepare(e, db::OpenServer(*conninfo + " dbname=" + database), services, codes);
      Run(e, codes);
      e.table.reset();
      e.current.reset();
      e.system.reset();
    }
    bench::PgAdmin(*conninfo, "DROP DATABASE " + database);
  } else {
    std::printf("(no server: set KELM_PG_STATE to a running cluster's state file for the server's figures)\n");
  }
  return 0;
}
