#include "accounting/masters/vat_setting.h"

#include "app/core/access_rights_context.h"
#include "app/core/company.h"
#include "app/core/company_settings.h"
#include "foundation/regional.h"

namespace kelm {
namespace {

const VatSetting gCompanySetting;
const VatSetting* gInstalled = nullptr;

}  // namespace

bool VatSetting::SubjectToVAT(const CompanyContext& company) const {
  const auto* full = dynamic_cast<const TpCompany*>(&company);
  return full && full->GetSubjectToVAT();
}

bool VatSetting::GroupsApplyOnItemType(const CompanyContext& company) const {
  const auto* full = dynamic_cast<const TpCompany*>(&company);
  if (!full || RightsContext().UserFiscalRegion() != usrRegionLebanon) return false;
  return !full->Settings().GetVATPostingInTraditionalMethod();
}

void InstallVatSetting(const VatSetting* setting) { gInstalled = setting; }

const VatSetting& InstalledVatSetting() { return gInstalled ? *gInstalled : gCompanySetting; }

}  // namespace kelm
