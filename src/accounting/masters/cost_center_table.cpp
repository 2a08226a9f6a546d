#include "accounting/masters/cost_center_table.h"

#include "foundation/date_range.h"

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
  switch (fieldNo) {
    case NAME: DefFldString("NAME", 50, TFieldRoles{frMainDescription}); break;
    case ISCLOSED: DefFldBoolean("ISCLOSED"); break;
    case CLOSEDDATE: DefFldDate("CLOSEDDATE", true, 0, kSystemMaxDate); break;
    default: break;
  }
}

void TTblCostCenterAct::FillAutoCreatedName() { FldWrString(NAME, kAutoCreatedName); }

}  // namespace kelm
