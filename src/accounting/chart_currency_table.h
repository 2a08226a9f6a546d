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

 protected:
  TTblChartCur() = default;
  void DefineTableProps(TpTableProps& props) const override;
};

}  // namespace kelm
