// Posting journal lines into the chart through the account primitives
// against hand-written SQLite doing the same writes on the same file with
// the same settings: 25,000 four-line vouchers (100,000 lines), one
// transaction each, on 2,000 terminal accounts in 3 currencies. Each line
// finds or creates the currency row of its account and currency and adds
// its amounts there, then adds its counter-values to the account row, as
// posting a voucher line does; the raw side runs one prepared upsert of the
// currency row and one prepared update of the account row. Both start from
// empty totals. Prints the time ratio (primitives / raw) at the end.
//
// Then the same for lines on auxiliary accounts with the journal's cascade
// (the first 5,000 vouchers, on 2,000 terminal auxiliaries under 200 fathers
// under 20 roots, grouped on 5 chart accounts): the currency row and the
// account of the terminal auxiliary, of its father and of its root, then
// the grouping account's ledger and account; the raw side runs four
// upserts and four updates per line.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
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
#include "data/registry_tables.h"
#include "data/table_system.h"
#include "raw_sqlite_workload.h"
#include "scratch_engines.h"

namespace {

using namespace kelm;
using kelm::bench::RawStatement;

constexpr int kVouchers = 25'000;
constexpr int kLinesPerVoucher = 4;
constexpr int kAccounts = 2'000;
const std::array<std::string, 3> kCurrencies{"USD", "EUR", "LBP"};
constexpr int kAuxVouchers = 5'000;
constexpr int kGroupingAccounts = 5;

std::string AccountCode(int i) { return std::to_string(40000 + i); }
std::string GroupingCode(int i) { return std::to_string(50000 + i % kGroupingAccounts); }
// Terminal auxiliary i sits under father i / 10, itself under root i / 100.
std::string RootCode(int i) { return "R" + std::to_string(100 + i / 100); }
std::string FatherCode(int i) { return RootCode(i) + ".F" + std::to_string(i / 10 % 10); }
std::string AuxCode(int i) { return FatherCode(i) + ".T" + std::to_string(i % 10); }

// One journal line: its account, currency and signed amounts (debits negative).
struct Line {
  int account;
  int currency;
  TAmount cur, usd, lbp;
};

// Balanced vouchers: two debits and two credits of random accounts and currencies.
std::vector<Line> MakeLines() {
  std::mt19937 rng(20);
  std::vector<Line> lines;
  lines.reserve(kVouchers * kLinesPerVoucher);
  for (int v = 0; v < kVouchers; ++v)
    for (int l = 0; l < kLinesPerVoucher; ++l) {
      const int64_t units = 1 + static_cast<int64_t>(rng() % 100000);
      const int sign = l < 2 ? -1 : 1;
      const int currency = static_cast<int>(rng() % kCurrencies.size());
      lines.push_back({static_cast<int>(rng() % kAccounts), currency, TAmount::FromUnits(sign * units * 9 / 10),
                       TAmount::FromUnits(sign * units), TAmount::FromUnits(sign * units * 89500)});
    }
  return lines;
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
  std::unique_ptr<TTblAuxilCur> auxRows;
  sqlite3* raw = nullptr;

  Scratch() {
    char tmpl[] = "/tmp/kelm-bench-posting-XXXXXX";
    if (!mkdtemp(tmpl)) throw std::runtime_error("cannot create a temporary folder");
    dir = tmpl;
    db::EmbeddedSettings settings;
    settings.dataRoot = dir;
    settings.synchronousFull = false;  // 25,000 commits: the engines' work, not the disk's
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
    {
      db::Transaction fill(system->Connection());
      for (int i = 0; i < kAccounts; ++i) {
        chart->Insert();
        chart->FldWrString(TTblChartAct::CODE, AccountCode(i));
        chart->SetActName("account " + AccountCode(i));
        chart->Post();
      }
      for (int i = 0; i < kGroupingAccounts; ++i) {
        chart->Insert();
        chart->FldWrString(TTblChartAct::CODE, GroupingCode(i));
        chart->SetActName("grouping " + GroupingCode(i));
        chart->Post();
      }
      fill.Commit();
    }
    aux = TpCustomTable::CreateCompany<TTblAuxilAct>(*system, *company);
    auxRows = TpCustomTable::CreateCompany<TTblAuxilCur>(*system, *company);
    {
      db::Transaction fill(system->Connection());
      auto put = [&](const std::string& code, const std::string& father, const std::string& grouping) {
        aux->Insert();
        aux->FldWrString(TTblAuxilAct::CODE, code);
        aux->FldWrString(TTblAuxilAct::TREEFATHER, father);
        aux->SetActName("client " + code);
        aux->FldWrString(TTblAuxilAct::CHARTACT, grouping);
        aux->Post();
      };
      for (int i = 0; i < kAccounts; ++i) {
        if (i % 100 == 0) put(RootCode(i), "", GroupingCode(i));
        if (i % 10 == 0) put(FatherCode(i), RootCode(i), GroupingCode(i));
        put(AuxCode(i), FatherCode(i), GroupingCode(i));
      }
      fill.Commit();
    }
    system->Connection().ExecuteScript("ANALYZE");
    // The raw side: its own connection to the same files, as the engine opens them.
    if (sqlite3_open_v2((dir / "kelm.db").c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
      throw std::runtime_error("cannot open the raw SQLite connection");
    const std::string attach = "ATTACH '" + (company->Folder() / "company.db").string() + "' AS " +
                               db::QuoteIdentifier(company->Code()) +
                               "; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA busy_timeout=7000;";
    RawExec(attach);
    RawExec("PRAGMA " + db::QuoteIdentifier(company->Code()) + ".synchronous=NORMAL");
  }
  ~Scratch() {
    sqlite3_close(raw);
    auxRows.reset();
    aux.reset();
    ledgers.reset();
    chart.reset();
    current.reset();
    system.reset();
    InstallCurrencySetting(nullptr);
    std::filesystem::remove_all(dir);
  }
  void RawExec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string text = error ? error : "?";
      sqlite3_free(error);
      throw std::runtime_error(text + " (" + sql + ")");
    }
  }
  // Every total back to zero and no currency row, outside the timing.
  void Empty() {
    RawExec("DELETE FROM " + ledgers->SQLTableName());
    std::string zero;
    for (const char* f : {"TXDBUSD", "TXCRUSD", "TXDBLBP", "TXCRLBP"})
      zero += (zero.empty() ? "" : ", ") + db::QuoteIdentifier(f) + " = 0";
    RawExec("UPDATE " + chart->SQLTableName() + " SET " + zero + ", " + db::QuoteIdentifier("MAYGROUP") + " = 1");
    RawExec("DELETE FROM " + auxRows->SQLTableName());
    RawExec("UPDATE " + aux->SQLTableName() + " SET " + zero + ", " + db::QuoteIdentifier("HASXACTION") + " = 0");
    chart->Refresh();
    ledgers->Refresh();
    aux->Refresh();
    auxRows->Refresh();
  }
};

void PostThroughPrimitives(Scratch& s, const std::vector<Line>& lines) {
  TTblChartAct& chart = *s.chart;
  TTblChartCur& ledgers = *s.ledgers;
  chart.SetOrderPrimary();
  for (size_t first = 0; first < lines.size(); first += kLinesPerVoucher) {
    db::Transaction voucher(s.system->Connection());
    for (size_t i = first; i < first + kLinesPerVoucher; ++i) {
      const Line& l = lines[i];
      const std::string code = AccountCode(l.account);
      ledgers.GetChartCur(code, kCurrencies[l.currency], true);
      ledgers.PostJrnlXaction(pmPostToAccounts, l.cur, l.usd, l.lbp);
      if (!chart.SeekExact({TpKey(code)})) throw std::runtime_error("account not found: " + code);
      chart.PostJrnlXaction(pmPostToAccounts, true, l.usd, l.lbp);
    }
    voucher.Commit();
  }
}

int64_t Magnitude(TAmount a) { return a.raw() < 0 ? -a.raw() : a.raw(); }

void PostRaw(Scratch& s, const std::vector<Line>& lines) {
  auto q = [](const char* name) { return db::QuoteIdentifier(name); };
  std::string sets, columns, marks;
  for (const char* f : {"TXDBCUR", "TXCRCUR", "TXDBUSD", "TXCRUSD", "TXDBLBP", "TXCRLBP"}) {
    sets += ", " + q(f) + " = " + q(f) + " + excluded." + q(f);
    columns += ", " + q(f);
    marks += ", ?";
  }
  // The rows the framework writes carry every column: the others take their empty values.
  RawStatement upsert(s.raw, "INSERT INTO " + s.ledgers->SQLTableName() + " (" + q("CODE") + ", " + q("CURRENCY") +
                                 columns + ", " + q("OPDBCUR") + ", " + q("OPCRCUR") + ", " + q("OPDBUSD") + ", " +
                                 q("OPCRUSD") + ", " + q("OPDBLBP") + ", " + q("OPCRLBP") + ", " + q("_rowver") +
                                 ") VALUES (?, ?" + marks + ", 0, 0, 0, 0, 0, 0, 1) ON CONFLICT (" + q("CODE") +
                                 ", " + q("CURRENCY") + ") DO UPDATE SET " + q("_rowver") + " = " + q("_rowver") +
                                 " + 1" + sets);
  std::string accountSets;
  for (const char* f : {"TXDBUSD", "TXCRUSD", "TXDBLBP", "TXCRLBP"}) accountSets += q(f) + " = " + q(f) + " + ?, ";
  const std::string version = q("_rowver") + " = " + q("_rowver") + " + 1 WHERE " + q("CODE") + " = ?";
  // The account's first posting also takes its right to group away; the
  // later ones leave the flag (and the indexes on it) alone.
  RawStatement firstUpdate(s.raw, "UPDATE " + s.chart->SQLTableName() + " SET " + accountSets + q("MAYGROUP") +
                                      " = 0, " + version);
  RawStatement update(s.raw, "UPDATE " + s.chart->SQLTableName() + " SET " + accountSets + version);
  std::vector<bool> posted(kAccounts, false);
  RawStatement begin(s.raw, "BEGIN");
  RawStatement commit(s.raw, "COMMIT");
  auto run = [&](RawStatement& st) {
    if (sqlite3_step(st.s) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(s.raw));
    sqlite3_reset(st.s);
  };
  // Each amount to its debit (negative) or credit (positive) total.
  auto bindSides = [](sqlite3_stmt* st, int index, TAmount a) {
    sqlite3_bind_int64(st, index, a.raw() < 0 ? Magnitude(a) : 0);
    sqlite3_bind_int64(st, index + 1, a.raw() > 0 ? Magnitude(a) : 0);
  };
  for (size_t first = 0; first < lines.size(); first += kLinesPerVoucher) {
    run(begin);
    for (size_t i = first; i < first + kLinesPerVoucher; ++i) {
      const Line& l = lines[i];
      const std::string code = AccountCode(l.account);
      sqlite3_bind_text(upsert.s, 1, code.data(), static_cast<int>(code.size()), SQLITE_TRANSIENT);
      const std::string& currency = kCurrencies[l.currency];
      sqlite3_bind_text(upsert.s, 2, currency.data(), static_cast<int>(currency.size()), SQLITE_STATIC);
      bindSides(upsert.s, 3, l.cur);
      bindSides(upsert.s, 5, l.usd);
      bindSides(upsert.s, 7, l.lbp);
      run(upsert);
      RawStatement& account = posted[static_cast<size_t>(l.account)] ? update : firstUpdate;
      posted[static_cast<size_t>(l.account)] = true;
      bindSides(account.s, 1, l.usd);
      bindSides(account.s, 3, l.lbp);
      sqlite3_bind_text(account.s, 5, code.data(), static_cast<int>(code.size()), SQLITE_TRANSIENT);
      run(account);
    }
    run(commit);
  }
}

// The accounts a line on terminal auxiliary i reaches: itself, its father, its root.
std::array<std::string, 3> AuxLineage(int i) { return {AuxCode(i), FatherCode(i), RootCode(i)}; }

void PostAuxiliaryThroughPrimitives(Scratch& s, const std::vector<Line>& lines) {
  TTblAuxilAct& aux = *s.aux;
  TTblAuxilCur& rows = *s.auxRows;
  TTblChartAct& chart = *s.chart;
  TTblChartCur& ledgers = *s.ledgers;
  aux.SetOrderPrimary();
  chart.SetOrderPrimary();
  for (size_t first = 0; first < kAuxVouchers * kLinesPerVoucher; first += kLinesPerVoucher) {
    db::Transaction voucher(s.system->Connection());
    for (size_t i = first; i < first + kLinesPerVoucher; ++i) {
      const Line& l = lines[i];
      const std::string& currency = kCurrencies[l.currency];
      for (const std::string& code : AuxLineage(l.account)) {
        rows.GetAuxilCur(code, currency, true);
        rows.PostJrnlXaction(pmPostToAccounts, l.cur, l.usd, l.lbp);
        if (!aux.SeekExact({TpKey(code)})) throw std::runtime_error("auxiliary not found: " + code);
        aux.PostJrnlXaction(pmPostToAccounts, true, l.usd, l.lbp);
      }
      const std::string grouping = GroupingCode(l.account);
      ledgers.GetChartCur(grouping, currency, true);
      ledgers.PostJrnlXaction(pmPostToAccounts, l.cur, l.usd, l.lbp);
      if (!chart.SeekExact({TpKey(grouping)})) throw std::runtime_error("account not found: " + grouping);
      chart.PostJrnlXaction(pmPostToAccounts, true, l.usd, l.lbp);
    }
    voucher.Commit();
  }
}

void PostAuxiliaryRaw(Scratch& s, const std::vector<Line>& lines) {
  auto q = [](const char* name) { return db::QuoteIdentifier(name); };
  std::string sets, columns, marks;
  for (const char* f : {"TXDBCUR", "TXCRCUR", "TXDBUSD", "TXCRUSD", "TXDBLBP", "TXCRLBP"}) {
    sets += ", " + q(f) + " = " + q(f) + " + excluded." + q(f);
    columns += ", " + q(f);
    marks += ", ?";
  }
  std::string openings;
  for (const char* f : {"OPDBCUR", "OPCRCUR", "OPDBUSD", "OPCRUSD", "OPDBLBP", "OPCRLBP"}) openings += ", " + q(f);
  auto upsertOf = [&](const std::string& table, const std::string& extraColumns, const std::string& extraValues) {
    return "INSERT INTO " + table + " (" + q("CODE") + ", " + q("CURRENCY") + columns + openings + extraColumns +
           ", " + q("_rowver") + ") VALUES (?, ?" + marks + ", 0, 0, 0, 0, 0, 0" + extraValues + ", 1) ON CONFLICT (" +
           q("CODE") + ", " + q("CURRENCY") + ") DO UPDATE SET " + q("_rowver") + " = " + q("_rowver") + " + 1" + sets;
  };
  RawStatement auxUpsert(s.raw, upsertOf(s.auxRows->SQLTableName(),
                                         ", " + q("UNPAIDINVAMNTINCUR") + ", " + q("UNPAIDPCHAMNTINCUR"), ", 0, 0"));
  RawStatement ledgerUpsert(s.raw, upsertOf(s.ledgers->SQLTableName(), "", ""));
  std::string accountSets;
  for (const char* f : {"TXDBUSD", "TXCRUSD", "TXDBLBP", "TXCRLBP"}) accountSets += q(f) + " = " + q(f) + " + ?, ";
  const std::string version = q("_rowver") + " = " + q("_rowver") + " + 1 WHERE " + q("CODE") + " = ?";
  RawStatement auxUpdate(s.raw, "UPDATE " + s.aux->SQLTableName() + " SET " + accountSets + q("HASXACTION") +
                                    " = 1, " + version);
  RawStatement chartUpdate(s.raw, "UPDATE " + s.chart->SQLTableName() + " SET " + accountSets + q("MAYGROUP") +
                                      " = 0, " + version);
  RawStatement begin(s.raw, "BEGIN");
  RawStatement commit(s.raw, "COMMIT");
  auto run = [&](RawStatement& st) {
    if (sqlite3_step(st.s) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(s.raw));
    sqlite3_reset(st.s);
  };
  auto bindSides = [](sqlite3_stmt* st, int index, TAmount a) {
    sqlite3_bind_int64(st, index, a.raw() < 0 ? Magnitude(a) : 0);
    sqlite3_bind_int64(st, index + 1, a.raw() > 0 ? Magnitude(a) : 0);
  };
  auto post = [&](RawStatement& upsert, RawStatement& update, const std::string& code, const std::string& currency,
                  const Line& l) {
    sqlite3_bind_text(upsert.s, 1, code.data(), static_cast<int>(code.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert.s, 2, currency.data(), static_cast<int>(currency.size()), SQLITE_STATIC);
    bindSides(upsert.s, 3, l.cur);
    bindSides(upsert.s, 5, l.usd);
    bindSides(upsert.s, 7, l.lbp);
    run(upsert);
    bindSides(update.s, 1, l.usd);
    bindSides(update.s, 3, l.lbp);
    sqlite3_bind_text(update.s, 5, code.data(), static_cast<int>(code.size()), SQLITE_TRANSIENT);
    run(update);
  };
  for (size_t first = 0; first < kAuxVouchers * kLinesPerVoucher; first += kLinesPerVoucher) {
    run(begin);
    for (size_t i = first; i < first + kLinesPerVoucher; ++i) {
      const Line& l = lines[i];
      const std::string& currency = kCurrencies[l.currency];
      for (const std::string& code : AuxLineage(l.account)) post(auxUpsert, auxUpdate, code, currency, l);
      post(ledgerUpsert, chartUpdate, GroupingCode(l.account), currency, l);
    }
    run(commit);
  }
}

// The sums both sides must leave: every currency row and account total.
std::string Totals(Scratch& s) {
  std::string out;
  RawStatement sum(s.raw, "SELECT COUNT(*), SUM(" + db::QuoteIdentifier("TXDBCUR") + "), SUM(" +
                              db::QuoteIdentifier("TXCRLBP") + ") FROM " + s.ledgers->SQLTableName());
  if (sqlite3_step(sum.s) == SQLITE_ROW)
    for (int c = 0; c < 3; ++c) out += std::to_string(sqlite3_column_int64(sum.s, c)) + " ";
  RawStatement accounts(s.raw, "SELECT SUM(" + db::QuoteIdentifier("TXDBUSD") + "), SUM(" +
                                   db::QuoteIdentifier("TXCRLBP") + ") FROM " + s.chart->SQLTableName());
  if (sqlite3_step(accounts.s) == SQLITE_ROW)
    for (int c = 0; c < 2; ++c) out += std::to_string(sqlite3_column_int64(accounts.s, c)) + " ";
  RawStatement auxSum(s.raw, "SELECT COUNT(*), SUM(" + db::QuoteIdentifier("TXDBCUR") + "), SUM(" +
                                 db::QuoteIdentifier("TXCRLBP") + ") FROM " + s.auxRows->SQLTableName());
  if (sqlite3_step(auxSum.s) == SQLITE_ROW)
    for (int c = 0; c < 3; ++c) out += std::to_string(sqlite3_column_int64(auxSum.s, c)) + " ";
  RawStatement auxAccounts(s.raw, "SELECT SUM(" + db::QuoteIdentifier("TXDBUSD") + "), SUM(" +
                                      db::QuoteIdentifier("TXCRLBP") + "), SUM(" + db::QuoteIdentifier("HASXACTION") +
                                      ") FROM " + s.aux->SQLTableName());
  if (sqlite3_step(auxAccounts.s) == SQLITE_ROW)
    for (int c = 0; c < 3; ++c) out += std::to_string(sqlite3_column_int64(auxAccounts.s, c)) + " ";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const std::vector<Line> lines = MakeLines();
  Scratch scratch;
  // The shortest of three runs, each from empty totals (emptied outside the timing).
  auto best = [&](auto&& post, std::string& totals) {
    double shortest = 1e100;
    for (int run = 0; run < 3; ++run) {
      scratch.Empty();
      shortest = std::min(shortest, ::bench::Best(1, [&] { post(scratch, lines); }));
      totals = Totals(scratch);
    }
    return shortest;
  };
  std::string primitiveTotals, rawTotals;
  const double primitives = best(PostThroughPrimitives, primitiveTotals);
  const double raw = best(PostRaw, rawTotals);
  std::printf("%-44s %.3f s primitives, %.3f s raw upserts\n", "100,000 lines in 25,000 vouchers", primitives, raw);
  if (primitiveTotals != rawTotals)
    std::printf("the two sides left different totals: %s against %s\n", primitiveTotals.c_str(), rawTotals.c_str());
  ::bench::GoalLine("posting 100,000 lines through the primitives", primitives / raw, 1.5);

  const double auxPrimitives = best(PostAuxiliaryThroughPrimitives, primitiveTotals);
  const double auxRaw = best(PostAuxiliaryRaw, rawTotals);
  std::printf("%-44s %.3f s primitives, %.3f s raw upserts\n", "20,000 auxiliary lines with the cascade", auxPrimitives,
              auxRaw);
  if (primitiveTotals != rawTotals)
    std::printf("the two sides left different totals: %s against %s\n", primitiveTotals.c_str(), rawTotals.c_str());
  ::bench::GoalLine("posting 20,000 auxiliary lines, cascade", auxPrimitives / auxRaw, 1.5);
  benchmark::Shutdown();
  return 0;
}
