#pragma once
// TTblRoutes ("Routes"): the circuits salesmen drive through a fixed list of
// customers, a directory tree whose fathers group routes. A terminal route
// has the weekdays on which it is served, an optional default salesman (who
// takes the place of the customers' own on documents coming from back
// offices) and its customers in visiting order (route_auxiliary_table.h).
// Routes scope reports and the salesman substitution, filter stock windows
// and go to the mobile devices; they are not exchanged between branches.
#include <memory>
#include <string_view>

#include "accounting/masters/mobile_export_model.h"
#include "data/comp_tree_table.h"

namespace pugi {
class xml_node;
}

namespace kelm {

class TTblRouteAuxil;

class TTblRoutes : public TpCompTreeTable {
  KELM_TABLE_CLASS(TTblRoutes, TpCompTreeTable)

 public:
  enum : int { NAME = kTreeFieldCount, DEFAULTSALESMAN, MONDAY, TUESDAY, WEDNESDAY, THURSDAY, FRIDAY, SATURDAY, SUNDAY };
  // The salesman code where the company has no invoicing (no salesmen table).
  static constexpr int kPlainSalesmanWidth = 16;

  // The customers of routes, an instance of this table's company.
  TTblRouteAuxil& GetTableRouteAuxil();
  // A "ROUTE" element for each terminal route under the export node, unless
  // the company's model leaves routes out: its code ("ROUTE" in the old
  // tags, "CODE" in the new), today's date in the model's form, its default
  // salesman ("SALESMAN" old, "ROUTESALESMAN" new) and its customers in
  // "ROUTECLIENTS" when it has any. False when the operator stopped.
  bool ExportMobileBackOfficeToExternalApps(pugi::xml_node aExportTable, const TExportProgress& aUserOdometerAbort,
                                            bool aUseOldFormatTags) override;
  ~TTblRoutes() override;

 protected:
  TTblRoutes() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void FillAutoCreatedName() override;

 private:
  std::unique_ptr<TTblRouteAuxil> FTblRouteAuxil;
};

}  // namespace kelm
