#include "accounting/masters/bill_location_table.h"

#include "app/core/kelm_user_options.h"

namespace kelm {

void TTblBillLocation::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "BillLoc";
  props.Description = "Locations";
  props.ObjNameSingular = "location";
  props.ObjNamePlural = "locations";
  props.MainCodeSize = kCodeSize;
  props.OptionsNeeded = TUserOptionSet{HasAccounting, HasScheduler, HasFixedAssets, HasInvoicing, HasPayroll};
  props.Persistence = TblPrsUserData;
  props.DefaultBrowsingForm = "TSelectorBillLocation";
}

void TTblBillLocation::DefineField(int fieldNo, const CompanyContext* company) {
  inherited::DefineField(fieldNo, company);
  if (fieldNo == NAME) DefFldString("NAME", 50, TFieldRoles{frMainDescription});
}

}  // namespace kelm
