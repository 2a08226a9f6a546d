#include "accounting/masters/cost_center_table.h"

namespace kelm {

void TTblCostCenterAct::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "CCenter";
  props.Description = "cost-centers";
  props.ObjNameSingular = "cost-center";
  props.ObjNamePlural = "cost-centers";
  props.MainCodeSize = kCodeSize;
  props.Persistence = TblPrsUserData;
}

void TTblCostCenterAct::DefineField(int fieldNo, const CompanyContext* company) {
  inherited::DefineField(fieldNo, company);
  if (fieldNo == NAME) DefFldString("NAME", 50, TFieldRoles{frMainDescription});
}

void TTblCostCenterAct::FillAutoCreatedName() { FldWrString(NAME, kAutoCreatedName); }

}  // namespace kelm
