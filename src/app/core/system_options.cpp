#include "app/core/system_options.h"

#include "foundation/errors.h"

#include <charconv>
#include <memory>
#include <vector>

#include "app/core/secret_store.h"
#include "app/core/settings_file.h"
#include "data/registry_keys.h"

namespace kelm {

// ---- Program key ------------------------------------------------------

bool ReadBoolean(SettingsFile& file, std::string_view key, std::string_view name) {
  const std::optional<int64_t> value = file.ReadInteger(key, name);
  if (!value) return false;
  // A stored false is removed, so the file keeps only what is set.
  if (*value == 0) file.DeleteValue(key, name);
  return *value != 0;
}

std::string ReadString(SettingsFile& file, std::string_view key, std::string_view name) {
  std::optional<std::string> value = file.ReadText(key, name);
  if (!value) return {};
  if (value->empty()) file.DeleteValue(key, name);
  return std::move(*value);
}

void WriteBoolean(SettingsFile& file, std::string_view key, std::string_view name, bool value) {
  if (value) {
    file.WriteInteger(key, name, 1);
  } else {
    file.DeleteValue(key, name);
  }
}

void WriteString(SettingsFile& file, std::string_view key, std::string_view name, std::string_view value) {
  if (!value.empty()) {
    file.WriteText(key, name, value);
  } else {
    file.DeleteValue(key, name);
  }
}

void WriteBoolean(SettingsFile::Changes& file, std::string_view key, std::string_view name, bool value) {
  if (value) file.WriteInteger(key, name, 1);
  else file.DeleteValue(key, name);
}

void WriteString(SettingsFile::Changes& file, std::string_view key, std::string_view name, std::string_view value) {
  if (!value.empty()) file.WriteText(key, name, value);
  else file.DeleteValue(key, name);
}

TpSystemOptions::TpSystemOptions(SettingsFile& file, std::string userCode, const SecretStore& secrets)
    : file_(file), userCode_(std::move(userCode)), secrets_(secrets) {
  ReadSystemOptions();
}

std::string TpSystemOptions::UserKey() const { return ProgramKeyPath(userCode_, "", "", "", 0); }

std::string TpSystemOptions::BaseKey() const { return ProgramKeyPath(userCode_, "", "", "", pkNoUserCode); }

TBackUpMethod TpSystemOptions::BackUpMethod() const {
  if (FBackUpByZipFile || FBackUpByCommand) return TBackUpMethod::Plan;
  if (FBackUpPersonal) return TBackUpMethod::Manual;
  return TBackUpMethod::None;
}

void TpSystemOptions::ReadSystemOptions() {
  const std::string key = UserKey();
  if (file_.KeyExists(key)) {
    FAllowBothAdvServerModes = ReadBoolean(file_, key, "AllowBothAdvServerModes");
    FDisableTableAutoRefresh = ReadBoolean(file_, key, "DisableTableAutoRefresh");
    FDisableTableReindexOnFly = ReadBoolean(file_, key, "DisableTableReindexOnFly");
    FCommandLineBackup = ReadString(file_, key, "CommandLineBackup");
    FBackUpZipFilePrefix = ReadString(file_, key, "BackUpZipFilePrefix");
    std::string password = ReadString(file_, key, "BackUpZipFilePassword");
    // A password stored in clear by an older installation is still read. A
    // damaged sealed one is dropped with its reason: the options stay usable
    // and the administrator enters the password again.
    if (!SecretStore::IsSealed(password)) {
      FBackUpZipFilePassword = std::move(password);
    } else {
      try {
        FBackUpZipFilePassword = secrets_.Open(password);
      } catch (const TpExceptionRuntime& e) {
        FBackUpZipFilePassword.clear();
        zipPasswordProblem_ = e.what();
      }
    }
    FBackUpZipFileLocation = ReadString(file_, key, "BackUpZipFileLocation");
    FBackUpByCommand = ReadBoolean(file_, key, "BackUpByCommand");
    FBackUpByZipFile = ReadBoolean(file_, key, "BackUpByZipFile");
    FBackUpNone = ReadBoolean(file_, key, "BackUpNone");
    FBackUpPersonal = ReadBoolean(file_, key, "BackUpPersonal");
    FBackUpExitMenu = ReadBoolean(file_, key, "BackUpNormalExit");
  }
  const std::string base = BaseKey();
  if (file_.KeyExists(base)) FCommandLineTimeSync = ReadString(file_, base, "CommandLineTimeSync");
  if (!FBackUpByCommand && !FBackUpByZipFile && !FBackUpPersonal && !FBackUpNone) FBackUpNone = true;
}

void TpSystemOptions::StoreSystemOptions() {
  const std::string key = UserKey();
  const std::string base = BaseKey();
  const std::string sealedPassword = FBackUpZipFilePassword.empty() ? std::string() : secrets_.Seal(FBackUpZipFilePassword);
  // One write for the whole record: a stop never leaves half a backup plan.
  file_.Apply([&](SettingsFile::Changes& file) {
    file.CreateKey(key);
    WriteBoolean(file, key, "AllowBothAdvServerModes", FAllowBothAdvServerModes);
    WriteBoolean(file, key, "DisableTableAutoRefresh", FDisableTableAutoRefresh);
    WriteBoolean(file, key, "DisableTableReindexOnFly", FDisableTableReindexOnFly);
    WriteString(file, key, "CommandLineBackup", FCommandLineBackup);
    WriteString(file, key, "BackUpZipFilePrefix", FBackUpZipFilePrefix);
    WriteString(file, key, "BackUpZipFilePassword", sealedPassword);
    WriteString(file, key, "BackUpZipFileLocation", FBackUpZipFileLocation);
    WriteBoolean(file, key, "BackUpByCommand", FBackUpByCommand);
    WriteBoolean(file, key, "BackUpByZipFile", FBackUpByZipFile);
    WriteBoolean(file, key, "BackUpNone", FBackUpNone);
    WriteBoolean(file, key, "BackUpPersonal", FBackUpPersonal);
    WriteBoolean(file, key, "BackUpNormalExit", FBackUpExitMenu);
    file.CreateKey(base);
    WriteString(file, base, "CommandLineTimeSync", FCommandLineTimeSync);
  });
}

// ---- Setting texts ----------------------------------------------------

namespace {

// Parts between ";"; an empty text has none.
std::vector<std::string_view> SplitParts(std::string_view text) {
  std::vector<std::string_view> parts;
  if (text.empty()) return parts;
  for (;;) {
    const size_t at = text.find(';');
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  return parts;
}

bool ParseInt(std::string_view text, int& value) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int parsed = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

template <typename Enum, size_t N>
bool LetterOf(std::string_view text, const std::string_view (&letters)[N], Enum& value) {
  for (size_t i = 0; i < N; ++i) {
    if (letters[i] == text) {
      value = static_cast<Enum>(i);
      return true;
    }
  }
  return false;
}

}  // namespace

TBubbleMessageSetting ParseBubbleMessageSetting(std::string_view text) {
  TBubbleMessageSetting setting;
  const std::vector<std::string_view> parts = SplitParts(text);
  if (parts.size() != 6) return setting;
  LetterOf(parts[0], BubbleMessagesOptionLetters, setting.InfoMsgOption);
  LetterOf(parts[2], BubbleMessagesOptionLetters, setting.WarningMsgOption);
  LetterOf(parts[4], BubbleMessagesOptionLetters, setting.ErrorMsgOption);
  // The first timer that is not a number stops the reading; those before it stand.
  if (ParseInt(parts[1], setting.InfoTimer) && ParseInt(parts[3], setting.WarningTimer))
    ParseInt(parts[5], setting.ErrorTimer);
  return setting;
}

std::string BubbleMessageSettingText(const TBubbleMessageSetting& s) {
  std::string text;
  for (auto [option, timer] : {std::pair{s.InfoMsgOption, s.InfoTimer}, std::pair{s.WarningMsgOption, s.WarningTimer},
                               std::pair{s.ErrorMsgOption, s.ErrorTimer}}) {
    if (!text.empty()) text += ';';
    text += BubbleMessagesOptionLetters[option];
    text += ';';
    text += std::to_string(timer);
  }
  return text;
}

TQEXSaveResultSetting ParseQEXSaveResultSetting(std::string_view text) {
  TQEXSaveResultSetting setting;
  const std::vector<std::string_view> parts = SplitParts(text);
  if (!parts.empty()) LetterOf(parts[0], QEXSaveResultOptionLetters, setting.Option);
  if (parts.size() == 2) setting.FolderName = parts[1];
  return setting;
}

std::string QEXSaveResultSettingText(const TQEXSaveResultSetting& setting) {
  return std::string(QEXSaveResultOptionLetters[setting.Option]) + ";" + setting.FolderName;
}

TSysMajorOperation ParseSysMajorOperation(std::string_view text) {
  TSysMajorOperation value = smoNone;
  LetterOf(text, SysMajorOperationLetters, value);
  return value;
}

int EOSProvisionStartMinMonthsDefault(TUserFiscalRegion region) {
  return region == usrRegionEmirates ? 3 : region == usrRegionQatar ? 12 : 0;
}

int EOSProvisionMaxMonthsDefault(TUserFiscalRegion region) { return region == usrRegionEmirates ? 24 : 999; }

// ---- Global settings keys ---------------------------------------------
// The keys are made at each use: a key object holds no value, and the
// owner (hence the system of tables) may differ between calls.

namespace {

template <typename Key>
Key GlobalKey(TpTableOwner* owner, std::string_view id, bool byOperator, std::string_view description,
              std::string_view defaultValue) {
  return Key(owner, id, byOperator, rkcSystemGlobal, 0, description, defaultValue);
}

TpRegistryKeyBoolean GlobalRegKeyQEXSetZeroAsBlank(TpTableOwner* o) {
  return GlobalKey<TpRegistryKeyBoolean>(o, "QEX-ZERO-ASBLANK", false, "QEX zero as blank", "F");
}
TpRegistryKeyBoolean GlobalRegKeyQEXCreditSignPositive(TpTableOwner* o) {
  return GlobalKey<TpRegistryKeyBoolean>(o, "QEX-CRSIGN-POSITIVE", false, "QEX Credit sign positive", "T");
}
TpRegistryKeyString GlobalRegKeyQEXSaveResultSettings(TpTableOwner* o) {
  return GlobalKey<TpRegistryKeyString>(o, "QEX-SAVERESULT-SETTING", true, "QEX save result setting", "T; ");
}
TpRegistryKeyString GlobalRegKeyMajorOperationInfo(TpTableOwner* o) {
  // Unset means no operation ("B"): the letter "N" stands for a data backup.
  return GlobalKey<TpRegistryKeyString>(o, "MAJOR-OPERATION-INFO", false, "major opeation info", "B");
}
TpRegistryKeyString GlobalRegKeyBubbleMessageSettings(TpTableOwner* o) {
  return GlobalKey<TpRegistryKeyString>(o, "BUBLE-MSG-SETTING", true, "Bubble Message settings", "T;5;T;5;T;5");
}
TpRegistryKeyInteger GlobalRegKeyEOSProvisionStartMinMonths(TpTableOwner* o, TUserFiscalRegion region) {
  return GlobalKey<TpRegistryKeyInteger>(o, "EOSPROV-MINMNTHSTART", false,
                                         "EOS provision minimum nbr of months to start calculation",
                                         std::to_string(EOSProvisionStartMinMonthsDefault(region)));
}
TpRegistryKeyInteger GlobalRegKeyEOSProvisionMaxMonths(TpTableOwner* o, TUserFiscalRegion region) {
  return GlobalKey<TpRegistryKeyInteger>(o, "EOSPROV-MAXMONTHS", false,
                                         "EOS provision maximum number of months to compute for",
                                         std::to_string(EOSProvisionMaxMonthsDefault(region)));
}
TpRegistryKeyBoolean GlobalRegKeyAtLeastOneNum(TpTableOwner* o) {
  return GlobalKey<TpRegistryKeyBoolean>(o, "ATLEAST-ONE-NUMBER", false, "at least one number", "F");
}
TpRegistryKeyBoolean GlobalRegKeyAtLeastOneAlpha(TpTableOwner* o) {
  return GlobalKey<TpRegistryKeyBoolean>(o, "ATLEAST-ONE-ALPHA", false, "at least one alpha", "F");
}
TpRegistryKeyBoolean GlobalRegKeyAtLeastOneUpperaAlpha(TpTableOwner* o) {
  return GlobalKey<TpRegistryKeyBoolean>(o, "ATLEAST-ONE-UPPERALPHA", false, "at least one uppercase alpha", "F");
}
TpRegistryKeyBoolean GlobalRegKeyAtLeastOneSign(TpTableOwner* o) {
  return GlobalKey<TpRegistryKeyBoolean>(o, "ATLEAST-ONE-SIGN", false, "at least one sign", "F");
}
TpRegistryKeyBoolean GlobalRegKeySetMinLength(TpTableOwner* o) {
  return GlobalKey<TpRegistryKeyBoolean>(o, "SET-MIN-LENGTH", false, "set minimum length", "F");
}
TpRegistryKeyInteger GlobalRegKeyMinLength(TpTableOwner* o) {
  return GlobalKey<TpRegistryKeyInteger>(o, "MINIMUM-LENGTH", false, "minimum length", "1");
}
TpRegistryKeyBoolean GlobalRegKeyPreventMultipleLogIn(TpTableOwner* o) {
  return GlobalKey<TpRegistryKeyBoolean>(o, "PREVENT-MULT-LOG", false, "prevent multiple log in", "F");
}

}  // namespace

bool GetQEXSetZeroAsBlank(TpTableOwner* o) { return GlobalRegKeyQEXSetZeroAsBlank(o).GetBoolean(); }
void StoreQEXSetZeroAsBlank(bool v, TpTableOwner* o) { GlobalRegKeyQEXSetZeroAsBlank(o).SetBoolean(v); }
bool GetQEXCreditSignPositive(TpTableOwner* o) { return GlobalRegKeyQEXCreditSignPositive(o).GetBoolean(); }
void StoreQEXCreditSignPositive(bool v, TpTableOwner* o) { GlobalRegKeyQEXCreditSignPositive(o).SetBoolean(v); }

TQEXSaveResultSetting GetQEXSaveResultSetting(TpTableOwner* o) {
  return ParseQEXSaveResultSetting(GlobalRegKeyQEXSaveResultSettings(o).GetString());
}
void SetQEXSaveResultSetting(const TQEXSaveResultSetting& v, TpTableOwner* o) {
  GlobalRegKeyQEXSaveResultSettings(o).SetString(QEXSaveResultSettingText(v));
}

TSysMajorOperation GetSystemMajorOperation(TpTableOwner* o) {
  return ParseSysMajorOperation(GlobalRegKeyMajorOperationInfo(o).GetString());
}
void SetMajorOperationInfo(TSysMajorOperation v, TpTableOwner* o) {
  GlobalRegKeyMajorOperationInfo(o).SetString(SysMajorOperationLetters[v]);
}

TBubbleMessageSetting GetBubbleMessageSetting(TpTableOwner* o) {
  return ParseBubbleMessageSetting(GlobalRegKeyBubbleMessageSettings(o).GetString());
}
void SetBubbleMessageSetting(const TBubbleMessageSetting& v, TpTableOwner* o) {
  GlobalRegKeyBubbleMessageSettings(o).SetString(BubbleMessageSettingText(v));
}

int GetEOSProvisionStartMinMonths(TUserFiscalRegion r, TpTableOwner* o) {
  return GlobalRegKeyEOSProvisionStartMinMonths(o, r).GetInteger();
}
void StoreEOSProvisionStartMinMonths(TUserFiscalRegion r, int v, TpTableOwner* o) {
  GlobalRegKeyEOSProvisionStartMinMonths(o, r).SetInteger(v);
}
int GetEOSProvisionMaxMonths(TUserFiscalRegion r, TpTableOwner* o) {
  return GlobalRegKeyEOSProvisionMaxMonths(o, r).GetInteger();
}
void StoreEOSProvisionMaxMonths(TUserFiscalRegion r, int v, TpTableOwner* o) {
  GlobalRegKeyEOSProvisionMaxMonths(o, r).SetInteger(v);
}

bool GetAtLeastOneNum(TpTableOwner* o) { return GlobalRegKeyAtLeastOneNum(o).GetBoolean(); }
void StoreAtLeastOneNum(bool v, TpTableOwner* o) { GlobalRegKeyAtLeastOneNum(o).SetBoolean(v); }
bool GetAtLeastOneAlpha(TpTableOwner* o) { return GlobalRegKeyAtLeastOneAlpha(o).GetBoolean(); }
void StoreAtLeastOneAlpha(bool v, TpTableOwner* o) { GlobalRegKeyAtLeastOneAlpha(o).SetBoolean(v); }
bool GetAtLeastOneUpperaAlpha(TpTableOwner* o) { return GlobalRegKeyAtLeastOneUpperaAlpha(o).GetBoolean(); }
void StoreAtLeastOneUpperaAlpha(bool v, TpTableOwner* o) { GlobalRegKeyAtLeastOneUpperaAlpha(o).SetBoolean(v); }
bool GetAtLeastOneSign(TpTableOwner* o) { return GlobalRegKeyAtLeastOneSign(o).GetBoolean(); }
void StoreAtLeastOneSign(bool v, TpTableOwner* o) { GlobalRegKeyAtLeastOneSign(o).SetBoolean(v); }
bool GetSetMinLength(TpTableOwner* o) { return GlobalRegKeySetMinLength(o).GetBoolean(); }
void StoreSetMinLength(bool v, TpTableOwner* o) { GlobalRegKeySetMinLength(o).SetBoolean(v); }
int GetMinLength(TpTableOwner* o) { return GlobalRegKeyMinLength(o).GetInteger(); }
void StoreMinLength(int v, TpTableOwner* o) { GlobalRegKeyMinLength(o).SetInteger(v); }
bool GetPreventMultipleLogIn(TpTableOwner* o) { return GlobalRegKeyPreventMultipleLogIn(o).GetBoolean(); }
void StorePreventMultipleLogIn(bool v, TpTableOwner* o) { GlobalRegKeyPreventMultipleLogIn(o).SetBoolean(v); }

}  // namespace kelm
