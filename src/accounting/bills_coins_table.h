#pragma once
// The face values of a currency's bills and coins (global table "CurBills"),
// used to split an amount into bills.
#include <string_view>
#include <vector>

#include "accounting/currency_rules.h"
#include "data/global_table.h"

namespace kelm {

class TTblBillsCoins : public TpGlobalTable {
  KELM_TABLE_CLASS(TTblBillsCoins, TpGlobalTable)

 public:
  enum : int { CURRENCY, BIllSCOINS };

  // The currency's face values, smallest first.
  std::vector<TAmount> FaceValues(std::string_view currency);
  // The amount in the currency's bills, largest first (see currency_rules.h).
  void ReturnAmountInBills(std::string_view currency, std::vector<TAmountInBillsValue>& bills, TAmount amount,
                           TAmount& residue);

  ~TTblBillsCoins() override;

 protected:
  TTblBillsCoins() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void NewTableInitialValues() override;
};

}  // namespace kelm
