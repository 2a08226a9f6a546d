// The passes of the accounting rebuild that recompute the auxiliary totals
// above the currency rows of terminal accounts, once the journal was posted
// again into those rows alone: the grouping chart accounts' rows from their
// auxiliaries, the rows into their accounts, then accounts and rows into
// their fathers. Each pass reads its tables once, sums in memory in the
// order the records are visited (the odometer counts them), and writes the
// records it changed by bound statements that bump their row version; a
// pass stopped by the odometer writes what it summed so far, except the
// grouping pass, which replaces whole rows and writes nothing then. None of
// them commits; the public instance is refreshed afterwards, also after a
// failure. A record the pass cannot reach is written to the error log.
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "accounting/account_bulk_statements.h"
#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/auxiliary/auxiliary_currency_table.h"
#include "accounting/chart_account_table.h"
#include "accounting/chart_currency_table.h"
#include "data/data_services.h"
#include "data/engine/sql_dialect.h"
#include "data/query.h"
#include "data/table_system.h"
#include "foundation/format.h"

namespace kelm {
namespace {

// The account totals in field order (OPDBUSD to TXCRLBP), and the row totals (OPDBCUR to TXCRLBP).
constexpr std::array<const char*, 8> kAccountTotalNames{"OPDBUSD", "OPCRUSD", "OPDBLBP", "OPCRLBP",
                                                        "TXDBUSD", "TXCRUSD", "TXDBLBP", "TXCRLBP"};
constexpr std::array<const char*, 12> kRowTotalNames{"OPDBCUR", "OPCRCUR", "OPDBUSD", "OPCRUSD", "OPDBLBP", "OPCRLBP",
                                                     "TXDBCUR", "TXCRCUR", "TXDBUSD", "TXCRUSD", "TXDBLBP", "TXCRLBP"};
static_assert(TTblCustomAct::TXCRLBP - TTblCustomAct::OPDBUSD + 1 == 8);
static_assert(TTblCustomCur::TXCRLBP - TTblCustomCur::OPDBCUR + 1 == 12);

using AccountTotals = std::array<TAmount, 8>;
using RowTotals = std::array<TAmount, 12>;
using RowKey = std::pair<std::string, std::string>;  // code, currency

std::string Column(const char* name) { return db::QuoteIdentifier(name); }

template <size_t N>
std::string Columns(const std::array<const char*, N>& names, const char* tail) {
  std::string text;
  for (const char* name : names) text += (text.empty() ? "" : ", ") + Column(name) + tail;
  return text;
}

template <size_t N>
void Add(std::array<TAmount, N>& into, const std::array<TAmount, N>& amounts) {
  for (size_t i = 0; i < N; ++i) into[i] += amounts[i];
}

template <size_t N>
bool AllZero(const std::array<TAmount, N>& amounts) {
  for (const TAmount& a : amounts)
    if (!a.isZero()) return false;
  return true;
}

template <size_t N>
std::array<TAmount, N> ReadTotals(const TpQuery& query, int firstColumn) {
  std::array<TAmount, N> totals;
  for (size_t i = 0; i < N; ++i) totals[i] = query.AsAmount(firstColumn + static_cast<int>(i));
  return totals;
}

template <size_t N>
std::vector<db::DbValue> Bound(const std::array<TAmount, N>& totals, std::vector<std::string> keys) {
  std::vector<db::DbValue> values;
  values.reserve(N + keys.size());
  for (const TAmount& a : totals) values.emplace_back(a.raw());
  for (std::string& key : keys) values.emplace_back(std::move(key));
  return values;
}

// The rows of a statement, each handed to `take` with the query on it.
template <class Take>
void EachRow(TableSystem& system, const std::string& sql, Take&& take) {
  TpQuery query(system, "RebuildPass");
  query.Add(sql);
  for (query.Open(); !query.Eof(); query.Next()) take(query);
  query.Close();
}

struct Account {
  std::string code, father, chart;
  bool hasChild = false;
  AccountTotals totals;
};

// Every account in code order (a child's code begins with its father's,
// so it sorts after it).
std::vector<Account> ReadAccounts(TpCustomTable& accounts) {
  std::vector<Account> out;
  EachRow(accounts.System(),
          "SELECT " + Column("CODE") + ", " + Column("TREEFATHER") + ", " + Column("TREEHASCHILD") + ", " +
              Column("CHARTACT") + ", " + Columns(kAccountTotalNames, "") + " FROM " + accounts.SQLTableName() +
              " ORDER BY " + Column("CODE"),
          [&](const TpQuery& q) {
            out.push_back({q.AsString(0), q.AsString(1), q.AsString(3), q.AsInteger(2) != 0, ReadTotals<8>(q, 4)});
          });
  return out;
}

struct Row {
  std::string code, currency;
  RowTotals totals;
};

// Every currency row in primary order (code, currency).
std::vector<Row> ReadRows(TpCustomTable& rows) {
  std::vector<Row> out;
  EachRow(rows.System(),
          "SELECT " + Column("CODE") + ", " + Column("CURRENCY") + ", " + Columns(kRowTotalNames, "") + " FROM " +
              rows.SQLTableName() + " ORDER BY " + Column("CODE") + ", " + Column("CURRENCY"),
          [&](const TpQuery& q) { out.push_back({q.AsString(0), q.AsString(1), ReadTotals<12>(q, 2)}); });
  return out;
}

// The statements writing totals back: one prepared statement each, bound again per record.
class TotalsWriter {
 public:
  template <size_t N>
  TotalsWriter(TableSystem& system, const std::string& table, const std::array<const char*, N>& names, bool byCurrency)
      : update_(system, "RebuildPassUpdate"), delete_(system, "RebuildPassDelete") {
    const std::string where = " WHERE " + Column("CODE") + " = ?" + (byCurrency ? " AND " + Column("CURRENCY") + " = ?" : "");
    update_.Add("UPDATE " + table + " SET " + Columns(names, " = ?") + RowVersionBump() + where);
    delete_.Add("DELETE FROM " + table + where);
  }
  template <size_t N>
  void Update(const std::array<TAmount, N>& totals, std::vector<std::string> keys) {
    update_.SetParams(Bound(totals, std::move(keys)));
    update_.ExecSQL();
  }
  void Delete(std::vector<std::string> keys) {
    std::vector<db::DbValue> values(keys.begin(), keys.end());
    delete_.SetParams(std::move(values));
    delete_.ExecSQL();
  }

