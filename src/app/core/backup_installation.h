#pragma once
// Taking over the installation settings that a restored backup carries. The
// companies of a backup are enciphered with the cipher key of the
// installation that made it: a new installation reads them only with that
// key. An installation that has settings already keeps its own key: its own
// companies are enciphered with it.
#include <string>
#include <string_view>

#include "app/core/backup_archive.h"

namespace kelm {

class BackupPlanHost;
class SecretStore;
class SettingsFile;

inline constexpr std::string_view kTakeOverInstallationQuestion =
    "The backup was made by the installation \"%s\" (%s). Take over its settings and the cipher key of its "
    "company files for this installation? Without them the restored companies cannot be read here.";
inline constexpr std::string_view kRestoredWithOtherKeyWarning =
    "The restored companies were written by the installation \"%s\" with another cipher key; this installation "
    "keeps its own key and cannot read them. Restore the backup on a new installation, which takes over the "
    "settings of the one that made it.";

enum class InstallationTakeOver {
  NotInBackup,   // the archive holds no installation settings
  SameKey,       // this installation already has the backup's cipher key
  TakenOver,     // a new installation took over the backup's settings
  Declined,      // the operator answered No: nothing was written
  OwnKeyKept,    // this installation has settings and another key: warned, nothing written
};

// On a new installation (no settings in `file`) asks through `host` and,
// on Yes, stores the backup's installation settings and cipher key.
InstallationTakeOver TakeOverBackupInstallation(const RestoredBackup& restored, SettingsFile& file,
                                                const SecretStore& secrets, BackupPlanHost& host);

}  // namespace kelm
