// The table framework against hand-written SQLite doing the same reads and
// writes on the same file with the same settings (WAL, synchronous FULL):
// 100,000 rows with a primary key and a two-field secondary index; a full
// scan in primary order, 10,000 random exact seeks, 10,000 moves on through
// an equality range of the secondary index, and 10,000 inserts in one
// transaction. Both sides read every value of a record as its type (texts,
// the integer, the amount, the date) and write every value of a new one.
// A repeated FindKeyOptimized on the current record (a grid asking for the
// same master record row after row) must make no database call: its
// statements per call are counted. Prints the time ratios (framework / raw)
// at the end.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/engine/connection.h"
#include "data/engine/open_database.h"
#include "data/engine/statement.h"
#include "data/engine/table_cursor.h"
#include "data/global_table.h"
#include "data/table_system.h"
#include "foundation/amount.h"
#include "raw_sqlite_workload.h"

namespace {

using namespace kelm;

using namespace kelm::bench;

class TTblBench : public TpGlobalTable {
  KELM_TABLE_CLASS(TTblBench, TpGlobalTable)

 public:
  enum : int { CODE, GRP, NAME, AMOUNT, DOCDATE };
  // For counting the statements the cursor runs.
  using TpCustomTable::Cursor;

 protected:
  TTblBench() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "BENCHF";
    props.Description = "benchmark records";
    props.ObjNameSingular = "record";
    props.ObjNamePlural = "records";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    switch (fieldNo) {
      case CODE:
        DefFldString("CODE", 10);
        break;
      case GRP:
        DefFldInt32("GRP");
        break;
      case NAME:
        DefFldString("NAME", 30, {frMainDescription});
        break;
      case AMOUNT:
        DefFldAmount("AMOUNT", 4);
        break;
      case DOCDATE:
        DefFldDate("DOCDATE", true, 0, 0);
        break;
      default:
        break;
    }
  }
  void DefineIndexes() override {
    inherited::DefineIndexes();
    DefineIndexSecondary("ByGroupName", "GRP;NAME");
  }
};

// Creates missing tables without asking.
class BenchServices : public DataServices {
 public:
  bool NewVersionUpgrade() const override { return true; }
};

std::string CodeOf(int i) { return "C" + std::to_string(1000000 + i); }

// What a reader does with a record: it takes every value as its type.
struct Record {
  std::string code;
  int64_t grp = 0;
  std::string name;
  TAmount amount;
  TpDate day = 0;
};

int64_t Touch(const Record& r) {
  return static_cast<int64_t>(r.code.size() + r.name.size()) + r.grp + r.amount.raw() + static_cast<int64_t>(r.day);
}

void ReadFramework(TTblBench& t, Record& r) {
  r.code = t.FldRdString(TTblBench::CODE);
  r.grp = t.FldRdInteger(TTblBench::GRP);
  r.name = t.FldRdString(TTblBench::NAME);
  r.amount = t.FldRdAmount(TTblBench::AMOUNT);
  r.day = t.FldRdDate(TTblBench::DOCDATE);
}

void ReadRaw(sqlite3_stmt* s, Record& r) {
  r.code.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), sqlite3_column_bytes(s, 0));
  r.grp = sqlite3_column_int64(s, 1);
  r.name.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)), sqlite3_column_bytes(s, 2));
  r.amount = TAmount::FromRaw(sqlite3_column_int64(s, 3));
  r.day = static_cast<TpDate>(sqlite3_column_int64(s, 4));
}

// ------------------------------------------------------------------ the database

struct Fixture {
  std::filesystem::path dir;
  BenchServices services;
  std::unique_ptr<TableSystem> system;
  std::unique_ptr<TableSystem::CurrentGuard> current;
  std::unique_ptr<TTblBench> table;
  std::string sqlName;  // the quoted table, for the raw statements
  sqlite3* raw = nullptr;
};

Fixture* gFixture = nullptr;

void FillTable(db::Connection& conn, const std::string& sqlName) {
  // Rows in random code order, as a table filled over time.
  std::vector<int> order(kRows);
  for (int i = 0; i < kRows; ++i) order[i] = i;
  std::mt19937 rng(1);
  std::shuffle(order.begin(), order.end(), rng);
  db::Transaction tx(conn);
  auto insert = conn.Prepare("INSERT INTO " + sqlName +
                             " (\"code\", \"grp\", \"name\", \"amount\", \"docdate\", \"_rowver\") VALUES (?, ?, ?, ?, ?, 1)");
  for (int i : order) {
    insert->BindText(1, CodeOf(i));
    insert->BindInt(2, i % kGroups);
    insert->BindText(3, "Name of the record number " + std::to_string(rng() % 50000));
    insert->BindInt(4, static_cast<int64_t>(rng() % 100000000));
    insert->BindInt(5, 45000 + static_cast<int64_t>(rng() % 3000));
    insert->Execute();
    insert->Reset();
  }
  tx.Commit();
  conn.ExecuteScript("ANALYZE");
}

