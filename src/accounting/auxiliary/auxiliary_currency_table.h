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
