// The table cursor against hand-written SQL doing the same work on the same
// database: a full scan in primary order, random exact seeks, moves through
// an equality range of a two-field secondary index, and inserts in one
// transaction. Embedded: raw SQLite prepared statements on the same file with
// the same settings (WAL, synchronous FULL). Server: raw libpq prepared
// statements on the same database, when a throwaway cluster is running
// (KELM_PG_STATE names the file that scripts/pg-cluster wrote). Prints the
// time ratios (cursor / raw) at the end.
//
// KELM_BENCH_DELAY_US=1000 sends both server sessions through a local relay
// that adds that much to every round trip, as a network between workstation
// and server does (the table is filled directly). Raw libpq then also reads
// the walks batch by batch, one round trip each, as a reader that cannot know
// how far it goes must. Through the relay, run the reads only:
// --benchmark_filter='Pg(Scan|RangeMoves)'.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/engine/connection.h"
#include "data/engine/open_database.h"
#include "data/engine/table_cursor.h"
#include "data/engine/table_structure.h"
#include "latency_proxy.h"
#include "raw_sqlite_workload.h"
#include "test_postgres.h"

namespace {

using namespace kelm::db;

using namespace kelm::bench;

enum : int { kCode, kGrp, kName, kAmount, kDay };

PhysicalTable BenchTable() {
  PhysicalTable t;
  t.baseName = "BENCHT";
  t.scope = StorageScope::Global();
  t.fields = {{"CODE", pdkString, 10},
              {"GRP", pdkInt32, 0},
              {"NAME", pdkString, 30},
              {"AMOUNT", pdkTAmount, 4},
              {"DAY", pdkDate, 0}};
  t.indexes = {{"PRIMARY", {{"CODE"}}, true, false}, {"ByGroupName", {{"GRP"}, {"NAME"}}, false, false}};
  return t;
}

std::string CodeOf(int i) { return "C" + std::to_string(1000000 + i); }

void CreateBenchTable(Connection& conn, const PhysicalTable& t) {
  CreateTable(conn, t);
  // Rows in random code order, as a table filled over time.
  std::vector<int> order(kRows);
  for (int i = 0; i < kRows; ++i) order[i] = i;
  std::mt19937 rng(1);
  std::shuffle(order.begin(), order.end(), rng);
  Transaction tx(conn);
  auto insert = conn.Prepare("INSERT INTO " + conn.QualifiedName(t.scope, t.baseName) +
                             " (\"code\", \"grp\", \"name\", \"amount\", \"day\") VALUES (?, ?, ?, ?, ?)");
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

// What a reader does with a record: it looks at every value.
struct Record {
  int64_t rowid = 0, rowver = 0;
  std::string code;
  int64_t grp = 0;
  std::string name;
  int64_t amount = 0, day = 0;
};

int64_t Touch(const Record& r) {
  return r.rowid + r.rowver + static_cast<int64_t>(r.code.size() + r.name.size()) + r.grp + r.amount + r.day;
}

int64_t Touch(const TableCursor& c) {
  int64_t sum = c.RowId() + c.RowVersion();
  for (int f = 0; f < c.FieldCount(); ++f) {
    const DbValue& v = c.Field(f);
    if (const auto* i = std::get_if<int64_t>(&v))
      sum += *i;
    else if (const auto* s = std::get_if<std::string>(&v))
      sum += static_cast<int64_t>(s->size());
  }
  return sum;
}

const char* const kColumns = "\"_rowid\", \"_rowver\", \"code\", \"grp\", \"name\", \"amount\", \"day\"";

// ------------------------------------------------------------------ the databases

struct Fixture {
  std::filesystem::path dir;
  std::unique_ptr<Connection> conn;  // ours
  sqlite3* raw = nullptr;            // SQLite baseline on the same file
  PGconn* pg = nullptr;              // libpq baseline on the same database
  std::string pgAdmin, pgDatabase;
  std::unique_ptr<bench::LatencyProxy> proxy;  // between both sessions and the server, when asked for
};

// The relay's delay per round trip asked for in KELM_BENCH_DELAY_US (0: none).
int DelayMicroseconds() {
  const char* d = std::getenv("KELM_BENCH_DELAY_US");
  return d && *d ? std::atoi(d) : 0;
}

// The conninfo through a relay to the server `conninfo` names (over TCP).
std::string ThroughProxy(Fixture& fx, const std::string& conninfo, int delayUs) {
  PGconn* probe = PQconnectdb(conninfo.c_str());
  if (PQstatus(probe) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(probe));
  const std::string host = PQhost(probe);
  const int port = std::atoi(PQport(probe));
  PQfinish(probe);
  if (host.empty() || host[0] == '/') throw std::runtime_error("the relay needs a server reached over TCP");
  fx.proxy = std::make_unique<bench::LatencyProxy>(host, port, std::chrono::microseconds(delayUs));
  return conninfo + " host=127.0.0.1 port=" + std::to_string(fx.proxy->port());
}

Fixture* gSqlite = nullptr;
Fixture* gPg = nullptr;

Fixture& SqliteFixture() {
  static Fixture* f = [] {
    auto* fx = new Fixture;
    char tmpl[] = "/tmp/kelm-bench-XXXXXX";
    if (!mkdtemp(tmpl)) throw std::runtime_error("cannot create a temporary folder");
    fx->dir = tmpl;
    EmbeddedSettings s;
    s.dataRoot = fx->dir;
    s.synchronousFull = true;
    fx->conn = OpenEmbedded(s);
    CreateBenchTable(*fx->conn, BenchTable());
    if (sqlite3_open_v2((fx->dir / "kelm.db").c_str(), &fx->raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
      throw std::runtime_error("cannot open the raw SQLite connection");
    sqlite3_exec(fx->raw, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA busy_timeout=7000", nullptr,
                 nullptr, nullptr);
    return gSqlite = fx;
  }();
  return *f;
}

Fixture* PgFixture() {
  static Fixture* f = []() -> Fixture* {
    auto conninfo = bench::PgConninfo();
    if (!conninfo) return nullptr;
    auto* fx = new Fixture;
    fx->pgAdmin = *conninfo;
    fx->pgDatabase = "kelm_bench_" + std::to_string(getpid());
    bench::PgAdmin(fx->pgAdmin, "CREATE DATABASE " + fx->pgDatabase);
    std::string conninfoDb = fx->pgAdmin + " dbname=" + fx->pgDatabase;
    CreateBenchTable(*OpenServer(conninfoDb), BenchTable());
    if (const int delay = DelayMicroseconds()) conninfoDb = ThroughProxy(*fx, conninfoDb, delay);
    fx->conn = OpenServer(conninfoDb);
    fx->pg = PQconnectdb(conninfoDb.c_str());
    if (PQstatus(fx->pg) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(fx->pg));
    return gPg = fx;
  }();
  return f;
}

void DropFixtures() {
  if (Fixture* s = gSqlite) {
    sqlite3_close(s->raw);
    s->conn.reset();
    std::filesystem::remove_all(s->dir);
  }
  if (Fixture* p = gPg) {
    PQfinish(p->pg);
    p->conn.reset();
    p->proxy.reset();
    bench::PgAdmin(p->pgAdmin, "DROP DATABASE IF EXISTS " + p->pgDatabase + " WITH (FORCE)");
  }
}

std::vector<std::string> SeekCodes() {
  std::mt19937 rng(2);
  std::vector<std::string> codes;
  for (int i = 0; i < kSeeks; ++i) codes.push_back(CodeOf(static_cast<int>(rng() % kRows)));
  return codes;
}

// Removes the rows that an insert run added, outside the timing.
void RemoveInserted(Connection& conn) {
  conn.ExecuteScript("DELETE FROM " + conn.QualifiedName(StorageScope::Global(), "BENCHT") +
                     " WHERE \"code\" LIKE 'N%'");
}

// ------------------------------------------------------------------ the cursor (either engine)

void CursorScan(benchmark::State& state, Connection& conn) {
  TableCursor c(conn, BenchTable());
  c.SetOrder("PRIMARY");
  for (auto _ : state) {
    int64_t sum = 0, n = 0;
    for (c.First(); !c.Eof(); c.Next(), ++n) sum += Touch(c);
    if (n != kRows) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(sum);
  }
}

void CursorSeek(benchmark::State& state, Connection& conn) {
  TableCursor c(conn, BenchTable());
  c.SetOrder("PRIMARY");
  const auto codes = SeekCodes();
  DbValue key;
  for (auto _ : state) {
    int64_t sum = 0;
    for (const auto& code : codes) {
      key = code;
      if (!c.SeekExact({&key, 1})) state.SkipWithError("not found");
      sum += Touch(c);
    }
    benchmark::DoNotOptimize(sum);
  }
}

void CursorRangeMoves(benchmark::State& state, Connection& conn) {
  TableCursor c(conn, BenchTable());
  for (auto _ : state) {
    c.SetOrder("ByGroupName", {int64_t{3}});
    int64_t sum = Touch(c);
    for (int i = 0; i < kMoves; ++i) {
      c.Next();
      sum += Touch(c);
    }
    if (c.Eof()) state.SkipWithError("range too short");
    benchmark::DoNotOptimize(sum);
  }
}

void CursorInsert(benchmark::State& state, Connection& conn) {
  TableCursor c(conn, BenchTable());
  int run = 0;
  for (auto _ : state) {
    ++run;
    Transaction tx(conn);
    for (int i = 0; i < kInserts; ++i) {
      c.Insert();
      c.SetField(kCode, "N" + std::to_string(run * 100000 + i));
      c.SetField(kGrp, int64_t{i % kGroups});
      c.SetField(kName, std::string("Inserted record"));
      c.SetField(kAmount, int64_t{i} * 10000);
      c.SetField(kDay, int64_t{45000 + i % 300});
      c.Post();
    }
    tx.Commit();
    state.PauseTiming();
    RemoveInserted(conn);
    state.ResumeTiming();
  }
}

// ------------------------------------------------------------------ raw SQLite

void ReadRaw(sqlite3_stmt* s, Record& r) {
  r.rowid = sqlite3_column_int64(s, 0);
  r.rowver = sqlite3_column_int64(s, 1);
  r.code.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)), sqlite3_column_bytes(s, 2));
  r.grp = sqlite3_column_int64(s, 3);
  r.name.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 4)), sqlite3_column_bytes(s, 4));
  r.amount = sqlite3_column_int64(s, 5);
  r.day = sqlite3_column_int64(s, 6);
}

