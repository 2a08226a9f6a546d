// The find-by-name search against its own statement run raw: 100,000 codes
// and names, two-word searches read in chunks as the dialog reads them
// (each chunk a statement that continues after the last row) with every row
// handed to the dialog's model, against the whole bound statement prepared,
// bound and stepped to its end on the same connection. Embedded engine
// always; the server too when KELM_PG_STATE names a running cluster
// (scripts/pg-cluster). Prints the ratios at the end.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "data/engine/connection.h"
#include "data/engine/statement.h"
#include "data/global_table.h"
#include "data/table_system.h"
#include "scratch_engines.h"
#include "ui/editors/find_by_name_form.h"
#include "ui/editors/find_by_name_model.h"
#include "ui/editors/find_by_name_query.h"

namespace {

using namespace kelm;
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

void Run(bench::BenchEngine& engine) {
  TableSystem& system = engine.system;
  auto created = TpCustomTable::Create<TTblFindBench>(system);
  TTblFindBench& table = *created;
  table.Open();
  std::mt19937 names(1);
  bench::FillTable(system.Connection(), table.SQLTableName(), {"code", "name"}, kRows,
                   [&](db::Statement& insert, int row) {
                     insert.BindText(1, "C" + std::to_string(1000000 + row));
                     insert.BindText(2, bench::RandomWord(names, 5) + " " + bench::RandomWord(names, 5) + " " +
                                            bench::RandomWord(names, 4));
                   });
  table.Refresh();
  // Two words each: one letter pair in the names and a digit pair in the codes.
  std::mt19937 rng(7);
  std::vector<std::vector<std::string>> searches;
  for (int i = 0; i < 20; ++i) searches.push_back({bench::RandomWord(rng, 2), std::to_string(10 + rng() % 90)});

  int64_t foundRows = 0, rawRows = 0;
  const double finder = bench::Best(3, [&] {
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
  const double raw = bench::Best(3, [&] {
    rawRows = 0;
    for (const auto& words : searches) {
      TFindByNameQuery query(table, "CODE", "NAME", words);
      auto statement = system.Connection().Prepare(query.WholeStatement());
      int index = 1;
      for (const db::DbValue& value : query.Parameters()) statement->Bind(index++, value);
      while (statement->Step()) {
        (void)statement->Text(0), (void)statement->Text(1);
        ++rawRows;
      }
    }
  });
  std::printf("== %s\n", engine.name.c_str());
  std::printf("%-44s %.3f s finder, %.3f s raw (%lld and %lld rows)\n", "20 two-word searches", finder, raw,
              static_cast<long long>(foundRows), static_cast<long long>(rawRows));
  bench::GoalLine("two-word find-by-name against raw statement", finder / raw, 1.3);
}

}  // namespace

int main() {
  bench::OnEachEngine("find-bench", {&TTblFindBench::StaticClass()}, Run);
  return 0;
}
