#pragma once
// The raw-SQLite baseline of the storage benchmarks: the same scan, seeks,
// range moves and inserts that the cursor and the table framework are timed
// on, written straight against SQLite's C API. Each benchmark gives its own
// table, columns and row reader (a template argument, so the baseline pays
// for no indirect call per row).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelm::bench {

inline constexpr int kRows = 100'000;
inline constexpr int kGroups = 5;  // 20,000 rows per group of the secondary index
inline constexpr int kSeeks = 10'000;
inline constexpr int kMoves = 10'000;
inline constexpr int kInserts = 10'000;

struct RawStatement {
  sqlite3_stmt* s = nullptr;
  RawStatement(sqlite3* db, const std::string& sql) {
    if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db));
  }
  ~RawStatement() { sqlite3_finalize(s); }
  RawStatement(const RawStatement&) = delete;
  RawStatement& operator=(const RawStatement&) = delete;
};

// `readRow(stmt)` reads the current row and gives a number that depends on it.
template <class ReadRow>
void RawScan(benchmark::State& state, sqlite3* db, const std::string& table, const std::string& columns,
             ReadRow readRow) {
  RawStatement q(db, "SELECT " + columns + " FROM " + table + " ORDER BY \"code\"");
  for (auto _ : state) {
    int64_t sum = 0, n = 0;
    while (sqlite3_step(q.s) == SQLITE_ROW) {
      sum += readRow(q.s);
      ++n;
    }
    sqlite3_reset(q.s);
    if (n != kRows) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(sum);
  }
}

template <class ReadRow>
void RawSeek(benchmark::State& state, sqlite3* db, const std::string& table, const std::string& columns,
             const std::vector<std::string>& codes, ReadRow readRow) {
  RawStatement q(db, "SELECT " + columns + " FROM " + table + " WHERE \"code\" = ?");
  for (auto _ : state) {
    int64_t sum = 0;
    for (const auto& code : codes) {
      sqlite3_bind_text(q.s, 1, code.data(), static_cast<int>(code.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(q.s) != SQLITE_ROW) state.SkipWithError("not found");
      sum += readRow(q.s);
      sqlite3_reset(q.s);
    }
    benchmark::DoNotOptimize(sum);
  }
}

// kMoves next-moves through group 3 of the secondary index (group, name).
template <class ReadRow>
void RawRangeMoves(benchmark::State& state, sqlite3* db, const std::string& table, const std::string& columns,
                   ReadRow readRow) {
  RawStatement q(db, "SELECT " + columns + " FROM " + table +
                         " WHERE \"grp\" = ? ORDER BY \"grp\", \"name\", \"_rowid\"");
  for (auto _ : state) {
    int64_t sum = 0;
    sqlite3_bind_int64(q.s, 1, 3);
    for (int i = 0; i <= kMoves; ++i) {
      if (sqlite3_step(q.s) != SQLITE_ROW) state.SkipWithError("range too short");
      sum += readRow(q.s);
    }
    sqlite3_reset(q.s);
    benchmark::DoNotOptimize(sum);
  }
}

// kInserts rows in one transaction; `removeInserted()` runs untimed after each.
template <class RemoveInserted>
void RawInsert(benchmark::State& state, sqlite3* db, const std::string& table, const std::string& dateColumn,
               RemoveInserted removeInserted) {
  RawStatement q(db, "INSERT INTO " + table + " (\"code\", \"grp\", \"name\", \"amount\", \"" + dateColumn +
                         "\", \"_rowver\") VALUES (?, ?, ?, ?, ?, 1)");
  int run = 0;
  for (auto _ : state) {
    ++run;
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int i = 0; i < kInserts; ++i) {
      const std::string code = "N" + std::to_string(run * 100000 + i);
      sqlite3_bind_text(q.s, 1, code.data(), static_cast<int>(code.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int64(q.s, 2, i % kGroups);
      sqlite3_bind_text(q.s, 3, "Inserted record", -1, SQLITE_TRANSIENT);
      sqlite3_bind_int64(q.s, 4, int64_t{i} * 10000);
      sqlite3_bind_int64(q.s, 5, 45000 + i % 300);
      if (sqlite3_step(q.s) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
      benchmark::DoNotOptimize(sqlite3_last_insert_rowid(db));
      sqlite3_reset(q.s);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    state.PauseTiming();
    removeInserted();
    state.ResumeTiming();
  }
}

}  // namespace kelm::bench
