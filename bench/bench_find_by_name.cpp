// The find-by-name search against its own statement run raw: 100,000 codes
// and names, two-word searches read in chunks as the dialog reads them
// (each chunk a statement that continues after the last row) with every row
// handed to the dialog's model, against the whole bound statement prepared,
// bound and stepped to its end on the same connection. Embedded engine
// always; the server too when KELM_PG_STATE names a running cluster
// (scripts/pg-cluster). Prints the ratios at the end.
#include <unistd.h>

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
#include "data/global_table.h"
#include "data/table_system.h"
#include "test_postgres.h"
#include "ui/editors/find_by_name_form.h"
#include "ui/editors/find_by_name_model.h"
#include "ui/editors/find_by_name_query.h"

namespace {

using namespace kelm;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 100'000;

class TTblFindBench : public TpGlobalTable {
  KELM_TABLE_CLASS(TTblFindBench, TpGlobalTable)

 public:
  enum : int { CODE, NAME };

 protected:
  TTblFindBench() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "BENCHF";
    props.Description = "find benchmark records";
    props.ObjNameSingular = "record";
    props.ObjNamePlural = "records";
    props.Persistence = TblPrsUserData;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == CODE) DefFldString("CODE", 10);
    if (fieldNo == NAME) DefFldString("NAME", 40, {frMainDescription});
  }
};

class BenchServices : public DataServices {
 public:
  bool NewVersionUpgrade() const override { return true; }
};

std::string RandomWord(std::mt19937& rng, int length) {
  std::string w;
  for (int i = 0; i < length; ++i) w += static_cast<char>('A' + rng() % 26);
  return w;
}

void Fill(db::Connection& conn, const std::string& sqlName) {
  std::mt19937 rng(1);
  db::Transaction tx(conn);
  auto insert = conn.Prepare("INSERT INTO " + sqlName + " (\"code\", \"name\", \"_rowver\") VALUES (?, ?, 1)");
  for (int i = 0; i < kRows; ++i) {
    insert->BindText(1, "C" + std::to_string(1000000 + i));
    insert->BindText(2, RandomWord(rng, 5) + " " + RandomWord(rng, 5) + " " + RandomWord(rng, 4));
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
  std::printf("%-44s %.2fx (goal %.1fx)%s\n", what, ratio, goal, ratio <= goal ? "" : "  <-- over");
}

struct Engine {
  std::string name;
  std::unique_ptr<TableSystem> system;
  std::unique_ptr<TableSystem::CurrentGuard> current;
  std::unique_ptr<TTblFindBench> table;
};

void Run(Engine& e) {
  TTblFindBench& table = *e.table;
  // Two words each: one letter pair in the names and a digit pair in the codes.
  std::mt19937 rng(7);
  std::vector<std::vector<std::string>> searches;
  for (int i = 0; i < 20; ++i) searches.push_back({RandomWord(rng, 2), std::to_string(10 + rng() % 90)});

  int64_t foundRows = 0, rawRows = 0;
  const double finder = Best(3, [&] {
    foundRows = 0;
    for (const auto& words : searches) {
      TFindByNameModel model;
      model.SetSearchText(words[0] + " " + words[1]);
      model.StartSearch();
      TFindByNameQuery query(table, "CODE", "NAME", model.Words());
      std::vector<TFoundRow> chunk;
      while (model.State() == ssSearching) {
        chunk.clear();
        query.ReadChunk(TFindByNameForm::chunkRows, chunk);
        for (TFoundRow& row : chunk)
          if (!model.AddRow(std::move(row))) break;
        if (query.AtEnd() || model.LimitReached()) break;
      }
      model.FinishSearch();
      foundRows += model.Found();
    }
  });
  const double raw = Best(3, [&] {
    rawRows = 0;
    for (const auto& words : searches) {
      TFindByNameQuery query(table, "CODE", "NAME", words);
      auto statement = e.system->Connection().Prepare(query.WholeStatement());
      int index = 1;
      for (const db::DbValue& value : query.Parameters()) statement->Bind(index++, value);
      while (statement->Step()) {
        (void)statement->Text(0), (void)statement->Text(1);
        ++rawRows;
      }
    }
  });
  std::printf("== %s\n", e.name.c_str());
  std::printf("%-44s %.3f s finder, %.3f s raw (%lld and %lld rows)\n", "20 two-word searches", finder, raw,
              static_cast<long long>(foundRows), static_cast<long long>(rawRows));
  Line("two-word find-by-name against raw statement", finder / raw, 1.3);
}

void Prepare(Engine& e, std::unique_ptr<db::Connection> connection, BenchServices& services) {
  e.system = std::make_unique<TableSystem>(std::move(connection), services);
  e.current = std::make_unique<TableSystem::CurrentGuard>(*e.system);
  e.system->RegisterTableClass(TTblFindBench::StaticClass());
  e.system->ResolveFieldsDependence();
  e.table = TpCustomTable::Create<TTblFindBench>(*e.system);
  e.table->Open();
  Fill(e.system->Connection(), e.table->SQLTableName());
  e.table->Refresh();
}

}  // namespace

int main() {
  BenchServices services;
  {
    char tmpl[] = "/tmp/kelm-find-bench-XXXXXX";
    if (!mkdtemp(tmpl)) throw std::runtime_error("cannot create a temporary folder");
    const std::filesystem::path dir = tmpl;
    db::EmbeddedSettings s;
    s.dataRoot = dir;
    s.synchronousFull = true;
    Engine e{"embedded (SQLite)", {}, {}, {}};
    Prepare(e, db::OpenEmbedded(s), services);
    Run(e);
    e.table.reset();
    e.current.reset();
    e.system.reset();
    std::filesystem::remove_all(dir);
  }
  if (auto conninfo = bench::PgConninfo()) {
    const std::string database = "kelm_find_bench_" + std::to_string(getpid());
    bench::PgAdmin(*conninfo, "CREATE DATABASE " + database);
    {
      Engine e{"server (PostgreSQL)", {}, {}, {}};
      Prepare(e, db::OpenServer(*conninfo + " dbname=" + database), services);
      Run(e);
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