Fixture& GetFixture() {
  static Fixture* f = [] {
    auto* fx = new Fixture;
    char tmpl[] = "/tmp/kelm-bench-XXXXXX";
    if (!mkdtemp(tmpl)) throw std::runtime_error("cannot create a temporary folder");
    fx->dir = tmpl;
    db::EmbeddedSettings s;
    s.dataRoot = fx->dir;
    s.synchronousFull = true;
    fx->system = std::make_unique<TableSystem>(db::OpenEmbedded(s), fx->services);
    fx->current = std::make_unique<TableSystem::CurrentGuard>(*fx->system);
    fx->system->RegisterTableClass(TTblBench::StaticClass());
    fx->system->ResolveFieldsDependence();
    fx->table = TpCustomTable::Create<TTblBench>(*fx->system);  // creates the table
    fx->sqlName = fx->table->SQLTableName();
    FillTable(fx->system->Connection(), fx->sqlName);
    if (sqlite3_open_v2((fx->dir / "kelm.db").c_str(), &fx->raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
      throw std::runtime_error("cannot open the raw SQLite connection");
    sqlite3_exec(fx->raw, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA busy_timeout=7000", nullptr,
                 nullptr, nullptr);
    return gFixture = fx;
  }();
  return *f;
}

void DropFixture() {
  if (Fixture* f = gFixture) {
    sqlite3_close(f->raw);
    f->table.reset();
    f->current.reset();
    f->system.reset();
    std::filesystem::remove_all(f->dir);
  }
}

std::vector<std::string> SeekCodes() {
  std::mt19937 rng(2);
  std::vector<std::string> codes;
  for (int i = 0; i < kSeeks; ++i) codes.push_back(CodeOf(static_cast<int>(rng() % kRows)));
  return codes;
}

// Removes the rows that an insert run added, outside the timing.
void RemoveInserted(Fixture& f) {
  f.system->Connection().ExecuteScript("DELETE FROM " + f.sqlName + " WHERE \"code\" LIKE 'N%'");
}

// ------------------------------------------------------------------ the framework

void BM_FrameworkScan(benchmark::State& state) {
  Fixture& f = GetFixture();
  TTblBench& t = *f.table;
  t.SetOrderPrimary();
  Record r;
  for (auto _ : state) {
    int64_t sum = 0, n = 0;
    for (t.First(); !t.Eof(); t.Next(), ++n) {
      ReadFramework(t, r);
      sum += Touch(r);
    }
    if (n != kRows) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(sum);
  }
}

void BM_FrameworkSeek(benchmark::State& state) {
  Fixture& f = GetFixture();
  TTblBench& t = *f.table;
  t.SetOrderPrimary();
  const auto codes = SeekCodes();
  Record r;
  for (auto _ : state) {
    int64_t sum = 0;
    for (const auto& code : codes) {
      if (!t.SeekExact({TpKey(code)})) state.SkipWithError("not found");
      ReadFramework(t, r);
      sum += Touch(r);
    }
    benchmark::DoNotOptimize(sum);
  }
}

void BM_FrameworkRangeMoves(benchmark::State& state) {
  Fixture& f = GetFixture();
  TTblBench& t = *f.table;
  Record r;
  for (auto _ : state) {
    t.SetOrderIndexKeys("ByGroupName", {3});
    ReadFramework(t, r);
    int64_t sum = Touch(r);
    for (int i = 0; i < kMoves; ++i) {
      t.Next();
      ReadFramework(t, r);
      sum += Touch(r);
    }
    if (t.Eof()) state.SkipWithError("range too short");
    benchmark::DoNotOptimize(sum);
  }
  t.SetOrderPrimary();
}

// The same code asked for again and again, the record read each time: the
// table answers from its current record.
void BM_FrameworkFindKeyRepeated(benchmark::State& state) {
  Fixture& f = GetFixture();
  TTblBench& t = *f.table;
  t.SetOrderPrimary();
  const std::string code = SeekCodes().front();
  if (!t.SeekExact({TpKey(code)})) state.SkipWithError("not found");
  const int64_t runsBefore = t.Cursor().StatementRuns();
  int64_t calls = 0;
  Record r;
  for (auto _ : state) {
    int64_t sum = 0;
    for (int i = 0; i < kSeeks; ++i) {
      if (!t.FindKeyOptimized({TpKey(code)})) state.SkipWithError("not found");
      ReadFramework(t, r);
      sum += Touch(r);
    }
    calls += kSeeks;
    benchmark::DoNotOptimize(sum);
  }
  state.counters["statements_per_call"] =
      static_cast<double>(t.Cursor().StatementRuns() - runsBefore) / static_cast<double>(calls);
}

void BM_FrameworkInsert(benchmark::State& state) {
  Fixture& f = GetFixture();
  TTblBench& t = *f.table;
  int run = 0;
  std::string code;
  for (auto _ : state) {
    ++run;
    db::Transaction tx(f.system->Connection());
    for (int i = 0; i < kInserts; ++i) {
      code = "N" + std::to_string(run * 100000 + i);
      t.Insert();
      t.FldWrString(TTblBench::CODE, code);
      t.FldWrInteger(TTblBench::GRP, i % kGroups);
      t.FldWrString(TTblBench::NAME, "Inserted record");
      t.FldWrAmount(TTblBench::AMOUNT, TAmount::FromRaw(int64_t{i} * 10000));
      t.FldWrDate(TTblBench::DOCDATE, 45000 + i % 300);
      t.Post();
    }
    tx.Commit();
    state.PauseTiming();
    RemoveInserted(f);
    state.ResumeTiming();
  }
}

// ------------------------------------------------------------------ the cursor alone
// The same work on a storage cursor of the same table, values converted as
// the framework converts them: what the framework adds above the cursor.

void ReadCursor(const db::TableCursor& c, Record& r) {
  r.code = std::get<std::string>(c.Field(TTblBench::CODE));
  r.grp = std::get<int64_t>(c.Field(TTblBench::GRP));
  r.name = std::get<std::string>(c.Field(TTblBench::NAME));
  r.amount = TAmount::FromRaw(std::get<int64_t>(c.Field(TTblBench::AMOUNT)));
  r.day = static_cast<TpDate>(std::get<int64_t>(c.Field(TTblBench::DOCDATE)));
}

void BM_CursorScan(benchmark::State& state) {
  Fixture& f = GetFixture();
  db::TableCursor c(f.system->Connection(), f.table->PhysicalTable());
  c.SetOrder("PRIMARY");
  Record r;
  for (auto _ : state) {
    int64_t sum = 0, n = 0;
    for (c.First(); !c.Eof(); c.Next(), ++n) {
      ReadCursor(c, r);
      sum += Touch(r);
    }
    if (n != kRows) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(sum);
  }
}

void BM_CursorSeek(benchmark::State& state) {
  Fixture& f = GetFixture();
  db::TableCursor c(f.system->Connection(), f.table->PhysicalTable());
  c.SetOrder("PRIMARY");
  const auto codes = SeekCodes();
  db::DbValue key;
  Record r;
  for (auto _ : state) {
    int64_t sum = 0;
    for (const auto& code : codes) {
      key = code;
      if (!c.SeekExact({&key, 1})) state.SkipWithError("not found");
      ReadCursor(c, r);
      sum += Touch(r);
    }
    benchmark::DoNotOptimize(sum);
  }
}

void BM_CursorRangeMoves(benchmark::State& state) {
  Fixture& f = GetFixture();
  db::TableCursor c(f.system->Connection(), f.table->PhysicalTable());
  Record r;
  for (auto _ : state) {
    c.SetOrder("ByGroupName", {int64_t{3}});
    ReadCursor(c, r);
    int64_t sum = Touch(r);
    for (int i = 0; i < kMoves; ++i) {
      c.Next();
      ReadCursor(c, r);
      sum += Touch(r);
    }
    if (c.Eof()) state.SkipWithError("range too short");
    benchmark::DoNotOptimize(sum);
  }
}

void BM_CursorInsert(benchmark::State& state) {
  Fixture& f = GetFixture();
  db::TableCursor c(f.system->Connection(), f.table->PhysicalTable());
  int run = 0;
  for (auto _ : state) {
    ++run;
    db::Transaction tx(f.system->Connection());
    for (int i = 0; i < kInserts; ++i) {
      c.Insert();
      c.SetField(TTblBench::CODE, "N" + std::to_string(run * 100000 + i));
      c.SetField(TTblBench::GRP, int64_t{i % kGroups});
      c.SetField(TTblBench::NAME, std::string("Inserted record"));
      c.SetField(TTblBench::AMOUNT, TAmount::FromRaw(int64_t{i} * 10000).raw());
      c.SetField(TTblBench::DOCDATE, int64_t{45000 + i % 300});
      c.Post();
    }
    tx.Commit();
    state.PauseTiming();
    RemoveInserted(f);
    state.ResumeTiming();
  }
}

// ------------------------------------------------------------------ raw SQLite

const char* const kColumns = "\"code\", \"grp\", \"name\", \"amount\", \"docdate\"";

int64_t ReadRawRow(sqlite3_stmt* s) {
  static Record r;
  ReadRaw(s, r);
  return Touch(r);
}

void BM_RawScan(benchmark::State& state) { RawScan(state, GetFixture().raw, GetFixture().sqlName, kColumns, ReadRawRow); }

void BM_RawSeek(benchmark::State& state) {
  RawSeek(state, GetFixture().raw, GetFixture().sqlName, kColumns, SeekCodes(), ReadRawRow);
}

void BM_RawRangeMoves(benchmark::State& state) {
  RawRangeMoves(state, GetFixture().raw, GetFixture().sqlName, kColumns, ReadRawRow);
}

void BM_RawInsert(benchmark::State& state) {
  Fixture& f = GetFixture();
  RawInsert(state, f.raw, f.sqlName, "docdate", [&] { RemoveInserted(f); });
}

#define KELM_BENCH(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->MinTime(1.0)
KELM_BENCH(BM_FrameworkScan);
KELM_BENCH(BM_CursorScan);
KELM_BENCH(BM_RawScan);
KELM_BENCH(BM_FrameworkSeek);
KELM_BENCH(BM_CursorSeek);
KELM_BENCH(BM_RawSeek);
KELM_BENCH(BM_FrameworkRangeMoves);
KELM_BENCH(BM_CursorRangeMoves);
KELM_BENCH(BM_RawRangeMoves);
KELM_BENCH(BM_FrameworkInsert);
KELM_BENCH(BM_CursorInsert);
KELM_BENCH(BM_RawInsert);
KELM_BENCH(BM_FrameworkFindKeyRepeated);

// Shows the runs as usual and keeps each one's best time for the ratios: on
// a shared machine the best of several repetitions
// (--benchmark_repetitions=5) is the least disturbed.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      auto [it, added] = seconds_.emplace(run.run_name.function_name, run.GetAdjustedRealTime());
      if (!added) it->second = std::min(it->second, run.GetAdjustedRealTime());
      auto counter = run.counters.find("statements_per_call");
      if (counter != run.counters.end()) statementsPerCall_ = std::max(statementsPerCall_, counter->second.value);
    }
  }
  // Framework / raw against the goal; framework / cursor tells what the framework adds.
  void PrintRatio(const char* what, const std::string& name, double goal) const {
    const double ours = Seconds("BM_Framework" + name), raw = Seconds("BM_Raw" + name),
                 cursor = Seconds("BM_Cursor" + name);
    if (ours <= 0 || raw <= 0) return;
    std::printf("%-26s %.2fx the raw time (goal %.1fx)", what, ours / raw, goal);
    if (cursor > 0) std::printf(", %.2fx the cursor's", ours / cursor);
    std::printf("%s\n", ours / raw <= goal ? "" : "  <-- over");
  }

  // The repeated FindKeyOptimized: its statements per call (the goal is none)
  // and its time against raw seeks of as many records.
  void PrintFindKey() const {
    const double ours = Seconds("BM_FrameworkFindKeyRepeated"), raw = Seconds("BM_RawSeek");
    if (ours <= 0) return;
    std::printf("%-26s %.3f statements per call (goal 0)", "repeated FindKeyOptimized", statementsPerCall_);
    if (raw > 0) std::printf(", %.3fx the time of raw seeks", ours / raw);
    std::printf("%s\n", statementsPerCall_ == 0 ? "" : "  <-- over");
  }

 private:
  double Seconds(const std::string& name) const {
    auto it = seconds_.find(name);
    return it == seconds_.end() ? 0 : it->second;
  }

  std::map<std::string, double> seconds_;
  double statementsPerCall_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  struct Ratio {
    const char* what;
    const char* name;
    double goal;
  } ratios[] = {{"scan in index order", "Scan", 1.5},
                {"random exact seeks", "Seek", 2.0},
                {"next-moves in a range", "RangeMoves", 1.5},
                {"inserts in a transaction", "Insert", 1.5}};
  for (const auto& r : ratios)
    reporter.PrintRatio(r.what, r.name, r.goal);
  reporter.PrintFindKey();
  DropFixture();
  benchmark::Shutdown();
  return 0;
}
