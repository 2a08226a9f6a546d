#include "app/core/new_installation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "foundation/errors.h"
#include "support/system_fixture.h"

namespace kelm::test {
namespace {

NewInstallationRequest GoodRequest() {
  NewInstallationRequest r;
  r.owner.UserCode = "NEWCO";
  r.owner.FullName = "New Co s.a.r.l.";
  r.owner.CurrencyLocal = "LBP";
  r.owner.CurrencyBase = "USD";
  r.owner.Options = {HasAccounting};
  r.companyFolderName = "MY COMPANY 2025";
  r.companyFullName = "My Company";
  r.companyOptions = {HasAccounting};
  return r;
}

TEST(NewInstallationCheckTest, RefusesBadInput) {
  struct Case {
    std::function<void(NewInstallationRequest&)> change;
    std::string message;
  };
  const Case cases[] = {
      {[](auto& r) { r.owner.UserCode = ""; }, "The user code needs 1 to 8 characters"},
      {[](auto& r) { r.owner.UserCode = "NINECHARS"; }, "The user code needs 1 to 8 characters"},
      {[](auto& r) { r.owner.UserCode = "../X"; }, "The user code may not hold blanks, dots or slashes"},
      {[](auto& r) { r.owner.FullName = ""; }, "The owner's name needs 1 to 50 characters"},
      {[](auto& r) { r.owner.CurrencyLocal = "lbp"; }, "The local currency must be a code of 2 or 3 capital letters"},
      {[](auto& r) { r.owner.CurrencyBase = "DOLLAR"; }, "The base currency must be a code of 2 or 3 capital letters"},
      {[](auto& r) { r.companyFolderName = "../escape"; },
       "The company folder name must start with a letter or digit and may not hold a slash"},
      {[](auto& r) { r.companyFolderName = ".hidden"; },
       "The company folder name must start with a letter or digit and may not hold a slash"},
      {[](auto& r) { r.companyFullName = std::string(51, 'x'); }, "The company's name needs 1 to 50 characters"},
      {[](auto&) {}, ""},
  };
  for (const Case& c : cases) {
    NewInstallationRequest r = GoodRequest();
    c.change(r);
    EXPECT_EQ(CheckNewInstallation(r), c.message);
  }
}

class NewInstallationTest : public SystemTest {};

TEST_P(NewInstallationTest, TheSystemStartsOnWhatTheFirstStartWrote) {
  const std::string root = PrepareNewInstallation(*env->settings, *env->secrets, GoodRequest(),
                                                  database().dataRoot().string());
  EXPECT_EQ(root.back(), '/');
  env->line = CommandLine({"kelm"});  // found through the remembered data root
  TKELMsystem* system = KELMsystemCreate(*env, "");
  ASSERT_NE(system, nullptr) << (env->dialogs.warnings.empty() ? "" : env->dialogs.warnings.back());
  EXPECT_EQ(system->GetUserCode(), "NEWCO");
  EXPECT_EQ(system->UserFiscalRegion(), usrRegionLebanon);
  EXPECT_EQ(system->Installation().cipherKey.size(), 9u);
  ASSERT_EQ(system->GetCompaniesCount(), 1);
  EXPECT_EQ(system->GetCompany(0).Code(), "MYCOMPA");
  EXPECT_EQ(system->GetCompany(0).CompanyRecord().fullName, "My Company");
  EXPECT_TRUE(env->dialogs.questions.empty());
}

TEST_P(NewInstallationTest, ASecondFirstStartDoesNotOverwriteACompany) {
  PrepareNewInstallation(*env->settings, *env->secrets, GoodRequest(), database().dataRoot().string());
  EXPECT_THROW(PrepareNewInstallation(*env->settings, *env->secrets, GoodRequest(), database().dataRoot().string()),
               TpExceptionRuntime);
}

KELM_INSTANTIATE_ENGINE_TESTS(NewInstallationTest);

}  // namespace
}  // namespace kelm::test
