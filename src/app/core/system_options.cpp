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

void WriteBoolean(SettingsFile::Changes& file, std::string_view key, std::string_view name, bool value) {
  if (value) file.WriteInteger(key, name, 1);
  else file.DeleteValue(key, name);
}

void WriteString(SettingsFile::Changes& file, std::string_view key, std::string_view name, std::string_view value) {
  if (!value.empty()) file.WriteText(key, name, value);
  else file.DeleteValue(key, name);
}

const std::vector<TSystemOptionKey>& SystemOptionKeys() {
  // A row of each kind: a switch holds a flag, a text a text.
  struct Row {
    static TSystemOptionKey KeyBoolean(TSystemOption option, std::string_view name, bool on, TSystemOptionPlace place) {
      return {option, TSystemOptionKind::Boolean, name, on, {}, place};
    }
    static TSystemOptionKey KeyString(TSystemOption option, std::string_view name, std::string_view text,
                                      TSystemOptionPlace place) {
      return {option, TSystemOptionKind::String, name, false, text, place};
    }
    static TSystemOptionKey KeySealed(TSystemOption option, std::string_view name, std::string_view text,
                                      TSystemOptionPlace place) {
      return {option, TSystemOptionKind::Sealed, name, false, text, place};
    }
  };
#define KELM_SYSTEM_OPTION_KEY(Kind, Get, Set, Name, Default, Place) \
  Row::Key##Kind(TSystemOption::Get, Name, Default, TSystemOptionPlace::Place),
  static const std::vector<TSystemOptionKey> keys = {KELM_SYSTEM_OPTIONS(KELM_SYSTEM_OPTION_KEY)};
#undef KELM_SYSTEM_OPTION_KEY
  return keys;
}

TpSystemOptions::TpSystemOptions(SettingsFile& file, std::string userCode, const SecretStore& secrets)
    : file_(file), userCode_(std::move(userCode)), secrets_(secrets) {
  for (const TSystemOptionKey& key : SystemOptionKeys())
    values_.push_back({key.DefaultFlag, std::string(key.DefaultText)});
  ReadSystemOptions();
}

std::string TpSystemOptions::KeyOf(TSystemOptionPlace place) const {
  return ProgramKeyPath(userCode_, "", "", "", place == TSystemOptionPlace::Base ? unsigned{pkNoUserCode} : 0u);
}

TBackUpMethod TpSystemOptions::BackUpMethod() const {
  if (BackUpByZipFile() || BackUpByCommand()) return TBackUpMethod::Plan;
  if (BackUpPersonal()) return TBackUpMethod::Manual;
  return TBackUpMethod::None;
}

void TpSystemOptions::ReadSystemOptions() {
  const std::string keys[] = {KeyOf(TSystemOptionPlace::User), KeyOf(TSystemOptionPlace::Base)};
  const bool exists[] = {file_.KeyExists(keys[0]), file_.KeyExists(keys[1])};
  for (const TSystemOptionKey& option : SystemOptionKeys()) {
    const auto place = static_cast<std::size_t>(option.Place);
    if (!exists[place]) continue;
    Value& value = values_[Index(option.Option)];
    if (option.Kind == TSystemOptionKind::Boolean) {
      value.flag = ReadBoolean(file_, keys[place], option.Name);
      continue;
    }
    std::string text = ReadString(file_, keys[place], option.Name);
    // A text stored in clear by an older installation is still read. A
    // damaged sealed one is dropped with its reason: the options stay usable
    // and the administrator enters it again.
    if (option.Kind == TSystemOptionKind::Sealed && SecretStore::IsSealed(text)) {
      try {
        text = secrets_.Open(text);
      } catch (const TpExceptionRuntime& e) {
        text.clear();
        zipPasswordProblem_ = e.what();
      }
    }
    value.text = std::move(text);
  }
  if (!BackUpByCommand() && !BackUpByZipFile() && !BackUpPersonal() && !BackUpNone()) SetBackUpNone(true);
}

