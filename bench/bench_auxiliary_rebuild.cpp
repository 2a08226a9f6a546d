// The clearings and passes of the accounting rebuild over the auxiliary
// accounts against set-based SQL leaving the same sums, on the same
// connection: 10,000 auxiliaries (9,000 terminal accounts under 900
// fathers under 100 roots, grouped on 5 chart accounts), each terminal
// account with a row in 3 currencies holding openings and transactions.
// Each run starts from the state a rebuild finds (stale account totals, the
// fathers' rows of the last run, stale grouping ledgers); the clearings are
// timed, the transactions the journal would post again are put back
// untimed, then the passes are timed. Prints the time ratio (table
// operations / set-based SQL) at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "accounting_bench_setup.h"
#include "data/engine/connection.h"
#include "data/engine/open_database.h"
#include "data/engine/sql_dialect.h"
#include "data/query.h"
#include "data/table_system.h"
#include "scratch_engines.h"

namespace {

using namespace kelm;

constexpr int kTerminals = 9'000;
constexpr int kGroupingAccounts = 5;
const std::array<std::string, 3> kCurrencies{"USD", "EUR", "LBP"};

std::string Q(const char* name) { return db::QuoteIdentifier(name); }
std::string GroupingCode(int i) { return std::to_string(50000 + i % kGroupingAccounts); }
// Terminal account i sits under father i / 10, itself under root i / 90.
std::string RootCode(int i) { return "R" + std::to_string(100 + i / 90); }
std::string FatherCode(int i) { return RootCode(i) + ".F" + std::to_string(i / 10 % 9); }
std::string AuxCode(int i) { return FatherCode(i) + ".T" + std::to_string(i % 10); }

constexpr std::array<const char*, 12> kRowTotals{"OPDBCUR", "OPCRCUR", "OPDBUSD", "OPCRUSD", "OPDBLBP", "OPCRLBP",
                                                 "TXDBCUR", "TXCRCUR", "TXDBUSD", "TXCRUSD", "TXDBLBP", "TXCRLBP"};
constexpr std::array<const char*, 8> kAccountTotals{"OPDBUSD", "OPCRUSD", "OPDBLBP", "OPCRLBP",
                                                    "TXDBUSD", "TXCRUSD", "TXDBLBP", "TXCRLBP"};

std::string List(const std::string& prefix, const char* tail = "") {
  std::string text;
  for (const char* name : kRowTotals) text += (text.empty() ? "" : ", ") + prefix + Q(name) + tail;
  return text;
}

// The rows of the terminal accounts: an opening on one side (terminal rows
// are netted) and transactions on both, in raw ten-thousandths.
struct RowValues {
  std::string code, currency;
  std::array<int64_t, 12> totals;
};

std::vector<RowValues> MakeRows() {
  std::mt19937 rng(21);
  std::vector<RowValues> rows;
  for (int i = 0; i < kTerminals; ++i)
    for (const std::string& currency : kCurrencies) {
      auto amount = [&] { return static_cast<int64_t>(1 + rng() % 100000) * 100; };
      RowValues r{AuxCode(i), currency, {}};
      const bool debit = rng() % 2;
      for (int k = 0; k < 3; ++k) r.totals[static_cast<size_t>(2 * k + (debit ? 0 : 1))] = amount();
      for (size_t k = 6; k < 12; ++k) r.totals[k] = amount();
      rows.push_back(std::move(r));
    }
  return rows;
}

struct Scratch {
  std::filesystem::path dir;
  ::bench::BenchServices services;
  ::bench::BenchCurrencies currencies;
  std::unique_ptr<::bench::BenchCompany> company;
  std::unique_ptr<TableSystem> system;
  std::unique_ptr<TableSystem::CurrentGuard> current;
  std::unique_ptr<TTblChartAct> chart;
  std::unique_ptr<TTblChartCur> ledgers;
  std::unique_ptr<TTblAuxilAct> aux;
  std::unique_ptr<TTblAuxilCur> rows;
  const std::vector<RowValues> values = MakeRows();

