#include "accounting/auxiliary/aux_groups_table.h"

#include "accounting/auxiliary/aux_group_def_table.h"
#include "app/core/kelm_user_options.h"
#include "data/engine/connection.h"
#include "data/engine/sql_dialect.h"
#include "data/query.h"
#include "data/table_system.h"
#include "foundation/multi_language.h"
#include "foundation/strings.h"

namespace kelm {

void TTblAuxGroups::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "AuxGrps";
  props.Description = "Auxiliary Properties";
  props.ObjNameSingular = "auxiliary property";
  props.ObjNamePlural = "auxiliary properties";
  props.PrimaryIndexFields = 3;
  props.MainCodeSize = 8;
  props.Persistence = TblPrsUserData;
  props.OptionsNeeded = TUserOptionSet{HasAccounting, HasFixedAssets, HasInvoicing, HasGovBudgeting};
}

void TTblAuxGroups::DefineField(int fieldNo, const CompanyContext*) {
  switch (fieldNo) {
    case AUXCODE: DefFldString("AUXCODE", kAuxCodeSize); break;
    case LINENO: DefFldInt16("LINENO", -32767, 32767); break;
    case GROUPCODE: DefFldStrRelated("GROUPCODE", TTblAuxGroupDef::StaticClass(), {}, {}, rfReportFailure); break;
    case VALUECODE: DefFldString("VALUECODE", 50); break;
    default: break;
  }
}

void TTblAuxGroups::DefineIndexes() {
  inherited::DefineIndexes();
  DefineIndexSecondary(kIdxAuxGroupValue, "AUXCODE;GROUPCODE;VALUECODE");
}

void TTblAuxGroups::SetOrderByAuxGroupValue() {
  if (GetADVIndexName() != kIdxAuxGroupValue) SetOrderIndex(kIdxAuxGroupValue);
}

bool TTblAuxGroups::AnyRowWith(TableSystem& system, const CompanyContext& company, std::string_view fieldName,
                               std::string_view value) {
  auto probe = CreateCompany<TTblAuxGroups>(system, company);
  const db::PhysicalTable& physical = probe->PhysicalTable();
  if (!system.Connection().TableExists(physical.scope, physical.baseName)) return false;
  TpQuery query(system, "AuxGrpsAnyRowWith");
  query.Add("select count(*) from " + probe->SQLTableName() + " where " + db::QuoteIdentifier(std::string(fieldName)) +
            " = ?");
  query.SetParams({std::string(value)});
  query.Open();
  return !query.Eof() && query.AsInteger(0) > 0;
}

bool TTblAuxGroups::CertifyRecord() {
  if (!inherited::CertifyRecord()) return false;
  const std::string value = FldRdString(VALUECODE);
  const std::string upper = UpperStr(value);
  if (upper != value)
    CertifyError(XFormat("VALUECODE [%s] includes lowercase chartacters. Reset to uppercase.", {value}), csCorrected);
  FldWrString(VALUECODE, upper);
  Post();
  return true;
}

}  // namespace kelm
