// Entry, numbering, VAT, stock, auto-copy, import, identity and e-mail
// settings of a company, with their computed defaults and the rules by which
// the certification switches off what a company cannot use.
#include "app/core/company_settings_entry.h"

#include <algorithm>

#include "app/core/company_settings.h"
#include "app/core/company_settings_values.h"
#include "data/company_context.h"
#include "foundation/application_services.h"

namespace kelm {

namespace {

// Module options the auto-copy of generated vouchers needs.
constexpr TKELMuserOption kHasAutoCopy = 12;
constexpr TKELMuserOption kHasAccounting = 49;
constexpr TKELMuserOption kHasInvoicing = 52;

std::string DefaultInterfaceDefault(const TpCompanySettings& settings) {
  return settings.Installation().FiscalRegion == usrRegionLebanon ? "T" : "F";
}

// VAT is never computed to more decimals than the local currency has, nor
// beyond cents; the Lebanese pound has none.
std::string VatDecimalNbrDefault(const TpCompanySettings& settings) {
  const std::string local = settings.Installation().CurrencyLocal;
  if (IsLebanesePounds(local)) return "0";
  const auto currency = AppServices().FindCurrency(local);
  return std::to_string(currency ? std::min(2, currency->decimals) : 2);
}

std::string LocationDefault(const TpCompanySettings& settings) {
  return std::string(FiscalRegionLocation(settings.Installation().FiscalRegion));
}

// Before a choice was stored, the older "create missing" switches decided.
std::string DoWhenMissingStkDefault(const TpCompanySettings& settings) {
  return settings.GetAutoCopyCreateMissingStkItems() ? "A" : "K";
}
std::string DoWhenMissingAuxDefault(const TpCompanySettings& settings) {
  return settings.GetAutoCopyCreateMissingAuxil() ? "A" : "K";
}

// A stored character outside "KAR" counts as no choice.
TDoWhenMissing DoWhenMissing(const TpCompanySettings& settings, std::string_view id, TComputedDefault fallback) {
  std::string code = settings.ReadSetting(id);
  if (code.size() != 1 || kDoWhenMissingCodes.find(code[0]) == std::string_view::npos) code = fallback(settings);
  return settings_detail::FromText<TDoWhenMissing>(code);
}

}  // namespace

KELM_COMPANY_ENTRY_SETTINGS(KELM_DEFINE_COMPANY_SETTING, KELM_DEFINE_COMPANY_SETTING_STORE,
                            KELM_DEFINE_NO_COMPANY_SETTING)

TDoWhenMissing TpCompanySettings::GetDoWhenMissingStk() const {
  return DoWhenMissing(*this, "COMPANY.DOWHENMISSINGSTK", DoWhenMissingStkDefault);
}

TDoWhenMissing TpCompanySettings::GetDoWhenMissingAux() const {
  return DoWhenMissing(*this, "COMPANY.DOWHENMISSINGAUX", DoWhenMissingAuxDefault);
}

bool TpCompanySettings::AutoCopyAutoGenVchAllowed() const {
  return company_.HasOption(kHasAutoCopy) && company_.HasOption(kHasAccounting) &&
         company_.HasOption(kHasInvoicing) && Installation().CompaniesCount > 1;
}

bool TpCompanySettings::CertifySettings() const {
  bool changed = false;
  if (GetAutoCopyAutoGenVch() && !AutoCopyAutoGenVchAllowed()) {
    StoreAutoCopyAutoGenVch(false);
    changed = true;
  }
  if (GetPrtVAT10() && Installation().FiscalRegion != usrRegionLebanon) {
    StorePrtVAT10(false);
    changed = true;
  }
  return changed;
}

void settings_detail::AppendEntrySettingKeys(std::vector<TCompanySettingKey>& keys) {
  std::vector<TCompanySettingKey> mine = {
      KELM_COMPANY_ENTRY_SETTINGS(KELM_COMPANY_SETTING_KEY, KELM_COMPANY_SETTING_KEY, KELM_COMPANY_SETTING_ONLY_KEY)};
  MarkPerOperator(mine, {"CHEQUE-ENDORSED-SORTBY-DUEDATE", "ATTENDANCE-FORMAT", "ATTENDANCE-DATEFORMAT"});
  SetComputedDefault(mine, "HAS DEFAULT INTERFACE", DefaultInterfaceDefault);
  SetComputedDefault(mine, "VAT-DECIMAL-NBR", VatDecimalNbrDefault);
  SetComputedDefault(mine, "ADDRESS-LOCATION", LocationDefault);
  SetComputedDefault(mine, "COMPANY.DOWHENMISSINGSTK", DoWhenMissingStkDefault);
  SetComputedDefault(mine, "COMPANY.DOWHENMISSINGAUX", DoWhenMissingAuxDefault);
  for (TCompanySettingKey& key : mine)
    if (key.Identifier == "EMAIL.SETTINGS.PASSWORD") key.Secret = true;
  keys.insert(keys.end(), mine.begin(), mine.end());
}

}  // namespace kelm
