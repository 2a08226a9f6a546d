// What a company asks of the system object it belongs to.
#include "app/core/company.h"
#include "app/core/company_settings.h"
#include "app/core/kelm_system.h"
#include "data/table_system.h"

namespace kelm {

void TpCompany::GetFiscalRegionParams(TFiscalRegionParams& params) const {
  // The installation's region, the same for every company.
  if (const TKELMsystem* system = KELMsystem()) kelm::GetFiscalRegionParams(system->CurrencyLocal(), params);
}

TpCompanySettings& TpCompany::Settings() const {
  if (!settings_) {
    TKELMsystem* system = KELMsystem();
    settings_ = std::make_unique<TpCompanySettings>(*this, system && system->HasTables() ? &system->Tables() : nullptr);
    settings_->SetOpeningFromJournal(
        [this](const CompanyContext&) { return InstalledCompanyNeighbours().OpeningDateFromJournal(*this); });
  }
  return *settings_;
}

bool TpCompany::GetSubjectToVAT() const { return Settings().GetSubjectToVAT(FiscalRegionParams().VATApplicable); }

void TpCompany::RefreshKELMsystem() const {
  TKELMsystem* system = KELMsystem();
  if (system != nullptr && system->CurrentCompany() == this) system->UpdateMainFormCaptions();
}

}  // namespace kelm
