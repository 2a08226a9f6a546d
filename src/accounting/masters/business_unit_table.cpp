#include "accounting/masters/business_unit_table.h"

#include "app/core/kelm_user_options.h"
#include "data/table_register.h"
#include "foundation/multi_language.h"

namespace kelm {

void TTblBusinessUnit::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "PayBUnit";
  props.Description = "Business Units";
  props.ObjNameSingular = "Business unit";
  props.ObjNamePlural = "Business units";
  props.MainCodeSize = kCodeSize;
  props.OptionsNeeded = TUserOptionSet{HasFixedAssets, HasPayroll, HasHumanResources};
  props.Persistence = TblPrsUserData;
  props.DefaultBrowsingForm = "TSelectorBusUnit";
}

void TTblBusinessUnit::DefineField(int fieldNo, const CompanyContext* company) {
  inherited::DefineField(fieldNo, company);
  switch (fieldNo) {
    case NAME: DefFldString("NAME", 50, TFieldRoles{frMainDescription}); break;
    case ACCOUNTINGTAG: DefFldString("ACCOUNTINGTAG", kAccountingTagWidth); break;
    default: break;
  }
}

void TTblBusinessUnit::FillAutoCreatedName() { FldWrString(NAME, kAutoCreatedName); }

void TTblBusinessUnit::GetNewDefaultValues() {
  SetOrderPrimary();
  if (SeekExact({TpKey(kDefaultUnit)})) return;
  Insert();
  FldWrString(CODE, kDefaultUnit);
  FldWrString(NAME, kDefaultUnitName);
  Post();
}

void TTblBusinessUnit::SessionInitAfterLogin(TpTableRegister& reg, bool currentOperAccessCompany) const {
  inherited::SessionInitAfterLogin(reg, currentOperAccessCompany);
  static_cast<TTblBusinessUnit&>(reg.GetPublicTable()).GetNewDefaultValues();
}

bool TTblBusinessUnit::MayDeleteCurrentRecord(std::string& reason) {
  if (FldRdString(CODE) == kDefaultUnit) {
    reason = XFormat("you cannot delete the default business unit");
    return false;
  }
  return inherited::MayDeleteCurrentRecord(reason);
}

}  // namespace kelm