 private:
  TpQuery update_, delete_;
};

// A new currency row through the table (it carries every other column's initial value).
template <class Rows>
void AppendRow(Rows& rows, const RowKey& key, const RowTotals& totals) {
  rows.Append();
  rows.FldWrString(TTblCustomCur::CODE, key.first);
  rows.FldWrString(TTblCustomCur::CURRENCY, key.second);
  for (size_t i = 0; i < totals.size(); ++i) rows.FldWrAmount(TTblCustomCur::OPDBCUR + static_cast<int>(i), totals[i]);
  rows.Post();
}

template <class Work>
bool RefreshedAfter(TpCustomTable& table, Work&& work) {
  bool finished = false;
  try {
    finished = work();
  } catch (...) {
    table.Refresh();
    throw;
  }
  table.Refresh();
  return finished;
}

void LogMissing(TpCustomTable& table, const std::string& text) { table.System().Services().LogRuntimeError(text); }

// Nets an opening pair holding both sides: the larger keeps the difference.
void Net(TAmount& debit, TAmount& credit) {
  if (debit.isZero() || credit.isZero()) return;
  if (credit >= debit) {
    credit -= debit;
    debit = TAmount();
  } else {
    debit -= credit;
    credit = TAmount();
  }
}

}  // namespace

bool TTblAuxilAct::RebuildConsolidatedTerminalAccounts(const TRecordScanOdometerAbort& aOdometer) {
  return RefreshedAfter(*this, [&] {
    std::vector<Account> accounts = ReadAccounts(*this);
    std::map<std::string, size_t> at;
    for (size_t i = 0; i < accounts.size(); ++i) at.emplace(accounts[i].code, i);
    std::set<size_t> changed;
    bool finished = true;
    int64_t count = 0;
    for (const Row& row : ReadRows(GetCustCurTable())) {
      if (aOdometer && aOdometer(++count)) {
        finished = false;
        break;
      }
      const auto found = at.find(row.code);
      if (found == at.end()) {
        LogMissing(*this, Format("auxiliary account [%s] of its currency row [%s] not found", {row.code, row.currency}));
        continue;
      }
      AccountTotals& t = accounts[found->second].totals;
      // Base then local: the account's opening pair and the row's (fields 2-3 and 4-5 of the row totals).
      for (auto [debit, credit, rowDebit] : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{2, 3, 4}}) {
        t[debit] += row.totals[rowDebit];
        t[credit] += row.totals[rowDebit + 1];
        Net(t[debit], t[credit]);
      }
      for (int i = 0; i < 4; ++i) t[4 + i] += row.totals[8 + i];
      changed.insert(found->second);
    }
    TotalsWriter writer(System(), SQLTableName(), kAccountTotalNames, false);
    for (size_t i : changed) writer.Update(accounts[i].totals, {accounts[i].code});
    return finished;
  });
}

