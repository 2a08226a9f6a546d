// What posting changes on a chart account besides its totals, and the
// clearing statements the accounting rebuild starts with.
#include <string>
#include <vector>

#include "accounting/chart_account_table.h"
#include "accounting/chart_currency_table.h"
#include "app/core/company_settings.h"
#include "data/engine/sql_dialect.h"
#include "data/engine/table_layout.h"
#include "data/query.h"

namespace kelm {
namespace {

std::string Column(const char* name) { return db::QuoteIdentifier(name); }

// Runs each statement with its parameters, then refreshes the table whatever
// they did (a failure still reaches the caller, whose transaction undoes it).
void RunStatements(TpCustomTable& table, const std::vector<std::pair<std::string, std::vector<db::DbValue>>>& work) {
  try {
    for (const auto& [sql, params] : work) {
      TpQuery query(table.System(), "ClearBalances");
      query.Add(sql);
      query.SetParams(params);
      query.ExecSQL();
    }
  } catch (...) {
    table.Refresh();
    throw;
  }
  table.Refresh();
}

// ", _rowver = _rowver + 1": rows changed in bulk are seen as changed by the instances that hold them.
std::string VersionBump() {
  const std::string version = db::QuoteIdentifier(db::kRowVersionColumn);
  return ", " + version + " = " + version + " + 1";
}

}  // namespace

// ==== Chart accounts ==========================================================================

void TTblChartAct::AdjustAfterPosting(TPostingMode aPostingMode, bool aMustResetDChOk) {
  // An account emptied by a take-back may group auxiliaries again; any
  // other posted account keeps that right only when auxiliaries already use
  // it (a grouping account whose auxiliaries still hold movements included).
  const bool emptied = aPostingMode == pmUnPostFromAccounts && !GetTreeHasChild() && HasZeroMovement() &&
                       HasZeroOpeningBalances();
  const bool mayGroup = emptied || IsChartUsedInAuxil(FldRdString(CODE));
  if (FldRdBoolean(MAYGROUP) != mayGroup) FldWrBoolean(MAYGROUP, mayGroup);
  if (!aMustResetDChOk || (!FldRdBoolean(DCHUSDOK) && !FldRdBoolean(DCHLBPOK))) return;
  if (!TpCompanySettings(*GetCompany(), this).GetIsAccountingRebuildNeeded()) return;
  FldWrBoolean(DCHUSDOK, false);
  FldWrBoolean(DCHLBPOK, false);
}

void TTblChartAct::ClearAllBalances() {
  inherited::ClearAllBalances();
  // Stored booleans are 0 and 1; the constants are written in the text, where both engines type them.
  const std::string terminal = "(CASE WHEN " + Column("TREEHASCHILD") + " = 0 THEN 1 ELSE 0 END)";
  RunStatements(*this, {{"UPDATE " + SQLTableName() + " SET " + Column("DCHUSDOK") + " = 1, " + Column("DCHLBPOK") +
                             " = 1, " + Column("MAYXACT") + " = " + terminal + ", " + Column("MAYGROUP") + " = " +
                             terminal + VersionBump(),
                         {}}});
}

bool TTblChartAct::ZeroingBalances(const TRecordScanOdometerAbort& aOdometer) {
  // The clearing acts on the whole table: once is enough, however many accounts there are.
  auto walk = CreateOfClass(ClassType(), *this, GetCompany());
  walk->SetOrderPrimary();
  int64_t count = 0;
  for (walk->First(); walk->HasRecord() && !walk->Eof(); walk->Next()) {
    if (aOdometer && aOdometer(++count)) break;
    if (count <= 1) ClearAllBalances();
    if (walk->IsLastRecord()) break;
  }
  return true;
}

// ==== Currency ledgers ========================================================================

bool TTblChartCur::ClearCurrentBalances() {
  const std::string ledgers = SQLTableName();
  const std::string chart = GetCustActTable().SQLTableName();
  const std::string code = Column("CODE");
  auto zeroed = [](std::initializer_list<const char*> fields, const char* glue, const char* tail) {
    std::string text;
    for (const char* field : fields) text += (text.empty() ? "" : glue) + Column(field) + tail;
    return text;
  };
  const std::vector<db::DbValue> sixZeros(6, int64_t{0});
  RunStatements(
      *this,
      {// Ledgers of accounts that no longer exist.
       {"DELETE FROM " + ledgers + " WHERE " + code + " NOT IN (SELECT " + code + " FROM " + chart + ")", {}},
       // Ledgers of fathers and of inactive accounts.
       {"DELETE FROM " + ledgers + " WHERE " + code + " IN (SELECT " + code + " FROM " + chart + " WHERE " +
            Column("TREEHASCHILD") + " = ? OR (" + Column("MAYXACT") + " = ? AND " + Column("MAYGROUP") + " = ?))",
        {int64_t{1}, int64_t{0}, int64_t{0}}},
       // Ledgers without any opening total: a currency-only opening keeps its row.
       {"DELETE FROM " + ledgers + " WHERE " +
            zeroed({"OPDBCUR", "OPCRCUR", "OPDBUSD", "OPCRUSD", "OPDBLBP", "OPCRLBP"}, " AND ", " = ?"),
        sixZeros},
       {"UPDATE " + ledgers + " SET " +
            zeroed({"TXDBCUR", "TXCRCUR", "TXDBUSD", "TXCRUSD", "TXDBLBP", "TXCRLBP"}, ", ", " = ?") + VersionBump(),
        sixZeros}});
  return true;
}

}  // namespace kelm
