// Accounting labels, document titles and printing choices of a company.
#include "app/core/company_settings_labels.h"

#include "app/core/company_settings.h"
#include "app/core/company_settings_values.h"
#include "foundation/strings.h"

namespace kelm {

namespace {

// An older installation could title its proforma "Quotation" with its own
// switch; that company keeps quotations without a title until it chooses.
std::string QuotationHasDenominationDefault(const TpCompanySettings& settings) {
  const bool proformaIsQuotation = settings_detail::TextIsTrue(settings.ReadSetting("PROFORMA-HAS-DENOMINATION")) &&
                                   UpperStr(settings.GetProformaDenomination()) == "QUOTATION";
  return proformaIsQuotation ? "F" : "T";
}

// Each family of documents prints its references as the company does in general.
std::string GeneralPrintingOption(const TpCompanySettings& settings) {
  return settings_detail::ToText<TXactionPrintingOption>(settings.GetXactionPrintingOpt());
}

std::string PrintVat10Default(const TpCompanySettings& settings) {
  return settings.Installation().FiscalRegion == usrRegionLebanon ? "T" : "F";
}

}  // namespace

KELM_COMPANY_LABEL_SETTINGS(KELM_DEFINE_COMPANY_SETTING, KELM_DEFINE_COMPANY_SETTING_STORE,
                            KELM_DEFINE_NO_COMPANY_SETTING)

void settings_detail::AppendLabelSettingKeys(std::vector<TCompanySettingKey>& keys) {
  std::vector<TCompanySettingKey> mine = {
      KELM_COMPANY_LABEL_SETTINGS(KELM_COMPANY_SETTING_KEY, KELM_COMPANY_SETTING_KEY, KELM_COMPANY_SETTING_ONLY_KEY)};
  MarkPerOperator(mine, {"QUICK-INV-FOOTER"});
  SetComputedDefault(mine, "QUOTATION-HAS-DENOMINATION", QuotationHasDenominationDefault);
  for (std::string_view family :
       {"PRODUCTION.PRINTING.OPTION", "JVOUCHER.PRINTING.OPTION", "DBCR.PRINTING.OPTION", "RECPAY.PRINTING.OPTION",
        "FASSETS.PRINTING.OPTION", "INVOICE.PRINTING.OPTION", "SUPPORD.PRINTING.OPTION", "CLIORD.PRINTING.OPTION",
        "GOV.PRINTING.OPTION", "PURCHASE.PRINTING.OPTION", "STKINOUT.PRINTING.OPTION", "TRANSFER.PRINTING.OPTION"})
    SetComputedDefault(mine, family, GeneralPrintingOption);
  SetComputedDefault(mine, "PRINT VAT 10 PERCENT", PrintVat10Default);
  keys.insert(keys.end(), mine.begin(), mine.end());
}

}  // namespace kelm
