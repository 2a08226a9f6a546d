// What an auxiliary account decides and adds when the exports write it: to
// which branch it still goes, whether the back office takes it, and the
// computed elements of its back-office record.
#include <pugixml.hpp>

#include <string>

#include "accounting/auxiliary/aux_category_table.h"
#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/currency_conversion.h"
#include "accounting/table_currency_rates.h"
#include "foundation/amount_text.h"
#include "foundation/strings.h"

namespace kelm {

bool TTblAuxilAct::IsRecordExportable(std::string_view aDestinationBranch) {
  const std::string code = FldRdString(CODE);
  // GetBranchExportFlag answers true when the branch already has the account.
  if (GetBranchExportFlag(aDestinationBranch)) return false;
  const bool allowed = IsAuxilExportableToBranch(code, aDestinationBranch);
  SetOrderPrimary();
  SeekExact({TpKey(code)});
  return allowed;
}

bool TTblAuxilAct::IsRecordExportableToBackOff() {
  const std::optional<TMobileExportModel> model = InstalledMobileExportModels().SelectedBackOfficeModel(*GetCompany());
  if (!model) return false;
  if (model->ExportFromAllCateg) return !GetTreeHasChild() || model->ExportAuxFather;
  return !GetTreeHasChild() && StrInRange(FldRdString(CATEGORY), model->ExportFromCateg, model->ExportToCateg);
}

void TTblAuxilAct::ExportBackOfficeExtraInfoToXML(pugi::xml_node aRecord) {
  const auto add = [&](const char* name, const std::string& value) {
    aRecord.append_child(name).text().set(value.c_str());
  };
  const std::string code = FldRdString(CODE);
  const std::optional<TMobileExportModel> model = InstalledMobileExportModels().SelectedBackOfficeModel(*GetCompany());
  add("NAME", model && model->AuxilNameToExport == aneSmarterName ? GetSmarterName() : GetActName());

  // The address may be read from the account's fathers: on a second instance.
  const std::string category = FldRdString(CATEGORY);
  const bool hasCredit = FldRdBoolean(HASCREDIT);
  const TAmount creditMax = FldRdAmount(CREDITMAX);
  const std::string creditCurrency = FldRdString(CREDITCUR);
  std::string address;
  {
    TTblAuxilAct& clone = GetTableAuxilActClone();
    clone.SetOrderPrimary();
    if (clone.SeekExact({TpKey(code)})) address = clone.GetAddress();
  }
  if (!address.empty()) add("ADDRESS", address);
  if (hasCredit) {
    TableCurrencyRates rates(System());
    add("CREDITMAXLOCAL", StrAmount(2, ConvAmount(rates, creditCurrency, rates.LocalCurrency(), 2, creditMax)));
    add("CREDITMAXBASE", StrAmount(2, ConvAmount(rates, creditCurrency, rates.BaseCurrency(), 2, creditMax)));
  }
  TTblAuxCategory& categories = GetTableAuxCateg();
  categories.SetOrderPrimary();
  if (!category.empty() && categories.SeekExact({TpKey(category)}))
    add("VATAPPLIC", categories.GetVATApplication() == vaSubjectToVat ? "V" : "E");
  TTblAuxilAct& clone = GetTableAuxilActClone();
  clone.SetOrderPrimary();
  if (clone.SeekExact({TpKey(code)})) {
    add("USDBALANCE", StrAmount(2, clone.GetUSDbal()));
    add("LBPBALANCE", StrAmount(2, clone.GetLBPbal()));
  }
}

}  // namespace kelm
