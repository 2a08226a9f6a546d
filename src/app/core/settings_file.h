#pragma once
// The program's per-user settings: one private file (mode 0600) holding
// named text and integer values under key paths such as
// "\Software\Brimlake Software\KELM2\<user code>". Every change rewrites
// the file atomically (temporary file, then rename), so a crash leaves
// either the old or the new file. A damaged file is refused with a clear
// error and left as it was.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "foundation/user_settings.h"

namespace kelm {

inline constexpr std::string_view kProgramKeyBase = "\\Software\\Brimlake Software\\KELM2";

// What to add to the program's key path.
enum ProgramKeyFlags : unsigned {
  pkAddOperator = 1,
  pkAddCompany = 2,
  pkCreate = 4,  // create the key when it is missing
  pkNoUserCode = 8,
};

// The base path extended by the user code (unless pkNoUserCode), the
// operator's code, the company's code in upper case and the sub-key.
std::string ProgramKeyPath(std::string_view userCode, std::string_view operatorCode, std::string_view companyCode,
                           std::string_view subKey, unsigned flags);

// $XDG_CONFIG_HOME/kelm/settings, or ~/.config/kelm/settings.
std::string DefaultSettingsFilePath();

class SettingsFile {
 public:
  // Reads the file when it exists; raises a run-time error when it is damaged.
  explicit SettingsFile(std::string path);

  const std::string& Path() const { return path_; }
  bool KeyExists(std::string_view key) const;
  // Creates an empty key (kept in the file).
  void CreateKey(std::string_view key);
  std::optional<std::string> ReadText(std::string_view key, std::string_view name) const;
  std::optional<int64_t> ReadInteger(std::string_view key, std::string_view name) const;
  void WriteText(std::string_view key, std::string_view name, std::string_view value);
  void WriteInteger(std::string_view key, std::string_view name, int64_t value);
  void DeleteValue(std::string_view key, std::string_view name);

 private:
  using Value = std::variant<int64_t, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;
  void Load();
  void Save() const;
  const Value* Find(std::string_view key, std::string_view name) const;
  void Put(std::string_view key, std::string_view name, Value value);

  std::string path_;
  std::map<std::string, Values, std::less<>> keys_;
};

// The per-user values of one key of the settings file, as the foundation's
// settings interface.
class SettingsFileUserSettings : public UserSettings {
 public:
  SettingsFileUserSettings(SettingsFile& file, std::string key) : file_(file), key_(std::move(key)) {}
  std::optional<int64_t> ReadInteger(std::string_view name) const override { return file_.ReadInteger(key_, name); }
  void WriteInteger(std::string_view name, int64_t value) override { file_.WriteInteger(key_, name, value); }
  void DeleteValue(std::string_view name) override { file_.DeleteValue(key_, name); }

 private:
  SettingsFile& file_;
  std::string key_;
};

}  // namespace kelm