int64_t ReadRawRow(sqlite3_stmt* s) {
  static Record r;
  ReadRaw(s, r);
  return Touch(r);
}

void BM_SqliteScanCursor(benchmark::State& state) { CursorScan(state, *SqliteFixture().conn); }
void BM_SqliteScanRaw(benchmark::State& state) {
  RawScan(state, SqliteFixture().raw, "\"bencht\"", kColumns, ReadRawRow);
}

void BM_SqliteSeekCursor(benchmark::State& state) { CursorSeek(state, *SqliteFixture().conn); }
void BM_SqliteSeekRaw(benchmark::State& state) {
  RawSeek(state, SqliteFixture().raw, "\"bencht\"", kColumns, SeekCodes(), ReadRawRow);
}

void BM_SqliteRangeMovesCursor(benchmark::State& state) { CursorRangeMoves(state, *SqliteFixture().conn); }
void BM_SqliteRangeMovesRaw(benchmark::State& state) {
  RawRangeMoves(state, SqliteFixture().raw, "\"bencht\"", kColumns, ReadRawRow);
}

void BM_SqliteInsertCursor(benchmark::State& state) { CursorInsert(state, *SqliteFixture().conn); }
void BM_SqliteInsertRaw(benchmark::State& state) {
  Fixture& f = SqliteFixture();
  RawInsert(state, f.raw, "\"bencht\"", "day", [&] { RemoveInserted(*f.conn); });
}

