#pragma once
// TTblDistList ("DistLst"): named sets of ledger accounts over which an
// amount is split in proportion to their shares (the members are
// TTblDistMember). A list also keeps what the voucher wizard proposes: a
// counter-account (chart, or auxiliary when DEFAULTISAUXIL is set), its
// label, and whether the labels show how each share was computed.
#include <string>

#include "data/company_table.h"

namespace kelm {

class TTblDistList : public TpCompanyTable {
  KELM_TABLE_CLASS(TTblDistList, TpCompanyTable)

 public:
  enum : int { CODE, NAME, DEFAULTISAUXIL, DEFAULTACCOUNT, DEFAULTACTLABEL, DEFAULTSHOWSHARE };
  static constexpr int kCodeSize = 8;

  // Flips the kind of the default account; the account and its label go.
  void SwitchDefaultAccountKind();
  // The default account may stay empty, except with a label or the share
  // details: then the message that refuses the record, else empty.
  std::string DefaultAccountRefusal();

 protected:
  TTblDistList() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  // Refuses a record DefaultAccountRefusal objects to.
  void DoBeforePost() override;
};

}  // namespace kelm
