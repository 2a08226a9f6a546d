// The currencies of the mobile export: code, name, latest rate, decimals
// and direction of each, for the devices to convert amounts.
#include <pugixml.hpp>

#include "accounting/currency_table.h"
#include "foundation/amount_text.h"
#include "foundation/regional.h"

namespace kelm {

bool TTblCurrency::ExportMobileBackOfficeToExternalApps(pugi::xml_node aExportTable,
                                                        const TExportProgress& aUserOdometerAbort,
                                                        bool aUseOldFormatTags) {
  (void)aUseOldFormatTags;  // currencies have one set of tags
  const auto stopped = [&](int64_t count) { return aUserOdometerAbort && aUserOdometerAbort(count); };
  // A global table: the model is the current company's.
  const CompanyContext* company = System().CurrentCompany();
  const std::optional<TMobileExportModel> model =
      company ? InstalledMobileExportModels().SelectedModel(*company) : std::nullopt;
  if (model && !model->ExportCurrenciesDef) return !stopped(GetRecordCount());
  auto rates = Create<TTblCurRate>(System());
  SetOrderPrimary();
  int64_t count = 0;
  if (HasRecords())
    for (First(); HasRecord() && !Eof(); Next()) {
      if (stopped(++count)) return false;
      const std::string code = FldRdString(CODE);
      pugi::xml_node currency = aExportTable.append_child("CURRENCY");
      currency.append_attribute("CODE").set_value(code.c_str());
      currency.append_attribute("NAME").set_value(FldRdString(NAME).c_str());
      std::string rate;
      if (code == "USD")
        rate = "1";
      else if (const auto stored = rates->StoredRateInForce(code, 0))
        // Plain digits: the devices read the rate as a number.
        rate = StrAmount(4, stored->rate, false, true);
      if (!rate.empty()) currency.append_attribute("RATE").set_value(rate.c_str());
      currency.append_attribute("DECIMALS").set_value(std::to_string(FldRdInteger(DECIMALS)).c_str());
      currency.append_attribute("RATEDIR").set_value(std::string(1, RateDirectionCodes[GetRateDir()]).c_str());
    }
  return true;
}

}  // namespace kelm
