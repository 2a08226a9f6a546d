#pragma once
// TTblAuxilCur ("AuxilCur"): the currency rows of the auxiliary accounts, one
// per account and currency (the per-currency base, TTblCustomCur), with the
// unpaid sales invoices and purchases of the account in that currency. The
// rows are rebuilt from the journal.
#include <string_view>

#include "accounting/custom_account_currency_table.h"

namespace kelm {

class TTblAuxilCur : public TTblCustomCur {
  KELM_TABLE_CLASS(TTblAuxilCur, TTblCustomCur)

 public:
  enum : int {
    UNPAIDINVAMNTINCUR = kCustomCurFieldCount, UNPAIDPCHAMNTINCUR,
    kAuxilCurFieldCount,
    CURBALANCE = kAuxilCurFieldCount, USDBALANCE, LBPBALANCE, INVBALTOALOCATEINCUR, PCHBALTOALOCATEINCUR
  };

  int GetUSDBalanceFldIndexNo() const override { return USDBALANCE; }
  int GetLBPBalanceFldIndexNo() const override { return LBPBALANCE; }
  int GetCurBalanceFldIndexNo() const override { return CURBALANCE; }
  // The journal lines on their index "AuxilCurr" (account, currency, ...),
  // over this row's account and every account below it, in its currency.
  void OrderJournalForActBalance(TpCustomTable& journalLines, TJournalRangeEdges& edges) override;

  // Seeks the row of the account and currency; when it is missing and
  // `aCreateIfMissing`, appends it with the code and currency, left in
  // insert for the caller to fill and post. Whether it existed.
  bool GetAuxilCur(std::string_view aCode, std::string_view aCurrency, bool aCreateIfMissing);

  // ==== Posting and rebuild (auxiliary_posting.cpp, auxiliary_rebuild_passes.cpp) =========
  // None of them commits.

  // A journal line's amounts on the current row (PostAmounts).
  void PostJrnlXaction(TPostingMode aPostingMode, TAmount aAmountCUR, TAmount aAmountUSD, TAmount aAmountLBP) {
    PostAmounts(aPostingMode, aAmountCUR, aAmountUSD, aAmountLBP);
  }
  // A posted line moved into the opening or back out of it (MoveAmountsToOpening).
  void PostorUnpostJrnlXactionToOpening(TPostingMode aPostingMode, TAmount aAmountCUR, TAmount aAmountUSD,
                                        TAmount aAmountLBP) {
    MoveAmountsToOpening(aPostingMode, aAmountCUR, aAmountUSD, aAmountLBP);
  }
  // The twelve totals and the two unpaid amounts zero on every row.
  void ClearAllBalances() override;
  // Before the journal is posted again: deletes the rows of missing
  // accounts, of fathers and those without any opening total (the
  // currency's included), then zeroes the transaction totals of the rest;
  // always true.
  bool ClearCurrentBalances();
  // Adds the twelve totals of every row into its father's row of the same
  // currency (created when missing), children before fathers. False when
  // the odometer stopped it (the work done is kept).
  bool RebuildFatherAccountsSecondPass(const TRecordScanOdometerAbort& aOdometer);

  // Unpaid amounts plus (sales) or minus (purchases) the balance in the row's currency.
  TAmount InvBalanceToAllocate();
  TAmount PchBalanceToAllocate();

 protected:
  TTblAuxilCur() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void DefineCalcFields() override;
};

}  // namespace kelm
