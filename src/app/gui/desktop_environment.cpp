#include "app/gui/desktop_environment.h"

#include <chrono>
#include <iostream>

#include "app/core/data_folder.h"
#include "app/core/installation_settings.h"
#include "app/core/secret_store.h"
#include "app/core/settings_file.h"
#include "data/engine/open_database.h"
#include "ui/yes_no.h"

namespace kelm {

void DesktopDialogs::Warning(const std::string& text) { WarningMsg(text); }

bool DesktopDialogs::AskYesNo(const std::string& question, const std::string& title, bool defaultYes) {
  const OptTitle caption = title.empty() ? std::nullopt : OptTitle(title);
  return defaultYes ? !AskNoYes(question, caption) : kelm::AskYesNo(question, caption);
}

void ConsoleDialogs::Warning(const std::string& text) { std::cerr << text << '\n'; }

bool ConsoleDialogs::AskYesNo(const std::string& question, const std::string&, bool) {
  std::cerr << question << " (no)\n";
  return false;
}

int64_t WallClock::NowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

DesktopEnvironment::DesktopEnvironment(bool headless)
    : headless_(headless),
      settings_(std::make_unique<SettingsFile>(DefaultSettingsFilePath())),
      secrets_(std::make_unique<SecretStore>(DefaultSecretKeyFilePath())) {}

DesktopEnvironment::~DesktopEnvironment() = default;

std::unique_ptr<db::Connection> DesktopEnvironment::OpenDataConnection(const std::string& dataRoot) {
  const InstallationSettings installation = LoadInstallationSettings(*settings_, *secrets_);
  if (installation.storage == StorageMode::Server) {
    // A text with "=" is a conninfo; anything else names a libpq service.
    if (installation.serverConnection.find('=') != std::string::npos)
      return db::OpenServer(installation.serverConnection);
    db::ServerSettings server;
    server.service = installation.serverConnection;
    return db::OpenServer(server);
  }
  db::EmbeddedSettings embedded;
  embedded.dataRoot = dataRoot;
  return db::OpenEmbedded(embedded);
}

std::string DesktopEnvironment::UserDataFolder() { return DefaultDataRootCandidates(std::nullopt, {}).userDataFolder; }

std::string DesktopEnvironment::SystemDataFolder() {
  return DefaultDataRootCandidates(std::nullopt, {}).systemDataFolder;
}

std::string DesktopEnvironment::TemporaryFolder() { return kelm::TemporaryFolder().string(); }

void DesktopEnvironment::UpdateCaptions(const std::string& caption, const std::string& companyText) {
  if (onCaptions) onCaptions(caption, companyText);
}

}  // namespace kelm
