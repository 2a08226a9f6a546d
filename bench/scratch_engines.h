#pragma once
// What the data benchmarks share: the services their table systems run
// with, a bench table filled in one transaction, the best of a few timed
// runs, the goal line each benchmark ends with, and the engines a benchmark
// runs on: the embedded engine in a scratch folder always, the server in a
// scratch database when KELM_PG_STATE names a running cluster
// (scripts/pg-cluster). Every engine gets a table system of its own with the
// bench's table classes registered, on a connection that notes the
// statements run that count a table's records.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_services.h"

namespace kelm {
class TableSystem;
class TpTableClass;
namespace db {
class Connection;
class Statement;
}  // namespace db
}  // namespace kelm

namespace bench {

class BenchServices : public kelm::DataServices {
 public:
  bool NewVersionUpgrade() const override { return true; }
};

// `length` random capital letters.
std::string RandomWord(std::mt19937& rng, int length);

// Inserts `rows` records into the table, one prepared insert in one
// transaction: `bind` binds the row's values to the columns in their order
// (1 for the first); the row version is set. The planner's figures follow.
void FillTable(kelm::db::Connection& connection, const std::string& sqlTableName,
               const std::vector<std::string>& columns, int rows,
               const std::function<void(kelm::db::Statement& insert, int row)>& bind);

// The shortest of `runs` runs of `work`, in seconds: on a shared machine the
// least disturbed.
double Best(int runs, const std::function<void()>& work);

// "<what> <ratio>x (goal <goal>x)", marked "<-- over" when the goal is missed.
void GoalLine(std::string_view what, double ratio, double goal, int width = 44);

struct BenchEngine {
  std::string name;  // "embedded (SQLite)" or "server (PostgreSQL)"
  kelm::TableSystem& system;
  // Runs so far of statements that count records ("SELECT COUNT").
  const int64_t& countRuns;
};

// Runs `run` once per engine (the embedded one, then the server when a
// cluster is named), on a fresh table system with `tables` registered;
// `scratch` names the scratch folder and database.
void OnEachEngine(std::string_view scratch, const std::vector<const kelm::TpTableClass*>& tables,
                  const std::function<void(BenchEngine& engine)>& run);

}  // namespace bench
