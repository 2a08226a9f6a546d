// A company inside a running system object: captions, the installation's
// fiscal region and the VAT setting that depends on it.
#include <gtest/gtest.h>

#include "app/core/company.h"
#include "app/core/installation_settings.h"
#include "app/core/kelm_system.h"
#include "support/system_fixture.h"

namespace kelm::test {
namespace {

using CompanySystemTest = SystemTest;

TEST_P(CompanySystemTest, BranchChangesRenewTheCaptionsOfTheCurrentCompanyOnly) {
  env->WriteInstallation();
  env->AddCompanyFolder("OTHER", "Other s.a.r.l.", {HasAccounting});
  TKELMsystem* system = CreateStandardSystem();
  ASSERT_NE(system, nullptr);
  ASSERT_EQ(system->GetCompaniesCount(), 2);
  TpCompany& mine = *system->FindCompany("MYCOMPA");
  TpCompany& other = *system->FindCompany("other");
  system->SetCurrentCompany(&mine);

  const std::size_t count = env->captions.size();
  other.UpdateBranchCount(3);
  other.SetCurrentBranchCode("00");
  EXPECT_EQ(env->captions.size(), count);
  mine.UpdateBranchCount(2);
  EXPECT_EQ(env->captions.size(), count + 1);
  mine.SetCurrentBranchCode("00");
  EXPECT_EQ(env->captions.size(), count + 2);
  EXPECT_EQ(env->captions.back().rfind("MYCOMPA-00: My Company s.a.l., ", 0), 0u) << env->captions.back();
}

TEST_P(CompanySystemTest, FiscalRegionComesFromTheInstallationCurrency) {
  TKELMsystem* system = CreateStandardSystem();
  ASSERT_NE(system, nullptr);
  TpCompany& company = system->GetCompany(0);
  EXPECT_EQ(company.FiscalRegionParams(), (TFiscalRegionParams{"LBP", "961", "Beirut", "NSSF", true, false}));
  // Lebanon applies VAT: the company's own setting answers (true by default).
  EXPECT_TRUE(company.GetSubjectToVAT());
}

TEST_P(CompanySystemTest, InstallationWideOptionsReachEveryCompany) {
  env->WriteInstallation();
  env->installation.record.Options.Include(HasLanguageArabic);
  StoreInstallationSettings(*env->settings, *env->secrets, env->installation);
  env->AddCompanyFolder("ACME", "Acme", {HasAccounting, HasNetwork});
  env->AddCompanyFolder("BETA", "Beta", {HasPayroll});
  TKELMsystem* system = KELMsystemCreate(*env, env->home.path().string());
  ASSERT_NE(system, nullptr);
  for (const char* code : {"ACME", "BETA"}) {
    SCOPED_TRACE(code);
    const TpCompany& company = *system->FindCompany(code);
    EXPECT_TRUE(company.HasOption(HasLanguageArabic));
    EXPECT_FALSE(company.HasOption(HasNetwork));
    EXPECT_FALSE(company.CompanyRecordInFile().options.Has(HasLanguageArabic));
  }
  EXPECT_TRUE(system->FindCompany("ACME")->CompanyRecordInFile().options.Has(HasNetwork));
}

KELM_INSTANTIATE_ENGINE_TESTS(CompanySystemTest);

}  // namespace
}  // namespace kelm::test