// ------------------------------------------------------------------ raw libpq

struct PgResult {
  PGresult* r;
  explicit PgResult(PGresult* r) : r(r) {}
  ~PgResult() { PQclear(r); }
};

void PgPrepare(PGconn* c, const char* name, const std::string& sql) {
  PgResult r(PQprepare(c, name, sql.c_str(), 0, nullptr));
  if (PQresultStatus(r.r) != PGRES_COMMAND_OK) throw std::runtime_error(PQerrorMessage(c));
}

void PgExec(PGconn* c, const char* sql) { PgResult r(PQexec(c, sql)); }

int64_t PgInt(const PGresult* r, int row, int col) {
  const char* p = PQgetvalue(r, row, col);
  int64_t v = 0;
  std::from_chars(p, p + PQgetlength(r, row, col), v);
  return v;
}

void ReadPg(const PGresult* res, int row, Record& r) {
  r.rowid = PgInt(res, row, 0);
  r.rowver = PgInt(res, row, 1);
  r.code.assign(PQgetvalue(res, row, 2), PQgetlength(res, row, 2));
  r.grp = PgInt(res, row, 3);
  r.name.assign(PQgetvalue(res, row, 4), PQgetlength(res, row, 4));
  r.amount = PgInt(res, row, 5);
  r.day = PgInt(res, row, 6);
}

