// A backup made by one running installation and restored on a fresh one:
// once the new installation takes over the backup's settings, the system
// starts there and every company opens with its name and options.
#include <gtest/gtest.h>

#include <map>

#include "app/core/backup_archive.h"
#include "app/core/backup_installation.h"
#include "app/core/backup_plan.h"
#include "app/core/company.h"
#include "support/system_fixture.h"

namespace kelm::test {
namespace {

namespace fs = std::filesystem;

class YesHost final : public BackupPlanHost {
 public:
  std::vector<std::string> questions, errors;
  bool AskYesNo(std::string_view question) override {
    questions.emplace_back(question);
    return true;
  }
  void ShowError(std::string_view message) override { errors.emplace_back(message); }
};

class BackupRestoreSystemTest : public SystemTest {};

std::map<std::string, TpCompanyRecord> CompaniesOf(TKELMsystem& system) {
  std::map<std::string, TpCompanyRecord> found;
  for (int i = 0; i < system.GetCompaniesCount(); ++i)
    found[system.GetCompany(i).Code()] = system.GetCompany(i).CompanyRecordInFile();
  return found;
}

TEST_P(BackupRestoreSystemTest, EveryCompanyOpensOnAFreshInstallation) {
  env->WriteInstallation();
  env->AddCompanyFolder("MY COMPANY 2025", "My Company s.a.l.", {HasAccounting, HasInvoicing, HasStock});
  env->AddCompanyFolder("NOOR", "شركة النور للتجارة", {HasAccounting, HasPayroll});
  TKELMsystem* made = KELMsystemCreate(*env, env->home.path().string());
  ASSERT_NE(made, nullptr);
  const std::map<std::string, TpCompanyRecord> before = CompaniesOf(*made);
  ASSERT_EQ(before.size(), 2u);
  // The files and the installation: the server's data goes through pg_dump, tested with the archive.
  TempDir work;
  const fs::path archive = work.path() / "BK.zip";
  MakeBackupArchive({made->DataPathRoot(), {}, &made->Installation()}, archive, "pw", work.path());
  KELMsystemDestroy();

  auto fresh = TestDatabase::Create(GetParam());
  ASSERT_NE(fresh, nullptr);
  const RestoredBackup restored = RestoreBackupArchive(archive, "pw", fresh->dataRoot());
  TestSystemEnvironment there(*fresh);
  ASSERT_FALSE(LoadInstallationSettings(*there.settings, *there.secrets).Exists());
  YesHost host;
  ASSERT_EQ(TakeOverBackupInstallation(restored, *there.settings, *there.secrets, host),
            InstallationTakeOver::TakenOver);
  EXPECT_EQ(host.questions.size(), 1u);

  TKELMsystem* restarted = KELMsystemCreate(there, there.home.path().string());
  ASSERT_NE(restarted, nullptr) << (there.dialogs.warnings.empty() ? "" : there.dialogs.warnings.front());
  EXPECT_TRUE(there.dialogs.warnings.empty()) << there.dialogs.warnings.front();
  EXPECT_EQ(CompaniesOf(*restarted), before);
  EXPECT_EQ(restarted->Installation().record.UserCode, env->installation.record.UserCode);
  KELMsystemDestroy();
}

KELM_INSTANTIATE_ENGINE_TESTS(BackupRestoreSystemTest);

}  // namespace
}  // namespace kelm::test
