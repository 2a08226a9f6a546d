#pragma once
// The program's per-user settings: one private file (mode 0600) holding
// named text and integer values under key paths such as
// "\Software\Brimlake Software\KELM2\<user code>". Every change rewrites
// the file atomically (temporary file, then rename), so a crash leaves
// either the old or the new file; a record of several values is one change
// (Apply). A damaged file is refused with a clear
// error and left as it was.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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
  // The key paths held, in order.
  std::vector<std::string> Keys() const;
  // Creates an empty key (kept in the file).
  void CreateKey(std::string_view key);
  std::optional<std::string> ReadText(std::string_view key, std::string_view name) const;
  std::optional<int64_t> ReadInteger(std::string_view key, std::string_view name) const;
  void WriteText(std::string_view key, std::string_view name, std::string_view value);
  void WriteInteger(std::string_view key, std::string_view name, int64_t value);
  void DeleteValue(std::string_view key, std::string_view name);

  // Several changes that belong together (a record of settings), written in
  // one atomic replace of the file: a crash keeps all of them or none.
  class Changes {
   public:
    void CreateKey(std::string_view key);
    void WriteText(std::string_view key, std::string_view name, std::string_view value);
    void WriteInteger(std::string_view key, std::string_view name, int64_t value);
    void DeleteValue(std::string_view key, std::string_view name);

   private:
    friend class SettingsFile;
    using Value = std::variant<int64_t, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    explicit Changes(std::map<std::string, Values, std::less<>> keys) : keys_(std::move(keys)) {}
    void Put(std::string_view key, std::string_view name, Value value);
    std::map<std::string, Values, std::less<>> keys_;
  };
  // Reads the file again (after it was replaced behind this object's back).
  void Reload();
  // Runs `edit` on a copy of the values and writes the result once; when
  // `edit` or the write fails, the file and the values stay as they were.
  void Apply(const std::function<void(Changes&)>& edit);

 private:
  using Value = Changes::Value;
  using Values = Changes::Values;
  using KeyMap = std::map<std::string, Values, std::less<>>;
  void Load();
  void RemoveStaleTemporaryFiles() const;
  void Save(const KeyMap& keys) const;
  const Value* Find(std::string_view key, std::string_view name) const;

  std::string path_;
  KeyMap keys_;
};

// A temporary file of an interrupted write older than this is removed when
// the settings file is opened; a younger one may belong to another instance
// writing right now.
inline constexpr int kStaleSettingsTemporaryMinutes = 10;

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