template <typename F>
void WithPg(benchmark::State& state, F&& body) {
  Fixture* f = PgFixture();
  if (!f) {
    state.SkipWithError("no PostgreSQL cluster (KELM_PG_STATE)");
    for (auto _ : state) {
    }
    return;
  }
  body(*f);
}

void BM_PgScanCursor(benchmark::State& state) {
  WithPg(state, [&](Fixture& f) { CursorScan(state, *f.conn); });
}
void BM_PgScanRaw(benchmark::State& state) {
  WithPg(state, [&](Fixture& f) {
    PgPrepare(f.pg, "scan", std::string("SELECT ") + kColumns + " FROM global.\"bencht\" ORDER BY \"code\"");
    Record r;
    for (auto _ : state) {
      PgResult res(PQexecPrepared(f.pg, "scan", 0, nullptr, nullptr, nullptr, 0));
      int64_t sum = 0;
      const int n = PQntuples(res.r);
      for (int i = 0; i < n; ++i) {
        ReadPg(res.r, i, r);
        sum += Touch(r);
      }
      if (n != kRows) state.SkipWithError("wrong row count");
      benchmark::DoNotOptimize(sum);
    }
    PgExec(f.pg, "DEALLOCATE scan");
  });
}

void BM_PgSeekCursor(benchmark::State& state) {
  WithPg(state, [&](Fixture& f) { CursorSeek(state, *f.conn); });
}
void BM_PgSeekRaw(benchmark::State& state) {
  WithPg(state, [&](Fixture& f) {
    PgPrepare(f.pg, "seek", std::string("SELECT ") + kColumns + " FROM global.\"bencht\" WHERE \"code\" = $1");
    const auto codes = SeekCodes();
    Record r;
    for (auto _ : state) {
      int64_t sum = 0;
      for (const auto& code : codes) {
        const char* values[] = {code.c_str()};
        PgResult res(PQexecPrepared(f.pg, "seek", 1, values, nullptr, nullptr, 0));
        if (PQntuples(res.r) != 1) state.SkipWithError("not found");
        ReadPg(res.r, 0, r);
        sum += Touch(r);
      }
      benchmark::DoNotOptimize(sum);
    }
    PgExec(f.pg, "DEALLOCATE seek");
  });
}

void BM_PgRangeMovesCursor(benchmark::State& state) {
  WithPg(state, [&](Fixture& f) { CursorRangeMoves(state, *f.conn); });
}
void BM_PgRangeMovesRaw(benchmark::State& state) {
  WithPg(state, [&](Fixture& f) {
    // Only the rows walked are asked for: the baseline never reads more than it uses.
    PgPrepare(f.pg, "moves",
              std::string("SELECT ") + kColumns +
                  " FROM global.\"bencht\" WHERE \"grp\" = $1 ORDER BY \"grp\", \"name\", \"_rowid\" LIMIT $2");
    Record r;
    const std::string limit = std::to_string(kMoves + 1);
    for (auto _ : state) {
      const char* values[] = {"3", limit.c_str()};
      PgResult res(PQexecPrepared(f.pg, "moves", 2, values, nullptr, nullptr, 0));
      int64_t sum = 0;
      const int n = PQntuples(res.r);
      for (int i = 0; i < n; ++i) {
        ReadPg(res.r, i, r);
        sum += Touch(r);
      }
      if (n != kMoves + 1) state.SkipWithError("range too short");
      benchmark::DoNotOptimize(sum);
    }
    PgExec(f.pg, "DEALLOCATE moves");
  });
}

// Raw libpq reading a walk in batches of kRawBatch rows from the last row's
// key, each batch one query that waits for its round trip: what a reader that
// cannot know how far it goes does without reading ahead.
constexpr int kRawBatch = 1000;

