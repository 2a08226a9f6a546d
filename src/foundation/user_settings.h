#pragma once
// The operator's own settings (language, translate mode, debug mode ...):
// small named integers kept per user. The application core keeps them in a
// per-user settings file; until it installs its own, an in-memory store
// answers. Booleans are kept as 0 and 1.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kelm {

class UserSettings {
 public:
  virtual ~UserSettings() = default;
  // The value of that name, or nothing when it is absent.
  virtual std::optional<int64_t> ReadInteger(std::string_view name) const = 0;
  virtual void WriteInteger(std::string_view name, int64_t value) = 0;
  // Removes the value; nothing happens when it is absent.
  virtual void DeleteValue(std::string_view name) = 0;
};

class InMemoryUserSettings : public UserSettings {
 public:
  std::optional<int64_t> ReadInteger(std::string_view name) const override {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  void WriteInteger(std::string_view name, int64_t value) override { values_[std::string(name)] = value; }
  void DeleteValue(std::string_view name) override {
    auto it = values_.find(name);
    if (it != values_.end()) values_.erase(it);
  }

 private:
  std::map<std::string, int64_t, std::less<>> values_;
};

}  // namespace kelm
