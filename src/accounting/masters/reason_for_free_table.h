#pragma once
// TTblResnFree ("Resnfree"): why a document line gives goods free of charge
// (samples, gift, replacement ...). A reason says how free goods received on
// a purchase weigh on the item's average cost, whether the free price is
// exceptional (never proposed again when pricing by last price) and whether
// the reason is printed on documents. A new company starts with four.
#include <memory>
#include <string>
#include <string_view>

#include "accounting/masters/mobile_export_model.h"
#include "data/company_table.h"
#include "data/option_tags.h"

namespace pugi {
class xml_node;
}

namespace kelm {

// How free goods received on a purchase affect the item's average cost.
enum TOnPurchaseType : uint8_t {
  ptDecrease,  // D
  ptPreserve,  // P
  ptFOB,       // F: received at FOB price
};
const TOptionTagSet& OptionTags(TOnPurchaseType);

class TTblResnFree : public TpCompanyTable {
  KELM_TABLE_CLASS(TTblResnFree, TpCompanyTable)

 public:
  enum : int { CODE, NAME, ONPURCHASE, FREEEXCEPTIONAL, ISPRINTED };
  static constexpr int kCodeSize = 8;

  TOnPurchaseType GetPurchaseType() { return static_cast<TOnPurchaseType>(FldRdOptionTag(ONPURCHASE)); }
  void SetPurchaseType(TOnPurchaseType value) { FldWrOptionTag(ONPURCHASE, value); }

  // The reason's FREEEXCEPTIONAL; true for a reason that does not exist.
  static bool IsFreeExceptional(TableSystem& system, std::string_view aReason, const CompanyContext& company);
  // The reason's ISPRINTED; false for a reason that does not exist.
  static bool IsReasonForFreePrinted(TableSystem& system, std::string_view aReason, const CompanyContext& company);

  // The four reasons of a new company, each unless its code exists.
  void CheckResnfreeExist();
  void NewTableInitialValues() override;

  // The "REASON" elements (with "CODE" and "NAME") under the export node in
  // code order, unless the company's model leaves reasons out; false when
  // the operator stopped.
  bool ExportMobileBackOfficeToExternalApps(pugi::xml_node aExportTable, const TExportProgress& aUserOdometerAbort,
                                            bool aUseOldFormatTags) override;

 protected:
  TTblResnFree() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
};

}  // namespace kelm
