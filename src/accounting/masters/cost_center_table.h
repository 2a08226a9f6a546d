#pragma once
// TTblCostCenterAct ("CCenter"): the company's tree of cost centres, a
// directory tree of codes with a name. Only what the business units need to
// carry themselves over into it is declared here; the cost centres' own
// subsystem brings the rest.
#include <string_view>

#include "data/comp_tree_table.h"

namespace kelm {

class TTblCostCenterAct : public TpCompTreeTable {
  KELM_TABLE_CLASS(TTblCostCenterAct, TpCompTreeTable)

 public:
  enum : int { NAME = kTreeFieldCount };
  static constexpr int kCodeSize = 16;
  static constexpr std::string_view kAutoCreatedName = "< auto-created by KELM >";

 protected:
  TTblCostCenterAct() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void FillAutoCreatedName() override;
};

}  // namespace kelm
