#include "app/core/backup_installation.h"

#include "app/core/backup_plan.h"
#include "app/core/secret_store.h"
#include "app/core/settings_file.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"

namespace kelm {

InstallationTakeOver TakeOverBackupInstallation(const RestoredBackup& restored, SettingsFile& file,
                                                const SecretStore& secrets, BackupPlanHost& host) {
  if (!restored.installation) return InstallationTakeOver::NotInBackup;
  const InstallationSettings& fromBackup = *restored.installation;
  const InstallationSettings here = LoadInstallationSettings(file, secrets);
  if (here.Exists()) {
    if (here.cipherKey == fromBackup.cipherKey) return InstallationTakeOver::SameKey;
    host.ShowError(XFormat(kRestoredWithOtherKeyWarning, {fromBackup.record.FullName}));
    return InstallationTakeOver::OwnKeyKept;
  }
  if (!host.AskYesNo(XFormat(kTakeOverInstallationQuestion, {fromBackup.record.FullName, fromBackup.record.UserCode})))
    return InstallationTakeOver::Declined;
  StoreInstallationSettings(file, secrets, fromBackup);
  return InstallationTakeOver::TakenOver;
}

}  // namespace kelm
