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
#include <type_traits>
#include <vector>

#include "app/core/settings_file.h"
#include "foundation/regional.h"

namespace kelm {

class SecretStore;
class TpTableOwner;

// Storage rules of the program key: true and non-empty values are written,
// false and empty ones deleted; a missing value reads false or empty, and a
// stored false or empty value is deleted when read. Writes are part of one
// change of the file (SettingsFile::Apply).
bool ReadBoolean(SettingsFile& file, std::string_view key, std::string_view name);
std::string ReadString(SettingsFile& file, std::string_view key, std::string_view name);
void WriteBoolean(SettingsFile::Changes& file, std::string_view key, std::string_view name, bool value);
void WriteString(SettingsFile::Changes& file, std::string_view key, std::string_view name, std::string_view value);

enum class TBackUpMethod { None, Manual, Plan };

// The system options, one row each: O(kind, getter, setter, name, default, key).
// - kind: Boolean, String, or Sealed (a String kept sealed by the secret
//   store; one stored in clear by an older installation is still read);
// - default: the value while the key does not exist (a missing value in an
//   existing key reads false or empty);
// - key: User (the user's program key) or Base (the program key without the
//   user code).
// The zip password (ZipFilePassword) is never to be shown or logged. Windows
// that edit the backup command go through SetBackupCommandLine
// (backup_plan.h): administrators only.
// clang-format off
#define KELM_SYSTEM_OPTIONS(O) \
  O(Boolean, AllowBothAdvServerModes, SetAllowBothAdvServerModes, "AllowBothAdvServerModes", true, User) \
  O(Boolean, DisableTableAutoRefresh, SetDisableTableAutoRefresh, "DisableTableAutoRefresh", false, User) \
  O(Boolean, DisableTableReindexOnFly, SetDisableTableReindexOnFly, "DisableTableReindexOnFly", false, User) \
  O(String, CommandLineBackup, SetCommandLineBackup, "CommandLineBackup", "", User) \
  O(String, ZipFilePrefix, SetBackUpZipFilePrefix, "BackUpZipFilePrefix", "", User) \
  O(Sealed, ZipFilePassword, SetBackUpZipFilePassword, "BackUpZipFilePassword", "", User) \
  O(String, BackUpZipFileLocation, SetBackUpZipFileLoc, "BackUpZipFileLocation", "", User) \
  O(Boolean, BackUpByCommand, SetBackUpByCommand, "BackUpByCommand", false, User) \
  O(Boolean, BackUpByZipFile, SetBackUpByZipFile, "BackUpByZipFile", false, User) \
  O(Boolean, BackUpNone, SetBackUpNone, "BackUpNone", true, User) \
  O(Boolean, BackUpPersonal, SetBackUpPersonal, "BackUpPersonal", false, User) \
  O(Boolean, BackUpNormalExit, SetBackUpExitNormal, "BackUpNormalExit", false, User) \
  O(String, CommandLineTimeSync, SetCommandLineTimeSync, "CommandLineTimeSync", "", Base)
// clang-format on

enum class TSystemOptionKind { Boolean, String, Sealed };
enum class TSystemOptionPlace { User, Base };

enum class TSystemOption {
#define KELM_SYSTEM_OPTION_ENUMERATOR(Kind, Get, Set, Name, Default, Place) Get,
  KELM_SYSTEM_OPTIONS(KELM_SYSTEM_OPTION_ENUMERATOR)
#undef KELM_SYSTEM_OPTION_ENUMERATOR
};

// One row of the table: where the option is kept and what it holds first.
struct TSystemOptionKey {
  TSystemOption Option;
  TSystemOptionKind Kind;
  std::string_view Name;
  bool DefaultFlag;
  std::string_view DefaultText;
  TSystemOptionPlace Place;
};

// The table, in the order of KELM_SYSTEM_OPTIONS.
const std::vector<TSystemOptionKey>& SystemOptionKeys();

class TpSystemOptions {
 public:
  // Defaults, then the values stored under the user's program key. When the
  // key does not exist the defaults stand. The zip password is kept sealed by
  // `secrets`; a password an older installation stored in clear is still read
  // and is sealed at the next store. A damaged sealed password reads as none
  // and ZipPasswordProblem() tells why.
  TpSystemOptions(SettingsFile& file, std::string userCode, const SecretStore& secrets);

  // Typed access to any row; the setters change the value in memory only,
  // StoreSystemOptions writes.
  bool Flag(TSystemOption option) const { return values_[Index(option)].flag; }
  const std::string& Text(TSystemOption option) const { return values_[Index(option)].text; }
  void SetFlag(TSystemOption option, bool value) { values_[Index(option)].flag = value; }
  void SetText(TSystemOption option, std::string value) { values_[Index(option)].text = std::move(value); }

  // The getter and setter of each row.
#define KELM_SYSTEM_OPTION_Boolean(Get, Set)            \
  bool Get() const { return Flag(TSystemOption::Get); } \
  void Set(bool value) { SetFlag(TSystemOption::Get, value); }
#define KELM_SYSTEM_OPTION_String(Get, Set)                           \
  const std::string& Get() const { return Text(TSystemOption::Get); } \
  void Set(std::string value) { SetText(TSystemOption::Get, std::move(value)); }
#define KELM_SYSTEM_OPTION_Sealed KELM_SYSTEM_OPTION_String
#define KELM_SYSTEM_OPTION_ACCESSORS(Kind, Get, Set, Name, Default, Place) KELM_SYSTEM_OPTION_##Kind(Get, Set)
  KELM_SYSTEM_OPTIONS(KELM_SYSTEM_OPTION_ACCESSORS)
#undef KELM_SYSTEM_OPTION_ACCESSORS
#undef KELM_SYSTEM_OPTION_Sealed
#undef KELM_SYSTEM_OPTION_String
#undef KELM_SYSTEM_OPTION_Boolean

