#pragma once
// TTblCreditCard ("CrCard"): the credit-card brands of a company, which cash
// lines and credit slips name. A brand keeps the pool account where its
// receipts gather (a chart account, or an auxiliary account when ISAUXIL is
// set), the expense accounts of deposits and other charges, and an
// auxiliary account of its own.
#include <string_view>

#include "data/company_table.h"

namespace kelm {

class TTblCreditCard : public TpCompanyTable {
  KELM_TABLE_CLASS(TTblCreditCard, TpCompanyTable)

 public:
  enum : int { CODE, NAME, ISAUXIL, POOLACCOUNT, AUXILACCOUNT, EXPDEPOSACT, EXPOTHERACT, COMMENTS };
  static constexpr int kCodeSize = 8;

  // Switches the pool account between the chart and the auxiliary accounts;
  // a real switch empties POOLACCOUNT, whose old code belongs to the other
  // kind. The same kind changes nothing.
  void SetPoolKind(bool aAuxiliary);

 protected:
  TTblCreditCard() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
};

}  // namespace kelm
