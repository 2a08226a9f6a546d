#pragma once
// TTblCostCenterAct ("CCenter"): the company's tree of cost centres, a
// directory tree of codes with a name; a closed cost centre takes no shares
// dated after its closing date. Only what the business units and the journal
// need is declared here; the cost centres' own subsystem brings the rest.
#include <string_view>

#include "data/comp_tree_table.h"

namespace kelm {

class TTblCostCenterAct : public TpCompTreeTable {
  KELM_TABLE_CLASS(TTblCostCenterAct, TpCompTreeTable)

 public:
  enum : int { NAME = kTreeFieldCount, ISCLOSED, CLOSEDDATE };
  static constexpr int kCodeSize = 16;
  static constexpr std::string_view kAutoCreatedName = "< auto-created by KELM >";

 protected:
  TTblCostCenterAct() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void FillAutoCreatedName() override;
};

}  // namespace kelm