  // Why the stored zip password could not be read; empty when it could.
  const std::string& ZipPasswordProblem() const { return zipPasswordProblem_; }
  // None, manual, or a plan (zip and/or command).
  TBackUpMethod BackUpMethod() const;

  // Writes every value in one change of the file, creating the keys when missing.
  void StoreSystemOptions();
  void UpdateMainMenu() {}

 private:
  struct Value {
    bool flag = false;
    std::string text;
  };
  static std::size_t Index(TSystemOption option) { return static_cast<std::size_t>(option); }
  void ReadSystemOptions();
  std::string KeyOf(TSystemOptionPlace place) const;

  SettingsFile& file_;
  std::string userCode_;
  const SecretStore& secrets_;
  std::string zipPasswordProblem_;
  std::vector<Value> values_;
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

// The keys of the global settings registry (system-wide), one row each:
// G(type, getter, store, identifier, per operator, default, description) is
// read by getter() and written by store(value); R(...) is the same for a
// value whose default depends on the fiscal region (`default` names the
// function giving it), read and written with the region first. Each takes
// `owner`, which gives the system of tables (none: the current one).
// clang-format off
#define KELM_GLOBAL_SETTINGS(G, R) \
  G(bool, GetQEXSetZeroAsBlank, StoreQEXSetZeroAsBlank, "QEX-ZERO-ASBLANK", false, "F", "QEX zero as blank") \
  G(bool, GetQEXCreditSignPositive, StoreQEXCreditSignPositive, "QEX-CRSIGN-POSITIVE", false, "T", "QEX Credit sign positive") \
  G(TQEXSaveResultSetting, GetQEXSaveResultSetting, SetQEXSaveResultSetting, "QEX-SAVERESULT-SETTING", true, "T; ", "QEX save result setting") \
  /* Unset means no operation ("B"): the letter "N" stands for a data backup. */ \
  G(TSysMajorOperation, GetSystemMajorOperation, SetMajorOperationInfo, "MAJOR-OPERATION-INFO", false, "B", "major opeation info") \
  G(TBubbleMessageSetting, GetBubbleMessageSetting, SetBubbleMessageSetting, "BUBLE-MSG-SETTING", true, "T;5;T;5;T;5", "Bubble Message settings") \
  R(int, GetEOSProvisionStartMinMonths, StoreEOSProvisionStartMinMonths, "EOSPROV-MINMNTHSTART", false, EOSProvisionStartMinMonthsDefault, "EOS provision minimum nbr of months to start calculation") \
  R(int, GetEOSProvisionMaxMonths, StoreEOSProvisionMaxMonths, "EOSPROV-MAXMONTHS", false, EOSProvisionMaxMonthsDefault, "EOS provision maximum number of months to compute for") \
  G(bool, GetAtLeastOneNum, StoreAtLeastOneNum, "ATLEAST-ONE-NUMBER", false, "F", "at least one number") \
  G(bool, GetAtLeastOneAlpha, StoreAtLeastOneAlpha, "ATLEAST-ONE-ALPHA", false, "F", "at least one alpha") \
  G(bool, GetAtLeastOneUpperaAlpha, StoreAtLeastOneUpperaAlpha, "ATLEAST-ONE-UPPERALPHA", false, "F", "at least one uppercase alpha") \
  G(bool, GetAtLeastOneSign, StoreAtLeastOneSign, "ATLEAST-ONE-SIGN", false, "F", "at least one sign") \
  G(bool, GetSetMinLength, StoreSetMinLength, "SET-MIN-LENGTH", false, "F", "set minimum length") \
  G(int, GetMinLength, StoreMinLength, "MINIMUM-LENGTH", false, "1", "minimum length") \
  G(bool, GetPreventMultipleLogIn, StorePreventMultipleLogIn, "PREVENT-MULT-LOG", false, "F", "prevent multiple log in")
// clang-format on

// Scalars are stored from a value, settings of several fields from a reference.
template <typename T>
using TGlobalSettingArg = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

#define KELM_DECLARE_GLOBAL_SETTING(Type, Get, Store, Id, ByOperator, Default, Description) \
  Type Get(TpTableOwner* owner = nullptr);                                                  \
  void Store(TGlobalSettingArg<Type> value, TpTableOwner* owner = nullptr);
#define KELM_DECLARE_REGIONAL_GLOBAL_SETTING(Type, Get, Store, Id, ByOperator, Default, Description) \
  Type Get(TUserFiscalRegion region, TpTableOwner* owner = nullptr);                                 \
  void Store(TUserFiscalRegion region, TGlobalSettingArg<Type> value, TpTableOwner* owner = nullptr);
KELM_GLOBAL_SETTINGS(KELM_DECLARE_GLOBAL_SETTING, KELM_DECLARE_REGIONAL_GLOBAL_SETTING)
#undef KELM_DECLARE_GLOBAL_SETTING
#undef KELM_DECLARE_REGIONAL_GLOBAL_SETTING

}  // namespace kelm
