#pragma once
// Installation-wide configuration beside the company settings:
// - the system options: technical switches of one installation (backup
//   method, server modes, command lines) kept in the per-user settings file
//   under the program key with the user code;
// - the global settings: keys of the global settings registry that every
//   computer shares (password rules, multiple login, balloon messages,
//   spreadsheet-template output, end-of-service provision limits, the
//   running major operation), read afresh at each use.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/core/settings_file.h"
#include "foundation/regional.h"

namespace kelm {

class SecretStore;
class TpTableOwner;

// Storage rules of the program key: true and non-empty values are written,
// false and empty ones deleted; a missing value reads false or empty, and a
// stored false or empty value is deleted when read.
bool ReadBoolean(SettingsFile& file, std::string_view key, std::string_view name);
std::string ReadString(SettingsFile& file, std::string_view key, std::string_view name);
void WriteBoolean(SettingsFile& file, std::string_view key, std::string_view name, bool value);
void WriteString(SettingsFile& file, std::string_view key, std::string_view name, std::string_view value);
// The same as part of one larger change of the file.
void WriteBoolean(SettingsFile::Changes& file, std::string_view key, std::string_view name, bool value);
void WriteString(SettingsFile::Changes& file, std::string_view key, std::string_view name, std::string_view value);

enum class TBackUpMethod { None, Manual, Plan };

class TpSystemOptions {
 public:
  // Defaults, then the values stored under the user's program key. When the
  // key does not exist the defaults stand. The zip password is kept sealed by
  // `secrets`; a password an older installation stored in clear is still read
  // and is sealed at the next store. A damaged sealed password reads as none
  // and ZipPasswordProblem() tells why.
  TpSystemOptions(SettingsFile& file, std::string userCode, const SecretStore& secrets);

  bool AllowBothAdvServerModes() const { return FAllowBothAdvServerModes; }
  bool DisableTableAutoRefresh() const { return FDisableTableAutoRefresh; }
  bool DisableTableReindexOnFly() const { return FDisableTableReindexOnFly; }
  const std::string& CommandLineTimeSync() const { return FCommandLineTimeSync; }
  const std::string& CommandLineBackup() const { return FCommandLineBackup; }
  const std::string& ZipFilePrefix() const { return FBackUpZipFilePrefix; }
  // Never to be shown or logged.
  const std::string& ZipFilePassword() const { return FBackUpZipFilePassword; }
  // Why the stored zip password could not be read; empty when it could.
  const std::string& ZipPasswordProblem() const { return zipPasswordProblem_; }
  const std::string& BackUpZipFileLocation() const { return FBackUpZipFileLocation; }
  bool BackUpByCommand() const { return FBackUpByCommand; }
  bool BackUpByZipFile() const { return FBackUpByZipFile; }
  bool BackUpNone() const { return FBackUpNone; }
  bool BackUpPersonal() const { return FBackUpPersonal; }
  bool BackUpNormalExit() const { return FBackUpExitMenu; }
  // None, manual, or a plan (zip and/or command).
  TBackUpMethod BackUpMethod() const;

  // The setters change the value in memory only; StoreSystemOptions writes.
  void SetAllowBothAdvServerModes(bool value) { FAllowBothAdvServerModes = value; }
  void SetDisableTableAutoRefresh(bool value) { FDisableTableAutoRefresh = value; }
  void SetDisableTableReindexOnFly(bool value) { FDisableTableReindexOnFly = value; }
  void SetCommandLineTimeSync(std::string value) { FCommandLineTimeSync = std::move(value); }
  // Windows that edit the options go through SetBackupCommandLine (backup_plan.h): administrators only.
  void SetCommandLineBackup(std::string value) { FCommandLineBackup = std::move(value); }
  void SetBackUpZipFilePrefix(std::string value) { FBackUpZipFilePrefix = std::move(value); }
  void SetBackUpZipFilePassword(std::string value) { FBackUpZipFilePassword = std::move(value); }
  void SetBackUpZipFileLoc(std::string value) { FBackUpZipFileLocation = std::move(value); }
  void SetBackUpByCommand(bool value) { FBackUpByCommand = value; }
  void SetBackUpByZipFile(bool value) { FBackUpByZipFile = value; }
  void SetBackUpNone(bool value) { FBackUpNone = value; }
  void SetBackUpPersonal(bool value) { FBackUpPersonal = value; }
  void SetBackUpExitNormal(bool value) { FBackUpExitMenu = value; }

  // Writes every value, creating the keys when missing; the time-sync
  // command goes to the base key without the user code.
  void StoreSystemOptions();
  void UpdateMainMenu() {}

 private:
  void ReadSystemOptions();
  std::string UserKey() const;
  std::string BaseKey() const;

  SettingsFile& file_;
  std::string userCode_;
  const SecretStore& secrets_;
  std::string zipPasswordProblem_;

