// What posting changes on a chart account besides its totals, and the
// clearing statements the accounting rebuild starts with.
#include <string>
#include <vector>

#include "accounting/account_bulk_statements.h"
#include "accounting/chart_account_table.h"
#include "accounting/chart_currency_table.h"
#include "app/core/company_settings.h"
#include "data/engine/sql_dialect.h"

namespace kelm {
namespace {

std::string Column(const char* name) { return db::QuoteIdentifier(name); }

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
  RunBulkStatements(*this, {{"UPDATE " + SQLTableName() + " SET " + Column("DCHUSDOK") + " = 1, " + Column("DCHLBPOK") +
                             " = 1, " + Column("MAYXACT") + " = " + terminal + ", " + Column("MAYGROUP") + " = " +
                             terminal + RowVersionBump(),
                         {}}});
}

bool TTblChartAct::ZeroingBalances(const TRecordScanOdometerAbort& aOdometer) {
  // The clearing acts on the whole table: once is enough, however many accounts there are.
  auto walk = CreateOfClass(ClassType(), *this, GetCompany());
  walk->SetOrderPrimary();
  int64_t count = 0;
  for (walk->First(); walk->HasRecord() && !walk->Eof(); walk->Next()) {
    // Counted also without an odometer: the clearing runs at the first account only.
    ++count;
    if (aOdometer && aOdometer(count)) break;
    if (count == 1) ClearAllBalances();
    if (walk->IsLastRecord()) break;
  }
  return true;
}

// ==== Currency ledgers ========================================================================

bool TTblChartCur::ClearCurrentBalances() {
  // Besides the fathers, the inactive accounts lose their ledgers.
  RunBulkStatements(*this, CurrentBalanceClearing(SQLTableName(), GetCustActTable().SQLTableName(),
                                                  Column("TREEHASCHILD") + " = ? OR (" + Column("MAYXACT") +
                                                      " = ? AND " + Column("MAYGROUP") + " = ?)",
                                                  {int64_t{1}, int64_t{0}, int64_t{0}}));
  return true;
}

}  // namespace kelm
