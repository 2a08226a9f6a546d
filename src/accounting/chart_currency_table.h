#pragma once
// TTblChartCur ("ChartCur"): the currency ledgers of the chart accounts, one
// row per account and currency (the per-currency base, TTblCustomCur).
#include <string_view>

#include "accounting/custom_account_currency_table.h"

namespace kelm {

class TTblChartCur : public TTblCustomCur {
  KELM_TABLE_CLASS(TTblChartCur, TTblCustomCur)

 public:
  enum : int { CURBALANCE = kCustomCurFieldCount, USDBALANCE, LBPBALANCE };

  int GetUSDBalanceFldIndexNo() const override { return USDBALANCE; }
  int GetLBPBalanceFldIndexNo() const override { return LBPBALANCE; }
  int GetCurBalanceFldIndexNo() const override { return CURBALANCE; }
  // The journal lines on their index "ChartCurr" (account, currency, input
  // date), ranged on this row's account and currency.
  void OrderJournalForActBalance(TpCustomTable& journalLines, TJournalRangeEdges& edges) override;

  // Seeks the row of the account and currency; when it is missing and
  // `aCreateIfMissing`, appends it with the code and currency, left in
  // insert for the caller to fill and post. Whether it existed.
  bool GetChartCur(std::string_view aCode, std::string_view aCurrency, bool aCreateIfMissing);

  // ==== Posting and rebuild (chart_posting.cpp, chart_rebuild_passes.cpp) ===================
  // None of them commits.

  // A journal line's amounts on the current row (PostAmounts).
  void PostJrnlXaction(TPostingMode aPostingMode, TAmount aAmountCUR, TAmount aAmountUSD, TAmount aAmountLBP) {
    PostAmounts(aPostingMode, aAmountCUR, aAmountUSD, aAmountLBP);
  }
  // A posted line moved into the opening or back out of it (MoveAmountsToOpening).
  void PostOrUnpostJrnlXactionToOpening(TPostingMode aPostingMode, TAmount aAmountCUR, TAmount aAmountUSD,
                                        TAmount aAmountLBP) {
    MoveAmountsToOpening(aPostingMode, aAmountCUR, aAmountUSD, aAmountLBP);
  }
  // Before the journal is posted again: deletes the ledgers of missing
  // accounts, of fathers and of inactive accounts, and those without any
  // opening total (the currency's included), then zeroes the transaction
  // totals of the rest; always true.
  bool ClearCurrentBalances();
  // Adds the twelve totals of every ledger into its father's ledger of the
  // same currency (created when missing), children before fathers. False
  // when the odometer stopped it (the work done is kept).
  bool RebuildFatherAccountsSecondPass(const TRecordScanOdometerAbort& aOdometer);

 protected:
  TTblChartCur() = default;
  void DefineTableProps(TpTableProps& props) const override;
};

}  // namespace kelm