  Scratch() {
    char tmpl[] = "/tmp/kelm-bench-aux-rebuild-XXXXXX";
    if (!mkdtemp(tmpl)) throw std::runtime_error("cannot create a temporary folder");
    dir = tmpl;
    db::EmbeddedSettings settings;
    settings.dataRoot = dir;
    company = std::make_unique<::bench::BenchCompany>(dir / "B1");
    system = std::make_unique<TableSystem>(db::OpenEmbedded(settings), services);
    current = std::make_unique<TableSystem::CurrentGuard>(*system);
    system->SetInstallationOptions(TUserOptionSet{HasAccounting});
    system->AddCompany(*company);
    system->SetCurrentCompany(company.get());
    for (const TpTableClass* c : ::bench::AccountingBenchClasses()) system->RegisterTableClass(*c);
    system->ResolveFieldsDependence();
    InstallCurrencySetting(&currencies);
    ::bench::AddBenchCurrencies(*system, kCurrencies);
    chart = TpCustomTable::CreateCompany<TTblChartAct>(*system, *company);
    ledgers = TpCustomTable::CreateCompany<TTblChartCur>(*system, *company);
    aux = TpCustomTable::CreateCompany<TTblAuxilAct>(*system, *company);
    rows = TpCustomTable::CreateCompany<TTblAuxilCur>(*system, *company);
    db::Transaction fill(system->Connection());
    for (int i = 0; i < kGroupingAccounts; ++i) {
      chart->Insert();
      chart->FldWrString(TTblChartAct::CODE, GroupingCode(i));
      chart->SetActName("grouping " + GroupingCode(i));
      chart->Post();
    }
    auto put = [&](const std::string& code, const std::string& father, const std::string& grouping) {
      aux->Insert();
      aux->FldWrString(TTblAuxilAct::CODE, code);
      aux->FldWrString(TTblAuxilAct::TREEFATHER, father);
      aux->SetActName("client " + code);
      aux->FldWrString(TTblAuxilAct::CHARTACT, grouping);
      aux->Post();
    };
    for (int i = 0; i < kTerminals; ++i) {
      if (i % 90 == 0) put(RootCode(i), "", GroupingCode(i));
      if (i % 10 == 0) put(FatherCode(i), RootCode(i), GroupingCode(i));
      put(AuxCode(i), FatherCode(i), GroupingCode(i));
    }
    fill.Commit();
  }
  ~Scratch() {
    rows.reset();
    aux.reset();
    ledgers.reset();
    chart.reset();
    current.reset();
    system.reset();
    InstallCurrencySetting(nullptr);
    std::filesystem::remove_all(dir);
  }