void TpSystemOptions::StoreSystemOptions() {
  const std::string keys[] = {KeyOf(TSystemOptionPlace::User), KeyOf(TSystemOptionPlace::Base)};
  // Sealed first: a failure to seal writes nothing.
  std::vector<std::string> sealed(values_.size());
  for (const TSystemOptionKey& option : SystemOptionKeys()) {
    const std::string& text = Text(option.Option);
    if (option.Kind == TSystemOptionKind::Sealed && !text.empty()) sealed[Index(option.Option)] = secrets_.Seal(text);
  }
  // One write for the whole record: a stop never leaves half a backup plan.
  file_.Apply([&](SettingsFile::Changes& file) {
    for (const std::string& key : keys) file.CreateKey(key);
    for (const TSystemOptionKey& option : SystemOptionKeys()) {
      const std::string& key = keys[static_cast<std::size_t>(option.Place)];
      const std::size_t i = Index(option.Option);
      switch (option.Kind) {
        case TSystemOptionKind::Boolean:
          WriteBoolean(file, key, option.Name, values_[i].flag);
          break;
        case TSystemOptionKind::String:
          WriteString(file, key, option.Name, values_[i].text);
          break;
        case TSystemOptionKind::Sealed:
          WriteString(file, key, option.Name, sealed[i]);
          break;
      }
    }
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

// How a value of each type is kept in its registry key.
template <typename T>
struct GlobalValue;

template <>
struct GlobalValue<bool> {
  using Key = TpRegistryKeyBoolean;
  static bool Read(Key& key) { return key.GetBoolean(); }
  static void Write(Key& key, bool value) { key.SetBoolean(value); }
};

template <>
struct GlobalValue<int> {
  using Key = TpRegistryKeyInteger;
  static int Read(Key& key) { return key.GetInteger(); }
  static void Write(Key& key, int value) { key.SetInteger(value); }
};

// Settings kept as text, with their parser and their writer.
template <typename T, T (*Parse)(std::string_view), std::string (*Text)(const T&)>
struct GlobalText {
  using Key = TpRegistryKeyString;
  static T Read(Key& key) { return Parse(key.GetString()); }
  static void Write(Key& key, const T& value) { key.SetString(Text(value)); }
};

std::string SysMajorOperationText(const TSysMajorOperation& value) {
  return std::string(SysMajorOperationLetters[value]);
}

template <>
struct GlobalValue<TQEXSaveResultSetting>
    : GlobalText<TQEXSaveResultSetting, ParseQEXSaveResultSetting, QEXSaveResultSettingText> {};
template <>
struct GlobalValue<TSysMajorOperation>
    : GlobalText<TSysMajorOperation, ParseSysMajorOperation, SysMajorOperationText> {};
template <>
struct GlobalValue<TBubbleMessageSetting>
    : GlobalText<TBubbleMessageSetting, ParseBubbleMessageSetting, BubbleMessageSettingText> {};

// One row of the key table.
struct GlobalKeyRow {
  std::string_view Identifier;
  bool ByOperator;
  std::string_view Description;
};

template <typename T>
typename GlobalValue<T>::Key GlobalKey(TpTableOwner* owner, const GlobalKeyRow& row, std::string_view defaultValue) {
  return typename GlobalValue<T>::Key(owner, row.Identifier, row.ByOperator, rkcSystemGlobal, 0, row.Description,
                                      defaultValue);
}

template <typename T>
T ReadGlobal(TpTableOwner* owner, const GlobalKeyRow& row, std::string_view defaultValue) {
  auto key = GlobalKey<T>(owner, row, defaultValue);
  return GlobalValue<T>::Read(key);
}

template <typename T>
void WriteGlobal(TpTableOwner* owner, const GlobalKeyRow& row, std::string_view defaultValue,
                 TGlobalSettingArg<T> value) {
  auto key = GlobalKey<T>(owner, row, defaultValue);
  GlobalValue<T>::Write(key, value);
}

}  // namespace

#define KELM_DEFINE_GLOBAL_SETTING(Type, Get, Store, Id, ByOperator, Default, Description)                  \
  Type Get(TpTableOwner* owner) { return ReadGlobal<Type>(owner, {Id, ByOperator, Description}, Default); } \
  void Store(TGlobalSettingArg<Type> value, TpTableOwner* owner) {                                          \
    WriteGlobal<Type>(owner, {Id, ByOperator, Description}, Default, value);                                \
  }
#define KELM_DEFINE_REGIONAL_GLOBAL_SETTING(Type, Get, Store, Id, ByOperator, Default, Description)  \
  Type Get(TUserFiscalRegion region, TpTableOwner* owner) {                                          \
    return ReadGlobal<Type>(owner, {Id, ByOperator, Description}, std::to_string(Default(region)));  \
  }                                                                                                  \
  void Store(TUserFiscalRegion region, TGlobalSettingArg<Type> value, TpTableOwner* owner) {         \
    WriteGlobal<Type>(owner, {Id, ByOperator, Description}, std::to_string(Default(region)), value); \
  }
KELM_GLOBAL_SETTINGS(KELM_DEFINE_GLOBAL_SETTING, KELM_DEFINE_REGIONAL_GLOBAL_SETTING)
#undef KELM_DEFINE_GLOBAL_SETTING
#undef KELM_DEFINE_REGIONAL_GLOBAL_SETTING

}  // namespace kelm
