#pragma once
// What the running program gives its system object: windows for the
// start-up's questions, the per-user settings and secrets, the wall clock,
// the process's command line, sessions in the installation's storage mode,
// this machine's folders, and the main window's captions.
#include <functional>
#include <memory>
#include <string>

#include "app/core/kelm_system.h"
#include "app/core/startup_dialogs.h"

namespace kelm {

// Warnings and yes/no questions in message windows of the program.
class DesktopDialogs final : public StartupDialogs {
 public:
  void Warning(const std::string& text) override;
  bool AskYesNo(const std::string& question, const std::string& title, bool defaultYes) override;
};

// Without a user (the command-line jobs): warnings go to the error stream
// and every question is answered No.
class ConsoleDialogs final : public StartupDialogs {
 public:
  void Warning(const std::string& text) override;
  bool AskYesNo(const std::string& question, const std::string& title, bool defaultYes) override;
};

class WallClock final : public TimerClock {
 public:
  int64_t NowMs() const override;
};

class DesktopEnvironment final : public SystemEnvironment {
 public:
  // The settings file and the key file at their default places
  // (DefaultSettingsFilePath, DefaultSecretKeyFilePath). `headless`: no
  // window is ever shown.
  explicit DesktopEnvironment(bool headless = false);
  ~DesktopEnvironment() override;

  StartupDialogs& Dialogs() override {
    if (headless_) return console_;
    return dialogs_;
  }
  SettingsFile& Settings() override { return *settings_; }
  const SecretStore& Secrets() override { return *secrets_; }
  const TimerClock& Clock() override { return clock_; }
  const CommandLine& Line() override { return ProcessCommandLine(); }
  // Embedded: the SQLite files of the data root; server: the installation's
  // service name or conninfo.
  std::unique_ptr<db::Connection> OpenDataConnection(const std::string& dataRoot) override;
  std::string UserDataFolder() override;
  std::string SystemDataFolder() override;
  std::string TemporaryFolder() override;
  void UpdateCaptions(const std::string& caption, const std::string& companyText) override;

  // Where the captions go (the main window).
  std::function<void(const std::string&, const std::string&)> onCaptions;

 private:
  bool headless_;
  DesktopDialogs dialogs_;
  ConsoleDialogs console_;
  WallClock clock_;
  std::unique_ptr<SettingsFile> settings_;
  std::unique_ptr<SecretStore> secrets_;
};

}  // namespace kelm