  bool FAllowBothAdvServerModes = true;
  bool FDisableTableAutoRefresh = false;
  bool FDisableTableReindexOnFly = false;
  std::string FCommandLineTimeSync;
  std::string FCommandLineBackup;
  std::string FBackUpZipFilePrefix;
  std::string FBackUpZipFilePassword;
  std::string FBackUpZipFileLocation;
  bool FBackUpByCommand = false;
  bool FBackUpByZipFile = false;
  bool FBackUpNone = true;
  bool FBackUpPersonal = false;
  bool FBackUpExitMenu = false;
};

// ---- Global settings --------------------------------------------------

enum TBubbleMessagesOptions { boShowModal, boKeepShowed, boShowWithTimer, boDonotShow };
inline constexpr std::string_view BubbleMessagesOptionLetters[] = {"M", "U", "T", "N"};
inline constexpr std::string_view BubbleMessagesOptionNames[] = {
    "you must close displayed message before continuing work",
    "you may continue work, message is displayed until you close it",
    "message remains displayed for a period of time", "message is not displayed at all"};

// Timers in seconds.
struct TBubbleMessageSetting {
  TBubbleMessagesOptions InfoMsgOption = boShowWithTimer;
  int InfoTimer = 5;
  TBubbleMessagesOptions WarningMsgOption = boShowWithTimer;
  int WarningTimer = 5;
  TBubbleMessagesOptions ErrorMsgOption = boShowWithTimer;
  int ErrorTimer = 5;
  bool operator==(const TBubbleMessageSetting&) const = default;
};

enum TQEXSaveResultOptions { esoSpecifiedFolder, esoSameAsTemplateFolder, esoAskMe };
inline constexpr std::string_view QEXSaveResultOptionLetters[] = {"S", "T", "A"};

struct TQEXSaveResultSetting {
  TQEXSaveResultOptions Option = esoSameAsTemplateFolder;
  std::string FolderName;
  bool operator==(const TQEXSaveResultSetting&) const = default;
};

// The letters are stored in this order: "N" is the data backup, "B" none.
enum TSysMajorOperation { smoAutoCopy, smoDataReindex, smoDataBackUp, smoNone };
inline constexpr std::string_view SysMajorOperationLetters[] = {"A", "R", "N", "B"};
inline constexpr std::string_view SysMajorOperationNames[] = {"auto-copy", "data reindex", "data backup", "none"};

// The texts of the settings, as stored.
TBubbleMessageSetting ParseBubbleMessageSetting(std::string_view text);
std::string BubbleMessageSettingText(const TBubbleMessageSetting& setting);
TQEXSaveResultSetting ParseQEXSaveResultSetting(std::string_view text);
std::string QEXSaveResultSettingText(const TQEXSaveResultSetting& setting);
TSysMajorOperation ParseSysMajorOperation(std::string_view text);

// Default months of the end-of-service provision for a fiscal region.
int EOSProvisionStartMinMonthsDefault(TUserFiscalRegion region);
int EOSProvisionMaxMonthsDefault(TUserFiscalRegion region);

// Each reads or writes its key of the global settings registry (system-wide;
// the balloon and spreadsheet-output settings per operator). `owner` gives
// the system of tables; none: the current one.
bool GetQEXSetZeroAsBlank(TpTableOwner* owner = nullptr);
void StoreQEXSetZeroAsBlank(bool value, TpTableOwner* owner = nullptr);
bool GetQEXCreditSignPositive(TpTableOwner* owner = nullptr);
void StoreQEXCreditSignPositive(bool value, TpTableOwner* owner = nullptr);
TQEXSaveResultSetting GetQEXSaveResultSetting(TpTableOwner* owner = nullptr);
void SetQEXSaveResultSetting(const TQEXSaveResultSetting& value, TpTableOwner* owner = nullptr);
TSysMajorOperation GetSystemMajorOperation(TpTableOwner* owner = nullptr);
void SetMajorOperationInfo(TSysMajorOperation value, TpTableOwner* owner = nullptr);
TBubbleMessageSetting GetBubbleMessageSetting(TpTableOwner* owner = nullptr);
void SetBubbleMessageSetting(const TBubbleMessageSetting& value, TpTableOwner* owner = nullptr);
int GetEOSProvisionStartMinMonths(TUserFiscalRegion region, TpTableOwner* owner = nullptr);
void StoreEOSProvisionStartMinMonths(TUserFiscalRegion region, int value, TpTableOwner* owner = nullptr);
int GetEOSProvisionMaxMonths(TUserFiscalRegion region, TpTableOwner* owner = nullptr);
void StoreEOSProvisionMaxMonths(TUserFiscalRegion region, int value, TpTableOwner* owner = nullptr);
bool GetAtLeastOneNum(TpTableOwner* owner = nullptr);
void StoreAtLeastOneNum(bool value, TpTableOwner* owner = nullptr);
bool GetAtLeastOneAlpha(TpTableOwner* owner = nullptr);
void StoreAtLeastOneAlpha(bool value, TpTableOwner* owner = nullptr);
bool GetAtLeastOneUpperaAlpha(TpTableOwner* owner = nullptr);
void StoreAtLeastOneUpperaAlpha(bool value, TpTableOwner* owner = nullptr);
bool GetAtLeastOneSign(TpTableOwner* owner = nullptr);
void StoreAtLeastOneSign(bool value, TpTableOwner* owner = nullptr);
bool GetSetMinLength(TpTableOwner* owner = nullptr);
void StoreSetMinLength(bool value, TpTableOwner* owner = nullptr);
int GetMinLength(TpTableOwner* owner = nullptr);
void StoreMinLength(int value, TpTableOwner* owner = nullptr);
bool GetPreventMultipleLogIn(TpTableOwner* owner = nullptr);
void StorePreventMultipleLogIn(bool value, TpTableOwner* owner = nullptr);

}  // namespace kelm
