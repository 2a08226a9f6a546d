// The posting operations of the account and per-currency tables.
#include "accounting/account_posting.h"

#include <vector>

#include "accounting/currency_setting.h"
#include "accounting/custom_account_currency_table.h"
#include "accounting/custom_account_table.h"
#include "data/query.h"
#include "data/engine/sql_dialect.h"
#include "data/engine/table_layout.h"
#include "foundation/errors.h"
#include "foundation/format.h"

namespace kelm {
namespace {

TAmount Abs(TAmount a) { return a < TAmount() ? -a : a; }

// The field an amount goes to: its debit total when negative, its credit total when positive.
int FieldOf(const TPostingTarget& target) { return target.Amount < TAmount() ? target.DebitField : target.CreditField; }

// Zeroes the totals of every row in one statement, then refreshes the
// instance whatever the statement did (its failure still reaches the caller).
void ClearTotalsOfAllRows(TpCustomTable& table, const std::vector<const char*>& fields) {
  try {
    TpQuery query(table.System(), "ClearAccountTotals");
    std::string sql = "update " + table.SQLTableName() + " set ";
    std::vector<db::DbValue> zeros;
    for (size_t i = 0; i < fields.size(); ++i) {
      sql += (i ? ", " : "") + db::QuoteIdentifier(fields[i]) + " = ?";
      zeros.emplace_back(int64_t{0});
    }
    // Instances holding a row see it as changed and do not write their old totals back.
    const std::string version = db::QuoteIdentifier(db::kRowVersionColumn);
    sql += ", " + version + " = " + version + " + 1";
    query.Add(sql);
    query.SetParams(std::move(zeros));
    query.ExecSQL();
  } catch (...) {
    table.Refresh();
    throw;
  }
  table.Refresh();
}

// Each amount's credit - debit balance becomes its opening, the transactions zero.
void TurnBalanceIntoOpening(TpCustomTable& table, int opDebit, int opCredit, int txDebit, int txCredit) {
  const TAmount balance = table.FldRdAmount(opCredit) - table.FldRdAmount(opDebit) + table.FldRdAmount(txCredit) -
                          table.FldRdAmount(txDebit);
  table.FldWrAmount(opDebit, balance < TAmount() ? -balance : TAmount());
  table.FldWrAmount(opCredit, balance < TAmount() ? TAmount() : balance);
  table.FldWrAmount(txDebit, TAmount());
  table.FldWrAmount(txCredit, TAmount());
}

template <class Fn>
void ForEveryRow(TpCustomTable& table, Fn&& turn) {
  table.SetOrderPrimary();
  for (table.First(); !table.Eof(); table.Next()) {
    turn();
    if (table.State() != TableState::Browse) table.Post();
  }
}

void SaveRow(TpCustomTable& table) {
  if (table.State() != TableState::Browse) table.Post();
}

// Adds or takes back opening amounts. A terminal account's openings are
// netted, so a line of one side may already be absorbed by the other: its
// take-back is the opposite line added, and netting restores the balance.
// Elsewhere the side must still hold the amount.
void ApplyToOpening(TpCustomTable& table, TPostingMode mode, const std::string& accountCode, bool terminal,
                    TPostingTarget* targets, int count) {
  if (mode == pmUnPostFromAccounts && terminal) {
    for (int i = 0; i < count; ++i) targets[i].Amount = -targets[i].Amount;
    ApplyPosting(table, pmPostToAccounts, targets, count);
    for (int i = 0; i < count; ++i) NetOpeningPair(table, targets[i].DebitField, targets[i].CreditField);
    return;
  }
  if (mode == pmUnPostFromAccounts) CheckTakeBack(table, accountCode, targets, count);
  ApplyPosting(table, mode, targets, count);
}

}  // namespace

void CheckTakeBack(TpCustomTable& table, const std::string& accountCode, const TPostingTarget* targets, int count) {
  for (int i = 0; i < count; ++i) {
    const TPostingTarget& target = targets[i];
    if (target.Amount.isZero()) continue;
    if (table.FldRdAmount(FieldOf(target)) < Abs(target.Amount))
      throw TpExceptionRuntime(
          Format("balances of account %s [%s] are out of step with the journal, run the accounting rebuild",
                 {accountCode, target.Currency}));
  }
}

void ApplyPosting(TpCustomTable& table, TPostingMode mode, const TPostingTarget* targets, int count) {
  for (int i = 0; i < count; ++i) {
    const TPostingTarget& target = targets[i];
    if (target.Amount.isZero()) continue;
    const int field = FieldOf(target);
    const TAmount change = mode == pmPostToAccounts ? Abs(target.Amount) : -Abs(target.Amount);
    table.FldWrAmount(field, table.FldRdAmount(field) + change);
  }
}

// ==== Account rows ============================================================================

namespace {

struct ActTargets {
  TPostingTarget items[2];
};

ActTargets AccountTargets(bool opening, TAmount usd, TAmount lbp) {
  const CurrencySetting& currencies = InstalledCurrencySetting();
  using A = TTblCustomAct;
  return {{{opening ? A::OPDBUSD : A::TXDBUSD, opening ? A::OPCRUSD : A::TXCRUSD, usd, currencies.BaseCurrency()},
           {opening ? A::OPDBLBP : A::TXDBLBP, opening ? A::OPCRLBP : A::TXCRLBP, lbp, currencies.LocalCurrency()}}};
}

}  // namespace

void TTblCustomAct::PostAmounts(TPostingMode aPostingMode, TAmount aAmountUSD, TAmount aAmountLBP,
                                bool aMustResetDChOk) {
  const ActTargets targets = AccountTargets(false, aAmountUSD, aAmountLBP);
  if (aPostingMode == pmUnPostFromAccounts) CheckTakeBack(*this, FldRdString(CODE), targets.items, 2);
  ApplyPosting(*this, aPostingMode, targets.items, 2);
  AdjustAfterPosting(aPostingMode, aMustResetDChOk);
  SaveRow(*this);
}

void TTblCustomAct::PostAmountsToOpening(TPostingMode aPostingMode, TAmount aAmountUSD, TAmount aAmountLBP) {
  ActTargets targets = AccountTargets(true, aAmountUSD, aAmountLBP);
  ApplyToOpening(*this, aPostingMode, FldRdString(CODE), IsTerminalAccount(), targets.items, 2);
  CheckOpeningDuality();
}

void TTblCustomAct::MoveAmountsToOpening(TPostingMode aPostingMode, TAmount aAmountUSD, TAmount aAmountLBP) {
  // The transaction step may be the take-back: refuse it before the opening
  // changes (the opening step, when it takes back, checks before writing).
  if (aPostingMode == pmPostToAccounts)
    CheckTakeBack(*this, FldRdString(CODE), AccountTargets(false, aAmountUSD, aAmountLBP).items, 2);
  PostAmountsToOpening(aPostingMode, aAmountUSD, aAmountLBP);
  PostAmounts(OtherPostingMode(aPostingMode), aAmountUSD, aAmountLBP, false);
}

void TTblCustomAct::CheckOpeningDuality() {
  if (!IsTerminalAccount()) return;
  NetOpeningPair(*this, OPDBUSD, OPCRUSD);
  NetOpeningPair(*this, OPDBLBP, OPCRLBP);
}

void TTblCustomAct::ClearAllBalances() {
  ClearTotalsOfAllRows(*this, {"OPDBUSD", "OPCRUSD", "TXDBUSD", "TXCRUSD", "OPDBLBP", "OPCRLBP", "TXDBLBP", "TXCRLBP"});
}

void TTblCustomAct::ClearOpeningBalances() {
  for (int field : {OPDBUSD, OPCRUSD, OPDBLBP, OPCRLBP}) FldWrAmount(field, TAmount());
}

void TTblCustomAct::BalancesToOpenDate() {
  ForEveryRow(*this, [this] {
    TurnBalanceIntoOpening(*this, OPDBUSD, OPCRUSD, TXDBUSD, TXCRUSD);
    TurnBalanceIntoOpening(*this, OPDBLBP, OPCRLBP, TXDBLBP, TXCRLBP);
  });
}

// ==== Per-currency rows =======================================================================

namespace {

struct CurTargets {
  TPostingTarget items[3];
};

CurTargets CurrencyTargets(TTblCustomCur& row, bool opening, TAmount cur, TAmount usd, TAmount lbp) {
  const CurrencySetting& currencies = InstalledCurrencySetting();
  using C = TTblCustomCur;
  return {{{opening ? C::OPDBCUR : C::TXDBCUR, opening ? C::OPCRCUR : C::TXCRCUR, cur, row.FldRdString(C::CURRENCY)},
           {opening ? C::OPDBUSD : C::TXDBUSD, opening ? C::OPCRUSD : C::TXCRUSD, usd, currencies.BaseCurrency()},
           {opening ? C::OPDBLBP : C::TXDBLBP, opening ? C::OPCRLBP : C::TXCRLBP, lbp, currencies.LocalCurrency()}}};
}

// Deletes the row the take-back emptied (a row still being inserted is only abandoned).
bool DeleteIfEmptied(TTblCustomCur& row, TPostingMode mode) {
  if (mode != pmUnPostFromAccounts || !row.HasZeroTotals()) return false;
  row.Delete();
  return true;
}

}  // namespace

void TTblCustomCur::PostAmounts(TPostingMode aPostingMode, TAmount aAmountCUR, TAmount aAmountUSD,
                                TAmount aAmountLBP) {
  const CurTargets targets = CurrencyTargets(*this, false, aAmountCUR, aAmountUSD, aAmountLBP);
  if (aPostingMode == pmUnPostFromAccounts) CheckTakeBack(*this, FldRdString(CODE), targets.items, 3);
  ApplyPosting(*this, aPostingMode, targets.items, 3);
  if (!DeleteIfEmptied(*this, aPostingMode)) SaveRow(*this);
}

void TTblCustomCur::PostAmountsToOpening(TPostingMode aPostingMode, TAmount aAmountCUR, TAmount aAmountUSD,
                                        TAmount aAmountLBP) {
  CurTargets targets = CurrencyTargets(*this, true, aAmountCUR, aAmountUSD, aAmountLBP);
  ApplyToOpening(*this, aPostingMode, FldRdString(CODE), IsTerminalAccount(), targets.items, 3);
  if (!DeleteIfEmptied(*this, aPostingMode)) CheckOpeningDuality();
}

void TTblCustomCur::MoveAmountsToOpening(TPostingMode aPostingMode, TAmount aAmountCUR, TAmount aAmountUSD,
                                        TAmount aAmountLBP) {
  CurTargets opening = CurrencyTargets(*this, true, aAmountCUR, aAmountUSD, aAmountLBP);
  // The transaction take-back is checked first: nothing changes when it would be refused.
  if (aPostingMode == pmPostToAccounts)
    CheckTakeBack(*this, FldRdString(CODE), CurrencyTargets(*this, false, aAmountCUR, aAmountUSD, aAmountLBP).items, 3);
  // Not PostAmountsToOpening: the row may look empty between the steps.
  ApplyToOpening(*this, aPostingMode, FldRdString(CODE), IsTerminalAccount(), opening.items, 3);
  CheckOpeningDuality();
  PostAmounts(OtherPostingMode(aPostingMode), aAmountCUR, aAmountUSD, aAmountLBP);
}

void TTblCustomCur::CheckOpeningDuality() {
  if (!IsTerminalAccount()) return;
  NetOpeningPair(*this, OPDBCUR, OPCRCUR);
  NetOpeningPair(*this, OPDBUSD, OPCRUSD);
  NetOpeningPair(*this, OPDBLBP, OPCRLBP);
}

void TTblCustomCur::ClearAllBalances() {
  ClearTotalsOfAllRows(*this, {"OPDBUSD", "OPCRUSD", "TXDBUSD", "TXCRUSD", "OPDBLBP", "OPCRLBP", "TXDBLBP", "TXCRLBP",
                               "OPDBCUR", "OPCRCUR", "TXDBCUR", "TXCRCUR"});
}

void TTblCustomCur::ClearOpeningBalances() {
  for (int field = OPDBCUR; field <= OPCRLBP; ++field) FldWrAmount(field, TAmount());
}

void TTblCustomCur::BalancesToOpenDate() {
  ForEveryRow(*this, [this] {
    TurnBalanceIntoOpening(*this, OPDBCUR, OPCRCUR, TXDBCUR, TXCRCUR);
    TurnBalanceIntoOpening(*this, OPDBUSD, OPCRUSD, TXDBUSD, TXCRUSD);
    TurnBalanceIntoOpening(*this, OPDBLBP, OPCRLBP, TXDBLBP, TXCRLBP);
  });
}

}  // namespace kelm
