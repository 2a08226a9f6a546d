#include "accounting/masters/zone_table.h"

#include <pugixml.hpp>

namespace kelm {

TTblZone::~TTblZone() { FTblZone.reset(); }

void TTblZone::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "Zone";
  props.Description = "geographical zones & distribution routes";
  props.ObjNameSingular = "zone";
  props.ObjNamePlural = "zones";
  props.MainCodeSize = kCodeSize;
  props.Persistence = TblPrsUserData;
  props.DefaultBrowsingForm = "TSelectorZone";
}

void TTblZone::DefineField(int fieldNo, const CompanyContext* company) {
  inherited::DefineField(fieldNo, company);
  switch (fieldNo) {
    case NAME: DefFldString("NAME", 50, TFieldRoles{frMainDescription}); break;
    case SALESMAN: DefFldString("SALESMAN", kSalesmanWidth); break;
    default: break;
  }
}

void TTblZone::FillAutoCreatedName() { FldWrString(NAME, kAutoCreatedName); }

void TTblZone::SetOrderByCode(std::string_view aFromCode, std::string_view aToCode) {
  SetOrderIndexRange("PRIMARY", {TpKey(std::string(aFromCode))}, {TpKey(std::string(aToCode))});
}

TTblZone& TTblZone::GetTableZone() {
  if (!FTblZone) FTblZone = CreateSameCompany<TTblZone>(*this);
  return *FTblZone;
}

void TTblZone::DuplicateZone(std::string_view aAsZone, std::string_view aNewZoneCode) {
  TTblZone& source = GetTableZone();
  source.SetOrderPrimary();
  if (!aAsZone.empty() && source.SeekExact({TpKey(aAsZone)})) {
    for (int field = 0; field < StoredFieldCount(); ++field) {
      switch (FieldPropsPtr(field).Kind) {
        case db::pdkBoolean: FldWrBoolean(field, source.FldRdBoolean(field)); break;
        default: FldWrString(field, source.FldRdString(field)); break;
      }
    }
  }
  FldWrString(CODE, aNewZoneCode.empty() ? std::string_view(" ") : aNewZoneCode);
}

bool TTblZone::ExportMobileBackOfficeToExternalApps(pugi::xml_node aExportTable,
                                                    const TExportProgress& aUserOdometerAbort,
                                                    bool aUseOldFormatTags) {
  (void)aUseOldFormatTags;  // zones have one set of tags
  const auto stopped = [&](int64_t count) { return aUserOdometerAbort && aUserOdometerAbort(count); };
  const std::optional<TMobileExportModel> model = InstalledMobileExportModels().SelectedModel(*GetCompany());
  if (model && !model->ExportZonesRoutes) return !stopped(GetRecordCount());
  SetOrderPrimary();
  int64_t count = 0;
  for (First(); HasRecord() && !Eof(); Next()) {
    if (stopped(++count)) return false;
    if (GetTreeHasChild()) continue;  // fathers stay home
    pugi::xml_node zone = aExportTable.append_child("ZONE");
    zone.append_child("CODE").text().set(FldRdString(CODE).c_str());
    zone.append_child("NAME").text().set(FldRdString(NAME).c_str());
  }
  if (count == 0) return !stopped(0);
  return true;
}

}  // namespace kelm