template <typename Body>
void PgRawBatches(benchmark::State& state, Fixture& f, const std::string& first, const std::string& after,
                  int want, Body&& readKeys) {
  PgPrepare(f.pg, "first", first);
  PgPrepare(f.pg, "after", after);
  const std::string batch = std::to_string(kRawBatch);
  Record r;
  for (auto _ : state) {
    int64_t sum = 0;
    int n = 0;
    std::vector<std::string> keys;
    for (bool firstBatch = true;; firstBatch = false) {
      std::vector<const char*> values;
      for (const std::string& k : keys) values.push_back(k.c_str());
      values.push_back(batch.c_str());
      PgResult res(firstBatch ? PQexecPrepared(f.pg, "first", 1, values.data() + values.size() - 1, nullptr, nullptr, 0)
                              : PQexecPrepared(f.pg, "after", static_cast<int>(values.size()), values.data(), nullptr,
                                               nullptr, 0));
      const int rows = PQntuples(res.r);
      for (int i = 0; i < rows && n < want; ++i, ++n) {
        ReadPg(res.r, i, r);
        sum += Touch(r);
      }
      if (rows < kRawBatch || n >= want) break;
      keys = readKeys(res.r, rows - 1);
    }
    if (n != want) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(sum);
  }
  PgExec(f.pg, "DEALLOCATE first");
  PgExec(f.pg, "DEALLOCATE after");
}

void BM_PgScanRawBatches(benchmark::State& state) {
  WithPg(state, [&](Fixture& f) {
    const std::string select = std::string("SELECT ") + kColumns + " FROM global.\"bencht\" ";
    PgRawBatches(state, f, select + "ORDER BY \"code\" LIMIT $1",
                 select + "WHERE \"code\" > $1 ORDER BY \"code\" LIMIT $2", kRows,
                 [](const PGresult* res, int row) { return std::vector<std::string>{PQgetvalue(res, row, 2)}; });
  });
}

void BM_PgRangeMovesRawBatches(benchmark::State& state) {
  WithPg(state, [&](Fixture& f) {
    const std::string select = std::string("SELECT ") + kColumns + " FROM global.\"bencht\" WHERE \"grp\" = 3 ";
    const std::string order = " ORDER BY \"grp\", \"name\", \"_rowid\"";
    PgRawBatches(state, f, select + order + " LIMIT $1",
                 select + "AND (\"name\", \"_rowid\") > ($1, $2)" + order + " LIMIT $3", kMoves + 1,
                 [](const PGresult* res, int row) {
                   return std::vector<std::string>{PQgetvalue(res, row, 4), PQgetvalue(res, row, 0)};
                 });
  });
}

void BM_PgInsertCursor(benchmark::State& state) {
  WithPg(state, [&](Fixture& f) { CursorInsert(state, *f.conn); });
}
void BM_PgInsertRaw(benchmark::State& state) {
  WithPg(state, [&](Fixture& f) {
    PgPrepare(f.pg, "ins",
              "INSERT INTO global.\"bencht\" (\"code\", \"grp\", \"name\", \"amount\", \"day\", \"_rowver\") "
              "VALUES ($1, $2, $3, $4, $5, 1)");
    int run = 0;
    for (auto _ : state) {
      ++run;
      PgExec(f.pg, "BEGIN");
      for (int i = 0; i < kInserts; ++i) {
        const std::string code = "N" + std::to_string(run * 100000 + i);
        const std::string grp = std::to_string(i % kGroups);
        const std::string amount = std::to_string(int64_t{i} * 10000);
        const std::string day = std::to_string(45000 + i % 300);
        const char* values[] = {code.c_str(), grp.c_str(), "Inserted record", amount.c_str(), day.c_str()};
        PgResult res(PQexecPrepared(f.pg, "ins", 5, values, nullptr, nullptr, 0));
        if (PQresultStatus(res.r) != PGRES_COMMAND_OK) state.SkipWithError(PQerrorMessage(f.pg));
      }
      PgExec(f.pg, "COMMIT");
      state.PauseTiming();
      RemoveInserted(*f.conn);
      state.ResumeTiming();
    }
    PgExec(f.pg, "DEALLOCATE ins");
  });
}