bool TTblAuxilAct::RebuildGroupingAccountsOpeningBalances(const TRecordScanOdometerAbort& aOdometer) {
  return RefreshedAfter(*this, [&] {
    auto chartRows = CreateSameCompany<TTblChartCur>(*this);
    std::set<std::string> chartCodes;
    EachRow(System(), "SELECT " + Column("CODE") + " FROM " + chartRows->GetCustActTable().SQLTableName(),
            [&](const TpQuery& q) { chartCodes.insert(q.AsString(0)); });
    // Each account's rows (the rows of one account come together).
    const std::vector<Row> rows = ReadRows(GetCustCurTable());
    std::map<std::string, std::pair<size_t, size_t>> rowsOf;
    for (size_t i = 0; i < rows.size(); ++i) {
      auto [at, added] = rowsOf.try_emplace(rows[i].code, i, i);
      at->second.second = i + 1;
    }
    // The grouping accounts reached and, per grouping account and currency, their auxiliaries' sums.
    std::set<std::string> grouping;
    std::map<RowKey, RowTotals> sums;
    int64_t count = 0;
    for (const Account& account : ReadAccounts(*this)) {
      if (aOdometer && aOdometer(++count)) return false;
      // A father's rows are its children's again.
      if (account.hasChild || account.chart.empty()) continue;
      if (!chartCodes.count(account.chart)) {
        LogMissing(*this, Format("grouping account [%s] of auxiliary account [%s] not found",
                                 {account.chart, account.code}));
        continue;
      }
      grouping.insert(account.chart);
      const auto own = rowsOf.find(account.code);
      if (own == rowsOf.end()) continue;
      for (size_t r = own->second.first; r < own->second.second; ++r)
        Add(sums[{account.chart, rows[r].currency}], rows[r].totals);
    }
    // Each grouping account's rows become its sums: the stored ones are replaced or deleted, the others appended.
    TotalsWriter writer(System(), chartRows->SQLTableName(), kRowTotalNames, true);
    std::set<RowKey> stored;
    for (const Row& r : ReadRows(*chartRows)) {
      if (!grouping.count(r.code)) continue;
      stored.insert({r.code, r.currency});
      const auto sum = sums.find({r.code, r.currency});
      if (sum == sums.end() || AllZero(sum->second))
        writer.Delete({r.code, r.currency});
      else if (sum->second != r.totals)
        writer.Update(sum->second, {r.code, r.currency});
    }
    for (const auto& [key, totals] : sums)
      if (!stored.count(key) && !AllZero(totals)) AppendRow(*chartRows, key, totals);
    return true;
  });
}

bool TTblAuxilAct::RebuildFatherAccountsFirstPass(const TRecordScanOdometerAbort& aOdometer) {
  return RefreshedAfter(*this, [&] {
    std::vector<Account> accounts = ReadAccounts(*this);
    std::map<std::string, size_t> at;
    for (size_t i = 0; i < accounts.size(); ++i) at.emplace(accounts[i].code, i);
    std::set<size_t> changed;
    bool finished = true;
    int64_t count = 0;
    // Children before fathers: a father's totals hold its subtree when its turn comes.
    for (size_t i = accounts.size(); i-- > 0;) {
      if (aOdometer && aOdometer(++count)) {
        finished = false;
        break;
      }
      const Account& child = accounts[i];
      if (child.father.empty()) continue;
      const auto father = at.find(child.father);
      if (father == at.end()) {
        LogMissing(*this, Format("father [%s] of AuxilAct [%s] not found", {child.father, child.code}));
        continue;
      }
      if (AllZero(child.totals)) continue;
      Add(accounts[father->second].totals, child.totals);
      changed.insert(father->second);
    }
    TotalsWriter writer(System(), SQLTableName(), kAccountTotalNames, false);
    for (size_t i : changed) writer.Update(accounts[i].totals, {accounts[i].code});
    return finished;
  });
}

bool TTblAuxilCur::RebuildFatherAccountsSecondPass(const TRecordScanOdometerAbort& aOdometer) {
  return RefreshedAfter(*this, [&] {
    std::map<std::string, std::string> fatherOf;
    for (Account& account : ReadAccounts(GetCustActTable())) fatherOf.emplace(account.code, std::move(account.father));
    // Every row by (code, currency); rows made for fathers join the map and
    // are reached later in the backward walk, their keys sorting before their children's.
    std::map<RowKey, RowTotals> rows;
    for (Row& row : ReadRows(*this)) rows.emplace(RowKey{row.code, row.currency}, row.totals);
    std::set<RowKey> stored;
    for (const auto& [key, totals] : rows) stored.insert(key);
    std::set<RowKey> changed;
    bool finished = true;
    int64_t count = 0;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
      if (aOdometer && aOdometer(++count)) {
        finished = false;
        break;
      }
      const auto& [code, currency] = it->first;
      const auto account = fatherOf.find(code);
      if (account == fatherOf.end()) {
        LogMissing(*this, Format("auxiliary account [%s] of its currency row [%s] not found", {code, currency}));
        continue;
      }
      const std::string& father = account->second;
      if (father.empty()) continue;
      if (!fatherOf.count(father)) {
        LogMissing(*this, Format("father [%s] of AuxilAct [%s] not found", {father, code}));
        continue;
      }
      // A key sorting before the current one: the reverse iterator stays valid.
      Add(rows[{father, currency}], it->second);
      changed.insert({father, currency});
    }
    TotalsWriter writer(System(), SQLTableName(), kRowTotalNames, true);
    auto appended = CreateSameCompany<TTblAuxilCur>(*this);
    for (const RowKey& key : changed) {
      const RowTotals& totals = rows[key];
      if (stored.count(key))
        writer.Update(totals, {key.first, key.second});
      else if (!AllZero(totals))
        AppendRow(*appended, key, totals);
    }
    return finished;
  });
}

}  // namespace kelm