  void Run(const std::string& sql, std::vector<db::DbValue> params = {}) {
    TpQuery query(*system, "Bench");
    query.Add(sql);
    query.SetParams(std::move(params));
    query.ExecSQL();
  }
  void RefreshAll() {
    chart->Refresh();
    ledgers->Refresh();
    aux->Refresh();
    rows->Refresh();
  }
  // What a rebuild finds: the terminal rows as the journal left them, the
  // fathers' rows of the last run, stale account totals and grouping ledgers.
  void Prepare() {
    db::Transaction work(system->Connection());
    Run("DELETE FROM " + rows->SQLTableName());
    Run("DELETE FROM " + ledgers->SQLTableName());
    TpQuery insert(*system, "BenchFill");
    std::string marks;
    for (size_t k = 0; k < kRowTotals.size(); ++k) marks += ", ?";
    insert.Add("INSERT INTO " + rows->SQLTableName() + " (" + Q("CODE") + ", " + Q("CURRENCY") + ", " + List("") +
               ", " + Q("UNPAIDINVAMNTINCUR") + ", " + Q("UNPAIDPCHAMNTINCUR") + ", " + Q("_rowver") +
               ") VALUES (?, ?" + marks + ", 0, 0, 1)");
    auto add = [&](const std::string& code, const std::string& currency, const std::array<int64_t, 12>& totals) {
      std::vector<db::DbValue> params{code, currency};
      for (int64_t t : totals) params.emplace_back(t);
      insert.SetParams(std::move(params));
      insert.ExecSQL();
    };
    for (const RowValues& r : values) add(r.code, r.currency, r.totals);
    std::array<int64_t, 12> stale;
    stale.fill(7'0000);
    for (int i = 0; i < kTerminals; i += 10)
      for (const std::string& currency : kCurrencies) add(FatherCode(i), currency, stale);
    std::string accountSets;
    for (const char* name : kAccountTotals) accountSets += (accountSets.empty() ? "" : ", ") + Q(name) + " = 30000";
    Run("UPDATE " + aux->SQLTableName() + " SET " + accountSets);
    work.Commit();
    RefreshAll();
  }
  // The transactions the journal posts again between the clearings and the passes.
  void PutTransactionsBack() {
    db::Transaction work(system->Connection());
    TpQuery update(*system, "BenchRepost");
    std::string sets;
    for (size_t k = 6; k < 12; ++k) sets += (sets.empty() ? "" : ", ") + Q(kRowTotals[k]) + " = ?";
    update.Add("UPDATE " + rows->SQLTableName() + " SET " + sets + " WHERE " + Q("CODE") + " = ? AND " +
               Q("CURRENCY") + " = ?");
    for (const RowValues& r : values) {
      std::vector<db::DbValue> params;
      for (size_t k = 6; k < 12; ++k) params.emplace_back(r.totals[k]);
      params.emplace_back(r.code);
      params.emplace_back(r.currency);
      update.SetParams(std::move(params));
      update.ExecSQL();
    }
    work.Commit();
    RefreshAll();
  }
  // A fingerprint of every total of the three tables.
  std::string Totals() {
    std::string out;
    auto sums = [&](const std::string& table, const std::string& columns) {
      TpQuery q(*system, "BenchTotals");
      q.Add("SELECT COUNT(*), " + columns + " FROM " + table);
      q.Open();
      for (int c = 0; c < q.FieldCount(); ++c) out += std::to_string(q.AsInteger(c)) + " ";
      out += "| ";
    };
    std::string rowSums, accountSums;
    for (const char* name : kRowTotals) rowSums += (rowSums.empty() ? "" : ", ") + ("SUM(" + Q(name) + ")");
    for (const char* name : kAccountTotals)
      accountSums += (accountSums.empty() ? "" : ", ") + ("SUM(" + Q(name) + ")");
    sums(rows->SQLTableName(), rowSums + ", SUM(" + Q("UNPAIDINVAMNTINCUR") + ")");
    sums(ledgers->SQLTableName(), rowSums);
    sums(aux->SQLTableName(), accountSums + ", SUM(" + Q("DCHUSDOK") + ")");
    return out;
  }
};

void ClearThroughTables(Scratch& s) {
  db::Transaction work(s.system->Connection());
  s.aux->ZeroingBalances({});
  s.rows->ClearCurrentBalances();
  work.Commit();
}

void PassesThroughTables(Scratch& s) {
  db::Transaction work(s.system->Connection());
  s.aux->RebuildGroupingAccountsOpeningBalances({});
  s.aux->RebuildConsolidatedTerminalAccounts({});
  s.aux->RebuildFatherAccountsFirstPass({});
  s.rows->RebuildFatherAccountsSecondPass({});
  work.Commit();
}

void ClearSetBased(Scratch& s) {
  db::Transaction work(s.system->Connection());
  std::string accountZeros;
  for (const char* name : kAccountTotals) accountZeros += Q(name) + " = 0, ";
  s.Run("UPDATE " + s.aux->SQLTableName() + " SET " + accountZeros + Q("DCHUSDOK") + " = 1, " + Q("DCHLBPOK") +
        " = 1, " + Q("_rowver") + " = " + Q("_rowver") + " + 1");
  const std::string rows = s.rows->SQLTableName(), aux = s.aux->SQLTableName();
  s.Run("DELETE FROM " + rows + " WHERE " + Q("CODE") + " NOT IN (SELECT " + Q("CODE") + " FROM " + aux + ")");
  s.Run("DELETE FROM " + rows + " WHERE " + Q("CODE") + " IN (SELECT " + Q("CODE") + " FROM " + aux + " WHERE " +
        Q("TREEHASCHILD") + " = 1)");
  std::string noOpening, txZeros;
  for (size_t k = 0; k < 6; ++k) noOpening += (noOpening.empty() ? "" : " AND ") + Q(kRowTotals[k]) + " = 0";
  for (size_t k = 6; k < 12; ++k) txZeros += Q(kRowTotals[k]) + " = 0, ";
  s.Run("DELETE FROM " + rows + " WHERE " + noOpening);
  s.Run("UPDATE " + rows + " SET " + txZeros + Q("_rowver") + " = " + Q("_rowver") + " + 1");
  work.Commit();
  s.RefreshAll();
}

void PassesSetBased(Scratch& s) {
  db::Transaction work(s.system->Connection());
  const std::string rows = s.rows->SQLTableName(), aux = s.aux->SQLTableName();
  const std::string ledgers = s.ledgers->SQLTableName(), chart = s.chart->SQLTableName();
  std::string sums;
  for (const char* name : kRowTotals) sums += ", SUM(r." + Q(name) + ")";
  const std::string grouped = "a." + Q("TREEHASCHILD") + " = 0 AND a." + Q("CHARTACT") + " IN (SELECT " + Q("CODE") +
                              " FROM " + chart + ")";
  // Grouping ledgers: replaced by their auxiliaries' sums.
  s.Run("DELETE FROM " + ledgers + " WHERE " + Q("CODE") + " IN (SELECT a." + Q("CHARTACT") + " FROM " + aux +
        " a WHERE " + grouped + ")");
  s.Run("INSERT INTO " + ledgers + " (" + Q("CODE") + ", " + Q("CURRENCY") + ", " + List("") + ", " + Q("_rowver") +
        ") SELECT a." + Q("CHARTACT") + ", r." + Q("CURRENCY") + sums + ", 1 FROM " + rows + " r JOIN " + aux +
        " a ON a." + Q("CODE") + " = r." + Q("CODE") + " WHERE " + grouped + " GROUP BY a." + Q("CHARTACT") +
        ", r." + Q("CURRENCY"));
  // Terminal accounts: openings netted, transactions summed.
  auto net = [&](const char* debit, const char* credit, bool debitSide) {
    const std::string d = "s." + Q(debit), c = "s." + Q(credit);
    return debitSide ? "CASE WHEN " + d + " > " + c + " THEN " + d + " - " + c + " ELSE 0 END"
                     : "CASE WHEN " + c + " >= " + d + " THEN " + c + " - " + d + " ELSE 0 END";
  };
  std::string rowSums;
  for (const char* name : kAccountTotals) rowSums += ", SUM(" + Q(name) + ") AS " + Q(name);
  std::string consolidated = Q("OPDBUSD") + " = " + net("OPDBUSD", "OPCRUSD", true) + ", " + Q("OPCRUSD") + " = " +
                             net("OPDBUSD", "OPCRUSD", false) + ", " + Q("OPDBLBP") + " = " +
                             net("OPDBLBP", "OPCRLBP", true) + ", " + Q("OPCRLBP") + " = " +
                             net("OPDBLBP", "OPCRLBP", false);
  for (size_t k = 4; k < 8; ++k) consolidated += ", " + Q(kAccountTotals[k]) + " = s." + Q(kAccountTotals[k]);
  s.Run("UPDATE " + aux + " SET " + consolidated + ", " + Q("_rowver") + " = " + Q("_rowver") + " + 1 FROM (SELECT " +
        Q("CODE") + rowSums + " FROM " + rows + " GROUP BY " + Q("CODE") + ") s WHERE " + aux + "." + Q("CODE") +
        " = s." + Q("CODE"));
  // Fathers, a level at a time from the terminal accounts up.
  for (const std::string& children : {"c." + Q("TREEHASCHILD") + " = 0",
                                     "c." + Q("TREEHASCHILD") + " = 1 AND c." + Q("TREEFATHER") + " <> ''"}) {
    std::string childSums, added;
    for (const char* name : kAccountTotals) {
      childSums += ", SUM(c." + Q(name) + ") AS " + Q(name);
      added += Q(name) + " = " + aux + "." + Q(name) + " + s." + Q(name) + ", ";
    }
    s.Run("UPDATE " + aux + " SET " + added + Q("_rowver") + " = " + Q("_rowver") + " + 1 FROM (SELECT c." +
          Q("TREEFATHER") + " AS f" + childSums + " FROM " + aux + " c WHERE " + children + " GROUP BY c." +
          Q("TREEFATHER") + ") s WHERE " + aux + "." + Q("CODE") + " = s.f");
    std::string rowChildSums;
    for (const char* name : kRowTotals) rowChildSums += ", SUM(r." + Q(name) + ")";
    s.Run("INSERT INTO " + rows + " (" + Q("CODE") + ", " + Q("CURRENCY") + ", " + List("") + ", " +
          Q("UNPAIDINVAMNTINCUR") + ", " + Q("UNPAIDPCHAMNTINCUR") + ", " + Q("_rowver") + ") SELECT c." +
          Q("TREEFATHER") + ", r." + Q("CURRENCY") + rowChildSums + ", 0, 0, 1 FROM " + rows + " r JOIN " + aux +
          " c ON c." + Q("CODE") + " = r." + Q("CODE") + " WHERE " + children + " GROUP BY c." + Q("TREEFATHER") +
          ", r." + Q("CURRENCY"));
  }
  work.Commit();
  s.RefreshAll();
}

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Scratch scratch;
  // The shortest of three runs of the clearings plus the passes, each from the state a rebuild finds.
  auto best = [&](auto&& clear, auto&& passes, std::string& totals) {
    double shortest = 1e100;
    for (int run = 0; run < 3; ++run) {
      scratch.Prepare();
      double seconds = Seconds([&] { clear(scratch); });
      scratch.PutTransactionsBack();
      seconds += Seconds([&] { passes(scratch); });
      shortest = std::min(shortest, seconds);
      totals = scratch.Totals();
    }
    return shortest;
  };
  std::string tableTotals, setTotals;
  const double tables = best(ClearThroughTables, PassesThroughTables, tableTotals);
  const double set = best(ClearSetBased, PassesSetBased, setTotals);
  std::printf("%-44s %.3f s table operations, %.3f s set-based SQL\n", "10,000 auxiliaries in 3 currencies", tables,
              set);
  if (tableTotals != setTotals)
    std::printf("the two sides left different totals: %s against %s\n", tableTotals.c_str(), setTotals.c_str());
  ::bench::GoalLine("auxiliary clearings and rebuild passes", tables / set, 3.0);
  benchmark::Shutdown();
  return 0;
}