double Fastest(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
#define KELM_BENCH(name) \
  BENCHMARK(name)->Unit(benchmark::kMillisecond)->MinTime(0.3)->ComputeStatistics("min", Fastest)
KELM_BENCH(BM_SqliteScanCursor);
KELM_BENCH(BM_SqliteScanRaw);
KELM_BENCH(BM_SqliteSeekCursor);
KELM_BENCH(BM_SqliteSeekRaw);
KELM_BENCH(BM_SqliteRangeMovesCursor);
KELM_BENCH(BM_SqliteRangeMovesRaw);
KELM_BENCH(BM_SqliteInsertCursor);
KELM_BENCH(BM_SqliteInsertRaw);
KELM_BENCH(BM_PgScanCursor);
KELM_BENCH(BM_PgScanRaw);
KELM_BENCH(BM_PgSeekCursor);
KELM_BENCH(BM_PgSeekRaw);
KELM_BENCH(BM_PgRangeMovesCursor);
KELM_BENCH(BM_PgRangeMovesRaw);
KELM_BENCH(BM_PgScanRawBatches);
KELM_BENCH(BM_PgRangeMovesRawBatches);
KELM_BENCH(BM_PgInsertCursor);
KELM_BENCH(BM_PgInsertRaw);

// Shows the runs as usual and keeps each one's time for the ratios: the
// fastest of the repetitions when there are several (the least disturbed by
// the machine's other work).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string& name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min")
        fastest_[name] = run.GetAdjustedRealTime();
      else if (run.run_type == Run::RT_Iteration)
        singles_[name] = run.GetAdjustedRealTime();
    }
  }
  void PrintRatio(const std::string& what, const std::string& ours, const std::string& baseline, double goal) const {
    const double o = Time(ours), b = Time(baseline);
    if (o <= 0 || b <= 0) return;
    const double ratio = o / b;
    std::printf("%-36s %.2fx the raw time (goal %.1fx)%s\n", what.c_str(), ratio, goal,
                ratio <= goal ? "" : "  <-- over");
  }
  // A comparison without a goal, for the record.
  void PrintFigure(const std::string& what, const std::string& ours, const std::string& baseline) const {
    const double o = Time(ours), b = Time(baseline);
    if (o <= 0 || b <= 0) return;
    std::printf("%-36s %.2fx (%.1f ms against %.1f ms)\n", what.c_str(), o / b, o, b);
  }

 private:
  double Time(const std::string& name) const {
    if (auto m = fastest_.find(name); m != fastest_.end()) return m->second;
    if (auto s = singles_.find(name); s != singles_.end()) return s->second;
    return 0;
  }
  std::map<std::string, double> fastest_, singles_;
};

}  // namespace

int main(int argc, char** argv) {
  // The machine's load varies: by default each benchmark runs nine times,
  // interleaved with the others, and the ratios compare the fastest runs.
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=9", interleave = "--benchmark_enable_random_interleaving=true",
              aggregates = "--benchmark_report_aggregates_only=true";
  bool chosen = false;
  for (int i = 1; i < argc; ++i) chosen = chosen || std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0;
  if (!chosen) {
    args.push_back(repetitions.data());
    args.push_back(interleave.data());
    args.push_back(aggregates.data());
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  struct Ratio {
    const char* what;
    const char* name;
    double goal;
  } ratios[] = {{"scan in index order", "Scan", 1.3},
                {"random exact seeks", "Seek", 1.5},
                {"next-moves in a range", "RangeMoves", 1.3},
                {"inserts in a transaction", "Insert", 1.3}};
  // Figures first; the goal lines end the output.
  const std::string delay = std::to_string(DelayMicroseconds()) + " us per round trip";
  std::printf("PostgreSQL through the relay: %s\n", delay.c_str());
  reporter.PrintFigure("Pg: scan against raw batches", "BM_PgScanCursor", "BM_PgScanRawBatches");
  reporter.PrintFigure("Pg: range moves against raw batches", "BM_PgRangeMovesCursor", "BM_PgRangeMovesRawBatches");
  reporter.PrintFigure("Pg: raw batches against one raw query", "BM_PgScanRawBatches", "BM_PgScanRaw");
  for (const char* engine : {"Sqlite", "Pg"})
    for (const auto& r : ratios) {
      const std::string base = std::string("BM_") + engine + r.name;
      reporter.PrintRatio(std::string(engine) + ": " + r.what, base + "Cursor", base + "Raw", r.goal);
    }
  DropFixtures();
  benchmark::Shutdown();
  return 0;
}
