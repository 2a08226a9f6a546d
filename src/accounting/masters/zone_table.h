#pragma once
// TTblZone ("Zone"): the geographical zones into which a company divides its
// customers and its distribution, a directory tree of codes ("A.1" under
// "A"). Auxiliary accounts carry a zone, offers and reports select by zone,
// and the mobile export sends the terminal zones to the salesmen's devices.
// A zone keeps a salesman code of its own, related to nothing.
#include <memory>
#include <string>
#include <string_view>

#include "accounting/masters/mobile_export_model.h"
#include "data/comp_tree_table.h"

namespace pugi {
class xml_node;
}

namespace kelm {

class TTblZone : public TpCompTreeTable {
  KELM_TABLE_CLASS(TTblZone, TpCompTreeTable)

 public:
  enum : int { NAME = kTreeFieldCount, SALESMAN };
  static constexpr int kCodeSize = 20;
  static constexpr int kSalesmanWidth = 8;
  static constexpr std::string_view kAutoCreatedName = "< auto-created by KELM >";

  // The primary order limited to the codes from `aFromCode` to `aToCode`.
  void SetOrderByCode(std::string_view aFromCode, std::string_view aToCode);
  // A second instance of the same company, for reading other zones without
  // moving this one.
  TTblZone& GetTableZone();
  // Fills the record being inserted with every field of zone `aAsZone`, then
  // gives it the new code (a single space when none is given, for the
  // operator to replace). A zone that does not exist copies nothing.
  void DuplicateZone(std::string_view aAsZone, std::string_view aNewZoneCode);
  // The "ZONE" elements of the terminal zones (with "CODE" and "NAME") under
  // the export node, unless the company's model leaves zones out; false when
  // the operator stopped (what was written stays).
  bool ExportMobileBackOfficeToExternalApps(pugi::xml_node aExportTable, const TExportProgress& aUserOdometerAbort,
                                            bool aUseOldFormatTags) override;
  ~TTblZone() override;

 protected:
  TTblZone() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void FillAutoCreatedName() override;

 private:
  std::unique_ptr<TTblZone> FTblZone;
};

}  // namespace kelm
