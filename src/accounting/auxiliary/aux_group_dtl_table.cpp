#include "accounting/auxiliary/aux_group_dtl_table.h"

#include "accounting/auxiliary/aux_group_def_table.h"
#include "accounting/auxiliary/aux_groups_table.h"
#include "app/core/kelm_user_options.h"
#include "foundation/multi_language.h"

namespace kelm {

void TTblAuxGroupDtl::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "AuxGrDtl";
  props.Description = "Auxiliary Property Details";
  props.ObjNameSingular = "auxiliary property detail";
  props.ObjNamePlural = "auxiliary properties details";
  props.PrimaryIndexFields = 2;
  props.MainCodeSize = 8;
  props.Persistence = TblPrsUserData;
  props.OptionsNeeded = TUserOptionSet{HasAccounting, HasFixedAssets, HasInvoicing, HasGovBudgeting};
}

void TTblAuxGroupDtl::DefineField(int fieldNo, const CompanyContext*) {
  switch (fieldNo) {
    case GROUPCODE: DefFldStrRelated("GROUPCODE", TTblAuxGroupDef::StaticClass(), {}, {}, rfReportFailure); break;
    case CODE: DefFldString("CODE", 16); break;
    case NAME: DefFldString("NAME", 50, TFieldRoles{frMainDescription}); break;
    default: break;
  }
}

std::string TTblAuxGroupDtl::RecordDescriptionFor(std::span<const db::DbValue> keys, const CompanyContext* company) {
  TpCustomTable* found = PublicFindAOf(StaticClass(), keys, company);
  return found ? found->FldRdString(NAME) : std::string();
}

bool TTblAuxGroupDtl::MayDeleteCurrentRecord(std::string& reason) {
  if (!inherited::MayDeleteCurrentRecord(reason)) return false;
  try {
    if (!TTblAuxGroups::AnyRowWith(System(), *GetCompany(), "VALUECODE", FldRdString(CODE))) return true;
  } catch (const std::exception&) {
    return true;  // the count could not be made: the framework's answer stands
  }
  reason = XFormat("Value assigned to auxiliaries");
  return false;
}

bool TTblAuxGroupDtl::IsValidValueCode(std::string_view code) {
  static constexpr std::string_view kOthers = "\"$&-./:[]";
  for (char c : code)
    if (!(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9') && kOthers.find(c) == std::string_view::npos) return false;
  return true;
}

bool TTblAuxGroupDtl::CertifyRecord() {
  if (!inherited::CertifyRecord()) return false;
  const std::string code = FldRdString(CODE);
  if (!IsValidValueCode(code)) CertifyError("Code [%s] includes invalid characters", {code}, csError);
  return true;
}

}  // namespace kelm
