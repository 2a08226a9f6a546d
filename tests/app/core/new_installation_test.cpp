#include "app/core/new_installation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include "app/core/company.h"
#include "app/core/company_discovery.h"
#include "app/core/kelm_system.h"
#include "app/core/secret_store.h"
#include "app/core/settings_file.h"
#include "foundation/errors.h"
#include "app/core/system_login.h"
#include "data/engine/open_database.h"
#include "support/kill_at_sync.h"
#include "support/system_fixture.h"
#include "support/temp_dir.h"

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
      {[](auto& r) { r.companyFolderName = ""; },
       "The company folder name must start with a letter or digit and may not hold a slash"},
      {[](auto& r) { r.companyFolderName = "A\tB"; },
       "The company folder name must start with a letter or digit and may not hold a slash"},
      {[](auto& r) { r.companyFolderName = std::string(200, 'A'); },
       "The company folder name may have at most 60 characters"},
      {[](auto& r) { r.companyFolderName = "شركة النور 2025"; },
       "The company folder name needs a Latin letter or a digit among its first 8 characters: the company code "
       "is made of them"},
      {[](auto& r) { r.companyFolderName = "😀😀😀"; },
       "The company folder name needs a Latin letter or a digit among its first 8 characters: the company code "
       "is made of them"},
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

FirstStartRequest GoodFirstStart() {
  FirstStartRequest r;
  r.installation = GoodRequest();
  r.administratorCode = "ROOT";
  r.administratorName = "the administrator";
  r.administratorPassword = "Root-pass-1";
  return r;
}

