// What posting changes on an auxiliary account besides its totals, and the
// clearing statements the accounting rebuild starts with.
#include <string>
#include <vector>

#include "accounting/account_bulk_statements.h"
#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/auxiliary/auxiliary_currency_table.h"
#include "app/core/company_settings.h"
#include "data/engine/sql_dialect.h"

namespace kelm {
namespace {

std::string Column(const char* name) { return db::QuoteIdentifier(name); }

}  // namespace

// ==== Auxiliary accounts ======================================================================

void TTblAuxilAct::AdjustAfterPosting(TPostingMode aPostingMode, bool aMustResetDChOk) {
  (void)aPostingMode;
  const bool hasTransactions = !HasZeroMovement();
  if (FldRdBoolean(HASXACTION) != hasTransactions) FldWrBoolean(HASXACTION, hasTransactions);
  if (!aMustResetDChOk || (!FldRdBoolean(DCHUSDOK) && !FldRdBoolean(DCHLBPOK))) return;
  if (!TpCompanySettings(*GetCompany(), this).GetIsAccountingRebuildNeeded()) return;
  FldWrBoolean(DCHUSDOK, false);
  FldWrBoolean(DCHLBPOK, false);
}

void TTblAuxilAct::ClearAllBalances() {
  inherited::ClearAllBalances();
  RunBulkStatements(*this, {{"UPDATE " + SQLTableName() + " SET " + Column("DCHUSDOK") + " = ?, " +
                                 Column("DCHLBPOK") + " = ?" + RowVersionBump(),
                             {int64_t{1}, int64_t{1}}}});
}

bool TTblAuxilAct::ZeroingBalances(const TRecordScanOdometerAbort& aOdometer) {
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

// ==== Currency rows ===========================================================================

void TTblAuxilCur::ClearAllBalances() {
  inherited::ClearAllBalances();
  RunBulkStatements(*this, {{"UPDATE " + SQLTableName() + " SET " + Column("UNPAIDINVAMNTINCUR") + " = ?, " +
                                 Column("UNPAIDPCHAMNTINCUR") + " = ?" + RowVersionBump(),
                             {int64_t{0}, int64_t{0}}}});
}

bool TTblAuxilCur::ClearCurrentBalances() {
  RunBulkStatements(*this, CurrentBalanceClearing(SQLTableName(), GetCustActTable().SQLTableName(),
                                                  Column("TREEHASCHILD") + " = ?", {int64_t{1}}));
  return true;
}

}  // namespace kelm
