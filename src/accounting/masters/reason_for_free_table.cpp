#include "accounting/masters/reason_for_free_table.h"

#include <pugixml.hpp>

#include "app/core/kelm_user_options.h"

namespace kelm {

namespace {

constexpr std::string_view kOnPurchaseTexts[] = {"Decrease AvgCost", "Preserve AvgCost", "Received at FOB price"};

struct InitialReason {
  std::string_view code, name;
  TOnPurchaseType onPurchase;
};
constexpr InitialReason kInitialReasons[] = {
    {"SAMPLE", "Samples", ptDecrease},
    {"FREE", "Free of Charge", ptPreserve},
    {"GIFT", "Gift", ptPreserve},
    {"REPLACE", "Replacement", ptFOB},
};

// The reason of that code, read on an instance of its own.
template <class Read>
bool ReadReason(TableSystem& system, std::string_view reason, const CompanyContext& company, bool missing,
                Read&& read) {
  auto table = TpCustomTable::CreateCompany<TTblResnFree>(system, company);
  table->SetOrderPrimary();
  if (reason.empty() || !table->SeekExact({TpKey(reason)})) return missing;
  return read(*table);
}

}  // namespace

const TOptionTagSet& OptionTags(TOnPurchaseType) {
  static constexpr TOptionTagSet set{"DPF", kOnPurchaseTexts};
  return set;
}

void TTblResnFree::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "Resnfree";
  props.Description = "Reasons for free ";
  props.ObjNameSingular = "Reason-for-free";
  props.ObjNamePlural = "Reasons-for-free";
  props.MainCodeSize = kCodeSize;
  props.OptionsNeeded = TUserOptionSet{HasInvoicing};
  props.Persistence = TblPrsUserData;
  props.DefaultBrowsingForm = "TSelectorReasonFree";
}

void TTblResnFree::DefineField(int fieldNo, const CompanyContext*) {
  switch (fieldNo) {
    case CODE: DefFldString("CODE", kCodeSize); break;
    case NAME: DefFldString("NAME", 50, TFieldRoles{frMainDescription}); break;
    case ONPURCHASE:
      DefFldOptionTag("ONPURCHASE", OptionTagSetOf<TOnPurchaseType>(), {},
                      [](TpCustomTable& t, int no, TpFieldValueScope scope) {
                        if (scope != fvsRestructFieldResize) t.FldWrOptionTag(no, ptDecrease);
                      });
      break;
    // Exceptional unless said otherwise, also for reasons stored before the field.
    case FREEEXCEPTIONAL:
      DefFldBoolean("FREEEXCEPTIONAL", {}, [](TpCustomTable& t, int no, TpFieldValueScope scope) {
        if (scope != fvsRestructFieldResize) t.FldWrBoolean(no, true);
      });
      break;
    case ISPRINTED: DefFldBoolean("ISPRINTED"); break;
    default: break;
  }
}

bool TTblResnFree::IsFreeExceptional(TableSystem& system, std::string_view aReason, const CompanyContext& company) {
  return ReadReason(system, aReason, company, true,
                    [](TTblResnFree& t) { return t.FldRdBoolean(FREEEXCEPTIONAL); });
}

bool TTblResnFree::IsReasonForFreePrinted(TableSystem& system, std::string_view aReason,
                                          const CompanyContext& company) {
  return ReadReason(system, aReason, company, false, [](TTblResnFree& t) { return t.FldRdBoolean(ISPRINTED); });
}

void TTblResnFree::CheckResnfreeExist() {
  SetOrderPrimary();
  for (const InitialReason& reason : kInitialReasons) {
    if (SeekExact({TpKey(reason.code)})) continue;
    Insert();
    FldWrString(CODE, reason.code);
    FldWrString(NAME, reason.name);
    SetPurchaseType(reason.onPurchase);
    Post();
  }
}

void TTblResnFree::NewTableInitialValues() {
  inherited::NewTableInitialValues();
  CheckResnfreeExist();
}

bool TTblResnFree::ExportMobileBackOfficeToExternalApps(pugi::xml_node aExportTable,
                                                        const TExportProgress& aUserOdometerAbort,
                                                        bool aUseOldFormatTags) {
  (void)aUseOldFormatTags;  // reasons have one set of tags
  const auto stopped = [&](int64_t count) { return aUserOdometerAbort && aUserOdometerAbort(count); };
  const std::optional<TMobileExportModel> model = InstalledMobileExportModels().SelectedModel(*GetCompany());
  if (model && !model->ExportReasons) return !stopped(GetRecordCount());
  SetOrderPrimary();
  int64_t count = 0;
  for (First(); HasRecord() && !Eof(); Next()) {
    if (stopped(++count)) return false;
    pugi::xml_node reason = aExportTable.append_child("REASON");
    reason.append_child("CODE").text().set(FldRdString(CODE).c_str());
    reason.append_child("NAME").text().set(FldRdString(NAME).c_str());
  }
  if (count == 0) return !stopped(0);
  return true;
}

}  // namespace kelm
