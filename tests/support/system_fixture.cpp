#include "support/system_fixture.h"

#include <fstream>

#include "app/core/company.h"
#include "app/core/company_config_file.h"
#include "app/core/cipher_key_scope.h"
#include "foundation/system_clock.h"

namespace kelm::test {
TestSystemEnvironment::TestSystemEnvironment(TestDatabase& db) : database(db) {
  settings = std::make_unique<SettingsFile>((home.path() / "settings").string());
  secrets = std::make_unique<SecretStore>((home.path() / "secret.key").string());
  std::filesystem::create_directories(home.path() / "tmp");
  // The data root is the test database's, named on the command line.
  line = CommandLine({"kelm", "-NOUAC", "x", database.dataRoot().string()});
  // The embedded data root is recognised by its global database file.
  std::ofstream(database.dataRoot() / "kelm.db", std::ios::app).close();
}

std::unique_ptr<db::Connection> TestSystemEnvironment::OpenDataConnection(const std::string&) {
  return database.Connect();
}

std::string TestSystemEnvironment::UserDataFolder() { return (home.path() / "user-data/").string(); }
std::string TestSystemEnvironment::SystemDataFolder() { return (home.path() / "system-data/").string(); }
std::string TestSystemEnvironment::TemporaryFolder() { return (home.path() / "tmp/").string(); }

void TestSystemEnvironment::WriteInstallation() { WriteInstallation({HasAccounting, HasInvoicing, HasStock}); }

void TestSystemEnvironment::WriteInstallation(const TUserOptionSet& modules) {
  installation.record.UserCode = "TESTUSER";
  installation.record.FullName = "Test Installation";
  installation.record.CurrencyLocal = "LBP";
  installation.record.CurrencyBase = "USD";
  installation.record.Options = modules;
  installation.fiscalRegion = usrRegionLebanon;
  installation.cipherKey = "K3yK3yK3y";
  StoreInstallationSettings(*settings, *secrets, installation);
}

void TestSystemEnvironment::AddCompanyFolder(const std::string& folderName, const std::string& fullName,
                                             TUserOptionSet options) {
  const std::filesystem::path folder = database.dataRoot() / folderName;
  std::filesystem::create_directories(folder);
  CipherKeyScope key(installation.cipherKey);
  TpCompanyRecord record;
  record.fullName = fullName;
  record.options = options;
  WriteCompanyRecord((folder / std::string(kCompanyConfigFile)).string(), record);
}

void SystemTest::SetUp() {
  EngineTest::SetUp();
  if (IsSkipped()) return;
  env = std::make_unique<TestSystemEnvironment>(database());
}

void SystemTest::TearDown() {
  KELMsystemDestroy();
  env.reset();
}

TKELMsystem* SystemTest::CreateStandardSystem() { return CreateStandardSystem({HasAccounting, HasInvoicing, HasStock}); }

TKELMsystem* SystemTest::CreateStandardSystem(const TUserOptionSet& modules) {
  env->WriteInstallation(modules);
  env->AddCompanyFolder("MY COMPANY 2025", "My Company s.a.l.", modules);
  return KELMsystemCreate(*env, env->home.path().string());
}

void SystemTest::LogIn(const std::string& code, bool administrator) {
  TKELMsystem* system = KELMsystem();
  system->SetCurrentCompany(&system->GetCompany(0), false);
  system->CurrentOperator().SetLogged(code, code + " name", "1", administrator, SystemDate(), 0);
}

}  // namespace kelm::test
