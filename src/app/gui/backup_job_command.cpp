#include "app/gui/backup_job_command.h"

#include <cctype>
#include <ostream>

#include "app/core/backup_plan.h"
#include "app/core/command_line.h"
#include "app/core/installation_settings.h"
#include "app/core/kelm_system.h"

namespace kelm {

bool IsBackupJobCommand(const CommandLine& line) {
  for (int i = 0, count = line.OptionCount(); i < count; ++i) {
    std::string word = line.Option(i);
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (word == kBackupJobOption) return true;
  }
  return false;
}

int RunBackupJobCommand(SystemEnvironment& environment, const std::string& systemFilesPath, std::ostream& messages) {
  try {
    // Without an installation the search for data would make folders for nobody.
    if (!LoadInstallationSettings(environment.Settings(), environment.Secrets()).Exists()) {
      messages << "KELM2 is not set up on this machine: no backup\n";
      return kBackupJobNotStarted;
    }
    TKELMsystem* system = KELMsystemCreate(environment, systemFilesPath);
    if (system == nullptr) {
      messages << "KELM2 could not start: no backup\n";
      return kBackupJobNotStarted;
    }
    const InstallationSettings& installation = system->Installation();
    const BackupSource source{
        system->DataPathRoot(),
        installation.storage == StorageMode::Server ? installation.serverConnection : std::string(), &installation};
    const int code = RunBackupJob(system->Tables(), system->SystemOptions(), source, system->BufferPathRoot(), messages);
    KELMsystemDestroy();
    return code;
  } catch (const std::exception& e) {
    messages << e.what() << '\n';
    KELMsystemDestroy();
    return kBackupJobNotStarted;
  }
}

}  // namespace kelm
