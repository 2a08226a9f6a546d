#pragma once
// A headless system object on a fresh data root of either engine: an
// installation, companies with their configuration files, scripted answers
// to the start-up's questions and a clock that tests move by hand.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/command_line.h"
#include "app/core/installation_settings.h"
#include "app/core/kelm_system.h"
#include "app/core/secret_store.h"
#include "app/core/settings_file.h"
#include "app/core/startup_dialogs.h"
#include "support/engine_fixture.h"
#include "support/plain_company_neighbours.h"
#include "support/temp_dir.h"

namespace kelm::test {

class ScriptedDialogs : public StartupDialogs {
 public:
  std::vector<std::string> warnings, questions;
  std::deque<bool> answers;  // consumed in order; "No" once empty
  void Warning(const std::string& text) override { warnings.push_back(text); }
  bool AskYesNo(const std::string& question, const std::string&, bool) override {
    questions.push_back(question);
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

class ManualClock : public TimerClock {
 public:
  int64_t now = 0;
  int64_t NowMs() const override { return now; }
};

class TestSystemEnvironment : public SystemEnvironment {
 public:
  // `database` gives the data root and its sessions; the settings, key and
  // temporary folders live in a private folder of their own.
  explicit TestSystemEnvironment(TestDatabase& database);

  StartupDialogs& Dialogs() override { return dialogs; }
  SettingsFile& Settings() override { return *settings; }
  const SecretStore& Secrets() override { return *secrets; }
  const TimerClock& Clock() override { return clock; }
  const CommandLine& Line() override { return line; }
  std::unique_ptr<db::Connection> OpenDataConnection(const std::string& dataRoot) override;
  std::string UserDataFolder() override;
  std::string SystemDataFolder() override;
  std::string TemporaryFolder() override;
  void UpdateCaptions(const std::string& caption, const std::string&) override { captions.push_back(caption); }
  void TraceStep(std::string_view step) override { steps.emplace_back(step); }
  TranslationStore* LanguageTableInUse(TranslationStore* shipped) override {
    return languageTableInFront ? languageTableInFront(shipped) : shipped;
  }

  // The installation "TESTUSER" in Lebanese pounds with accounting and stock
  // (or the modules given), stored in the settings file.
  void WriteInstallation();
  void WriteInstallation(const TUserOptionSet& modules);
  // A company folder under the data root with its configuration file.
  void AddCompanyFolder(const std::string& folderName, const std::string& fullName, TUserOptionSet options = {});

  TestDatabase& database;
  TempDir home;
  std::unique_ptr<SettingsFile> settings;
  std::unique_ptr<SecretStore> secrets;
  ScriptedDialogs dialogs;
  ManualClock clock;
  CommandLine line;
  InstallationSettings installation;
  std::vector<std::string> steps, captions;
  // When set, the store the system reads its texts from, given the shipped table.
  std::function<TranslationStore*(TranslationStore*)> languageTableInFront;
};

// Each test gets a fresh database of its engine and an environment; the
// system object is destroyed after the test when one is left.
class SystemTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Installation and one company "MY COMPANY 2025", then the system object;
  // both with accounting, invoicing and stock, or the modules given.
  TKELMsystem* CreateStandardSystem();
  TKELMsystem* CreateStandardSystem(const TUserOptionSet& modules);
  // Makes `code` the operator logged in (administrator or not) in the first company.
  void LogIn(const std::string& code, bool administrator);

  std::unique_ptr<TestSystemEnvironment> env;
  PlainCompanyNeighbours neighbours;
};

}  // namespace kelm::test