// What a data root holds, by name.
std::set<std::string> Entries(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Folder names as users type them: each gives a company whose code the
// databases take, or is refused before anything is written.
TEST_P(NewInstallationTest, FolderNamesGiveAWorkingCompanyOrARefusal) {
  const struct {
    std::string folder;
    std::string code;  // empty: refused
  } rows[] = {
      {"Al-Noor 2025", "AlNoor"},       {"O'Neil & Sons", "ONeil"},  {"A;B; DROP", "ABDRO"},
      {"\"Quoted\" Co", "Quoted"},    {"😀 Shop 2025", "Shop2"},   {"شركة النور 2025", ""},
      {"2025 Trading", "2025Tra"},      {"😀😀😀", ""},              {std::string(200, 'x'), ""},
      {"", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.folder);
    FirstStartRequest request = GoodFirstStart();
    request.installation.companyFolderName = row.folder;
    if (row.code.empty()) {
      EXPECT_NE(CheckNewInstallation(request.installation), "");
      continue;
    }
    // Each company on data of its own.
    auto database = TestDatabase::Create(GetParam());
    ASSERT_NE(database, nullptr);
    TestSystemEnvironment own(*database);
    ASSERT_EQ(RunFirstStart(own, "", request), "");
    TKELMsystem* system = KELMsystem();
    ASSERT_NE(system, nullptr);
    ASSERT_EQ(system->GetCompaniesCount(), 1);
    EXPECT_EQ(system->GetCompany(0).Code(), row.code);
    EXPECT_EQ(system->CurrentOperator().Code(), "ROOT");
    EXPECT_TRUE(std::filesystem::is_regular_file(database->dataRoot() / row.folder / "Company.cfg"));
    KELMsystemDestroy();
  }
}

// Throws at one step of the first start, by its number.
class FailingEnvironment : public TestSystemEnvironment {
 public:
  using TestSystemEnvironment::TestSystemEnvironment;
  void TraceStep(std::string_view step) override {
    TestSystemEnvironment::TraceStep(step);
    if (static_cast<int>(steps.size()) == failAt) throw std::runtime_error("stopped at " + std::string(step));
  }
  int failAt = -1;
};

// A failure at any step leaves the machine as it was: no settings, no key
// file, nothing new in the data root, no system object.
TEST_P(NewInstallationTest, AFailureAtAnyStepLeavesNothingBehind) {
  std::vector<std::string> steps;
  {
    auto database = TestDatabase::Create(GetParam());
    ASSERT_NE(database, nullptr);
    FailingEnvironment probe(*database);
    ASSERT_EQ(RunFirstStart(probe, "", GoodFirstStart()), "");
    KELMsystemDestroy();
    steps = probe.steps;
  }
  for (const char* step : {"DataRoot", "CompanyFile", "Settings", "GlobalDatabase", "Administrator", "Login"})
    EXPECT_NE(std::find(steps.begin(), steps.end(), step), steps.end()) << step;
  for (int failAt = 1; failAt <= static_cast<int>(steps.size()); ++failAt) {
    SCOPED_TRACE(steps[failAt - 1]);
    auto database = TestDatabase::Create(GetParam());
    ASSERT_NE(database, nullptr);
    FailingEnvironment failing(*database);
    const std::set<std::string> before = Entries(database->dataRoot());
    failing.failAt = failAt;
    EXPECT_NE(RunFirstStart(failing, "", GoodFirstStart()), "");
    EXPECT_EQ(KELMsystem(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(failing.settings->Path()));
    EXPECT_FALSE(std::filesystem::exists(failing.secrets->Path()));
    EXPECT_EQ(Entries(database->dataRoot()), before);
    EXPECT_FALSE(LoadInstallationSettings(*failing.settings, *failing.secrets).Exists());
    // A settings file that was there is put back as it was.
    failing.failAt = static_cast<int>(failing.steps.size()) + failAt;
    failing.settings->WriteText("Window", "Left", "10");
    EXPECT_NE(RunFirstStart(failing, "", GoodFirstStart()), "");
    EXPECT_EQ(SettingsFile(failing.settings->Path()).Keys(), std::vector<std::string>{"Window"});
    EXPECT_EQ(Entries(database->dataRoot()), before);
  }
}

// A first start on a data root of its own, whose database syncs every
// commit as the program's does, with a stop point at each of its steps.
class StoppingEnvironment : public TestSystemEnvironment {
 public:
  explicit StoppingEnvironment(TestDatabase& database) : TestSystemEnvironment(database) {
    std::filesystem::create_directories(DataRoot());
    line = CommandLine({"kelm", "-NOUAC", "x", DataRoot().string()});
  }
  std::filesystem::path DataRoot() const { return home.path() / "new-data"; }
  std::unique_ptr<db::Connection> OpenDataConnection(const std::string& dataRoot) override {
    db::EmbeddedSettings settings;
    settings.dataRoot = dataRoot;
    return db::OpenEmbedded(settings);
  }
  void TraceStep(std::string_view step) override {
    TestSystemEnvironment::TraceStep(step);
    StopPointReached();
  }
  // The files as the next program start reads them.
  void ReadFilesAgain() {
    settings = std::make_unique<SettingsFile>(settings->Path());
    secrets = std::make_unique<SecretStore>(secrets->Path());
  }
};

// The program stopped at each step and each sync of a first start in turn:
// the next start finds either a working installation whose administrator
// logs in, or none at all, and then a first start that runs as on a new machine.
TEST(NewInstallationStopTest, AStopAnywhereLeavesAWorkingInstallationOrAFreshStart) {
  int stops = 0;
  for (int n = 1; n < 1000; ++n) {
    SCOPED_TRACE("stopped at point " + std::to_string(n));
    auto database = TestDatabase::Create(db::EngineKind::SQLite);
    ASSERT_NE(database, nullptr);
    StoppingEnvironment env(*database);
    const SyncStop stop = RunStoppedAtSync(n, [&] {
      if (std::string problem = RunFirstStart(env, "", GoodFirstStart()); !problem.empty())
        throw std::runtime_error(problem);
    });
    env.ReadFilesAgain();
    NewInstallation::UndoUnfinished(*env.settings, *env.secrets);
    if (LoadInstallationSettings(*env.settings, *env.secrets).Exists()) {
      TKELMsystem* system = KELMsystemCreate(env, "");
      ASSERT_NE(system, nullptr);
      EXPECT_TRUE(KELMsystemActive());
      EXPECT_TRUE(SystemLoginOperator(*system, "ROOT"));
      EXPECT_EQ(system->GetCompany(0).Code(), "MYCOMPA");
      KELMsystemDestroy();
    } else {
      EXPECT_EQ(stop, SyncStop::Stopped);
      EXPECT_TRUE(std::filesystem::is_empty(env.DataRoot()));
      EXPECT_FALSE(std::filesystem::exists(env.secrets->Path()));
      EXPECT_EQ(CheckFirstStartPlace(env), "");
      EXPECT_EQ(RunFirstStart(env, "", GoodFirstStart()), "");
      KELMsystemDestroy();
    }
    if (stop == SyncStop::Completed) break;
    ++stops;
  }
  EXPECT_GT(stops, 10);
}

// Before the window: data that a lost settings file pointed at, and a data
// folder that cannot be written, stop the first start with what to do.
TEST_P(NewInstallationTest, TheFirstStartNeverRunsOverDataOrWhereItCannotWrite) {
  EXPECT_EQ(CheckFirstStartPlace(*env), "");
  env->installation.cipherKey = "K3yK3yK3y";  // the key of the lost settings
  env->AddCompanyFolder("OLD COMPANY", "Old Company");
  const std::string refusal = CheckFirstStartPlace(*env);
  EXPECT_NE(refusal.find("KELM data already lie in \"" + database().dataRoot().string()), std::string::npos)
      << refusal;
  EXPECT_NE(refusal.find("Restore the settings file and the key file"), std::string::npos);
  EXPECT_THROW(PrepareNewInstallation(*env->settings, *env->secrets, GoodRequest(), database().dataRoot().string()),
               TpExceptionRuntime);
  EXPECT_FALSE(std::filesystem::exists(env->settings->Path()));

  // Elsewhere: in a data root named after the user code, remembered in the settings file.
  test::TempDir elsewhere;
  std::filesystem::create_directories(elsewhere.path() / "ACME" / "SHOP");
  std::ofstream(elsewhere.path() / "ACME" / "SHOP" / "Company.cfg") << "x";
  std::filesystem::create_directories(env->home.path() / "new-data");
  env->line = CommandLine({"kelm", "-NOUAC", "x", (env->home.path() / "new-data").string()});
  EXPECT_EQ(CheckFirstStartPlace(*env), "");
  env->settings->WriteText(ProgramKeyPath("ACME", "", "", "", 0), "DataPath", elsewhere.path().string() + "/");
  EXPECT_NE(CheckFirstStartPlace(*env).find(elsewhere.path().string()), std::string::npos);

  // A data folder in the place of a file cannot be made, whoever runs the program.
  env->settings->DeleteValue(ProgramKeyPath("ACME", "", "", "", 0), "DataPath");
  std::ofstream(env->home.path() / "user-data") << "x";
  env->line = CommandLine({"kelm"});
  EXPECT_EQ(CheckFirstStartPlace(*env),
            "The data folder \"" + (env->home.path() / "user-data").string() +
                "\" cannot be written (Not a directory). Make it writable, or name another data folder on the "
                "command line, then start KELM again.");
}

KELM_INSTANTIATE_ENGINE_TESTS(NewInstallationTest);

// A data root made by the first start goes again in full; the settings file
// and the key file go when they were made by it.
TEST(NewInstallationFilesTest, UndoRemovesWhatWasMade) {
  test::TempDir home;
  const std::string root = (home.path() / "a" / "b" / "data").string();
  SettingsFile settings((home.path() / "settings").string());
  SecretStore secrets((home.path() / "secret.key").string());
  for (const char* step : {"DataRoot", "CompanyFolder", "CompanyFile", "KeyFile", "Settings", ""}) {
    SCOPED_TRACE(step);
    {
      NewInstallation files(settings, secrets, root, [step](std::string_view now) {
        if (now == step) throw std::runtime_error("stop");
      });
      if (*step) {
        EXPECT_THROW(files.Prepare(GoodRequest()), std::runtime_error);
      } else {
        files.Prepare(GoodRequest());
        EXPECT_TRUE(std::filesystem::exists(root + "/MY COMPANY 2025/Company.cfg"));
        EXPECT_TRUE(LoadInstallationSettings(settings, secrets).Exists());
      }
    }  // not kept
    EXPECT_EQ(Entries(home.path()), (std::set<std::string>{}));
    EXPECT_FALSE(LoadInstallationSettings(settings, secrets).Exists());
  }
}

}  // namespace
}  // namespace kelm::test
