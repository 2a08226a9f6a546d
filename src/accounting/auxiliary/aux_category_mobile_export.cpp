// The auxiliary categories of the mobile export: the devices group their
// clients by the terminal categories.
#include <pugixml.hpp>

#include "accounting/auxiliary/aux_category_table.h"

namespace kelm {

bool TTblAuxCategory::ExportMobileBackOfficeToExternalApps(pugi::xml_node aExportTable,
                                                           const TExportProgress& aUserOdometerAbort,
                                                           bool aUseOldFormatTags) {
  (void)aUseOldFormatTags;  // categories have one set of tags
  const auto stopped = [&](int64_t count) { return aUserOdometerAbort && aUserOdometerAbort(count); };
  const std::optional<TMobileExportModel> model = InstalledMobileExportModels().SelectedModel(*GetCompany());
  if (model && !model->ExportAuxilAccCateg) return !stopped(GetRecordCount());
  SetOrderPrimary();
  int64_t count = 0;
  if (HasRecords())
    for (First(); HasRecord() && !Eof(); Next()) {
      if (GetTreeHasChild()) continue;
      if (stopped(++count)) return false;
      pugi::xml_node category = aExportTable.append_child("CATEGORY");
      category.append_child("CODE").text().set(FldRdString(CODE).c_str());
      category.append_child("NAME").text().set(FldRdString(NAME).c_str());
    }
  if (count == 0) return !stopped(GetRecordCount());
  return true;
}

}  // namespace kelm
