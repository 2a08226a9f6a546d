#include "accounting/masters/route_table.h"

#include <pugixml.hpp>

#include "accounting/masters/route_auxiliary_table.h"
#include "accounting/masters/salesman_table.h"
#include "app/core/kelm_user_options.h"
#include "data/query.h"
#include "foundation/dates.h"
#include "foundation/integer_text.h"
#include "foundation/system_clock.h"

namespace kelm {
namespace {

// Today as the model wants it: day first, or month first.
std::string ExportDate(bool dayFirst) {
  const TpDateRec today = Date2DateRec(SystemDate());
  const std::string day = Int2ZLeadStr(today.Day, 2), month = Int2ZLeadStr(today.nMonth, 2);
  const std::string year = Int2ZLeadStr(today.Year, 4);
  return dayFirst ? day + "/" + month + "/" + year : month + "/" + day + "/" + year;
}

}  // namespace

TTblRoutes::~TTblRoutes() { FTblRouteAuxil.reset(); }

void TTblRoutes::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "Routes";
  props.Description = "Routes";
  props.ObjNameSingular = "Route";
  props.ObjNamePlural = "Routes";
  props.Persistence = TblPrsUserData;
  props.DefaultBrowsingForm = "TFrmRoutes";
}

void TTblRoutes::DefineField(int fieldNo, const CompanyContext* company) {
  inherited::DefineField(fieldNo, company);
  switch (fieldNo) {
    case NAME: DefFldString("NAME", 50, TFieldRoles{frMainDescription}); break;
    case DEFAULTSALESMAN:
      // A salesman of the table where the company invoices; a plain code otherwise.
      DefFldStrRelated("DEFAULTSALESMAN", TTblSalesman::StaticClass(),
                       TFieldRoles{frExportable, frOnValueModifStampToExptToBch}, TRelationOptions{roAllowEmptySlave},
                       rfReportFailure)
          .Relations[0]
          .OptionsNeeded = TUserOptionSet{HasInvoicing};
      break;
    case MONDAY: DefFldBoolean("MONDAY"); break;
    case TUESDAY: DefFldBoolean("TUESDAY"); break;
    case WEDNESDAY: DefFldBoolean("WEDNESDAY"); break;
    case THURSDAY: DefFldBoolean("THURSDAY"); break;
    case FRIDAY: DefFldBoolean("FRIDAY"); break;
    case SATURDAY: DefFldBoolean("SATURDAY"); break;
    case SUNDAY: DefFldBoolean("SUNDAY"); break;
    default: break;
  }
}

void TTblRoutes::FillAutoCreatedName() { FldWrString(NAME, "< auto-created by KELM >"); }

TTblRouteAuxil& TTblRoutes::GetTableRouteAuxil() {
  if (!FTblRouteAuxil) FTblRouteAuxil = CreateSameCompany<TTblRouteAuxil>(*this);
  return *FTblRouteAuxil;
}

bool TTblRoutes::ExportMobileBackOfficeToExternalApps(pugi::xml_node aExportTable,
                                                      const TExportProgress& aUserOdometerAbort,
                                                      bool aUseOldFormatTags) {
  const auto stopped = [&](int64_t count) { return aUserOdometerAbort && aUserOdometerAbort(count); };
  const std::optional<TMobileExportModel> model = InstalledMobileExportModels().SelectedModel(*GetCompany());
  if (model && !model->ExportRoutes) return !stopped(GetRecordCount());
  const std::string date = ExportDate(model && model->DateFormatDMY);
  TpQuery customers(System());
  customers.Add("select auxil from " + GetTableRouteAuxil().SQLTableName() + " where route = ? order by auxilrank, auxil");
  int64_t count = 0;
  for (First(); HasRecord() && !Eof(); Next()) {
    if (stopped(++count)) return false;
    if (GetTreeHasChild()) continue;
    const std::string code = FldRdString(CODE);
    pugi::xml_node route = aExportTable.append_child("ROUTE");
    route.append_child(aUseOldFormatTags ? "ROUTE" : "CODE").text().set(code.c_str());
    route.append_child("DATE").text().set(date.c_str());
    if (const std::string salesman = FldRdString(DEFAULTSALESMAN); !salesman.empty())
      route.append_child(aUseOldFormatTags ? "SALESMAN" : "ROUTESALESMAN").text().set(salesman.c_str());
    customers.Close();
    customers.SetParams({code});
    customers.Open();
    if (customers.Eof()) continue;
    pugi::xml_node clients = route.append_child("ROUTECLIENTS");
    for (; !customers.Eof(); customers.Next())
      clients.append_child("ROUTECLIENT").append_child("CODE").text().set(customers.AsString(0).c_str());
  }
  if (count == 0) return !stopped(0);
  return true;
}

}  // namespace kelm
