#include "app/core/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/errors.h"
#include "foundation/format.h"

namespace kelm {
namespace {

// File layout, one entry a line:
//   [key path]
//   i:name=123
//   t:name=escaped text      (\\, \n, \r escaped)
// Names hold neither "=" nor line breaks.

std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

bool Unescape(std::string_view text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return false;
    if (text[i] == '\\') out += '\\';
    else if (text[i] == 'n') out += '\n';
    else if (text[i] == 'r') out += '\r';
    else return false;
  }
  return true;
}

void CheckName(std::string_view what, std::string_view name) {
  if (name.empty() || name.find_first_of("=\n\r") != std::string_view::npos ||
      (what == "key" && name.find(']') != std::string_view::npos)) {
    throw TpExceptionProgram(Format("Invalid settings %s name \"%s\".", {what, name}));
  }
}

[[noreturn]] void Damaged(const std::string& path, int line) {
  throw TpExceptionRuntime(
      Format("The settings file \"%s\" is damaged (line %d); it was left unchanged. Repair or remove it.", {path, line}));
}

}  // namespace

std::string ProgramKeyPath(std::string_view userCode, std::string_view operatorCode, std::string_view companyCode,
                           std::string_view subKey, unsigned flags) {
  std::string path(kProgramKeyBase);
  if (!(flags & pkNoUserCode)) path += "\\" + std::string(userCode);
  if (flags & pkAddOperator) path += "\\" + std::string(operatorCode);
  if (flags & pkAddCompany) {
    path += '\\';
    for (char c : companyCode) path += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  if (!subKey.empty()) path += "\\" + std::string(subKey);
  return path;
}

std::string DefaultSettingsFilePath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  if (config && *config == '/') {
    base = config;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home ? home : "") + "/.config";
  }
  return base + "/kelm/settings";
}

SettingsFile::SettingsFile(std::string path) : path_(std::move(path)) {
  RemoveStaleTemporaryFiles();
  Load();
}

void SettingsFile::RemoveStaleTemporaryFiles() const {
  // Save's temporary files are the file's name, a dot and six characters.
  namespace fs = std::filesystem;
  const fs::path target(path_);
  const std::string prefix = target.filename().string() + ".";
  const auto limit = fs::file_time_type::clock::now() - std::chrono::minutes(kStaleSettingsTemporaryMinutes);
  std::error_code ec;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code itemEc;
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix) || !it->is_regular_file(itemEc)) continue;
    if (it->last_write_time(itemEc) < limit && !itemEc) fs::remove(it->path(), itemEc);
  }
}

void SettingsFile::Load() {
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    std::error_code ec;
    if (std::filesystem::exists(path_, ec)) {
      throw TpExceptionRuntime(Format("The settings file \"%s\" cannot be read.", {path_}));
    }
    return;  // no settings yet
  }
  std::string line;
  std::string unescaped;
  Values* current = nullptr;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty()) continue;
    if (line.front() == '[') {
      if (line.size() < 3 || line.back() != ']') Damaged(path_, number);
      current = &keys_[line.substr(1, line.size() - 2)];
      continue;
    }
    const size_t eq = line.find('=');
    if (!current || line.size() < 3 || line[1] != ':' || eq == std::string::npos || eq < 3) Damaged(path_, number);
    const std::string name = line.substr(2, eq - 2);
    const std::string_view raw = std::string_view(line).substr(eq + 1);
    if (line[0] == 'i') {
      int64_t value = 0;
      const auto [end, err] = std::from_chars(raw.data(), raw.data() + raw.size(), value);
      if (err != std::errc() || end != raw.data() + raw.size() || raw.empty()) Damaged(path_, number);
      (*current)[name] = value;
    } else if (line[0] == 't') {
      if (!Unescape(raw, unescaped)) Damaged(path_, number);
      (*current)[name] = unescaped;
    } else {
      Damaged(path_, number);
    }
  }
  if (in.bad()) throw TpExceptionRuntime(Format("The settings file \"%s\" cannot be read.", {path_}));
}

void SettingsFile::Save(const KeyMap& keys) const {
  std::ostringstream out;
  for (const auto& [key, values] : keys) {
    out << '[' << key << "]\n";
    for (const auto& [name, value] : values) {
      if (const auto* i = std::get_if<int64_t>(&value)) out << "i:" << name << '=' << *i << '\n';
      else out << "t:" << name << '=' << Escape(std::get<std::string>(value)) << '\n';
    }
  }
  const std::string text = out.str();

  const std::filesystem::path target(path_);
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  std::string temp = path_ + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());  // created with mode 0600
  if (fd < 0) {
    throw TpExceptionRuntime(
        Format("The settings file \"%s\" cannot be written: %s", {path_, std::strerror(errno)}));
  }
  size_t done = 0;
  bool ok = true;
  while (ok && done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  ok = ok && ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && ::fsync(fd) == 0;
  const int saved = errno;
  ok = (::close(fd) == 0) && ok;
  if (!ok || ::rename(temp.c_str(), path_.c_str()) != 0) {
    const int cause = ok ? errno : saved;
    ::unlink(temp.c_str());
    throw TpExceptionRuntime(Format("The settings file \"%s\" cannot be written: %s", {path_, std::strerror(cause)}));
  }
}

bool SettingsFile::KeyExists(std::string_view key) const { return keys_.find(key) != keys_.end(); }

std::vector<std::string> SettingsFile::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, values] : keys_) keys.push_back(key);
  return keys;
}

void SettingsFile::Reload() {
  KeyMap before = std::move(keys_);
  keys_.clear();
  try {
    Load();
  } catch (...) {
    keys_ = std::move(before);
    throw;
  }
}

void SettingsFile::Apply(const std::function<void(Changes&)>& edit) {
  Changes changes(keys_);
  edit(changes);
  Save(changes.keys_);
  keys_ = std::move(changes.keys_);
}

void SettingsFile::Changes::CreateKey(std::string_view key) {
  CheckName("key", key);
  keys_[std::string(key)];
}

void SettingsFile::Changes::Put(std::string_view key, std::string_view name, Value value) {
  CheckName("key", key);
  CheckName("value", name);
  keys_[std::string(key)].insert_or_assign(std::string(name), std::move(value));
}

void SettingsFile::Changes::WriteText(std::string_view key, std::string_view name, std::string_view value) {
  Put(key, name, std::string(value));
}

void SettingsFile::Changes::WriteInteger(std::string_view key, std::string_view name, int64_t value) {
  Put(key, name, value);
}

void SettingsFile::Changes::DeleteValue(std::string_view key, std::string_view name) {
  const auto k = keys_.find(key);
  if (k == keys_.end()) return;
  const auto v = k->second.find(name);
  if (v != k->second.end()) k->second.erase(v);
}

void SettingsFile::CreateKey(std::string_view key) {
  CheckName("key", key);
  if (KeyExists(key)) return;
  Apply([&](Changes& c) { c.CreateKey(key); });
}

const SettingsFile::Value* SettingsFile::Find(std::string_view key, std::string_view name) const {
  const auto k = keys_.find(key);
  if (k == keys_.end()) return nullptr;
  const auto v = k->second.find(name);
  return v == k->second.end() ? nullptr : &v->second;
}

std::optional<std::string> SettingsFile::ReadText(std::string_view key, std::string_view name) const {
  const Value* value = Find(key, name);
  if (!value) return std::nullopt;
  if (const auto* i = std::get_if<int64_t>(value)) return std::to_string(*i);
  return std::get<std::string>(*value);
}

std::optional<int64_t> SettingsFile::ReadInteger(std::string_view key, std::string_view name) const {
  const Value* value = Find(key, name);
  if (!value) return std::nullopt;
  if (const auto* i = std::get_if<int64_t>(value)) return *i;
  // A text value is an integer only when it is one in full.
  const std::string& text = std::get<std::string>(*value);
  int64_t result = 0;
  const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), result);
  if (err != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return result;
}

void SettingsFile::WriteText(std::string_view key, std::string_view name, std::string_view value) {
  Apply([&](Changes& c) { c.WriteText(key, name, value); });
}

void SettingsFile::WriteInteger(std::string_view key, std::string_view name, int64_t value) {
  Apply([&](Changes& c) { c.WriteInteger(key, name, value); });
}

void SettingsFile::DeleteValue(std::string_view key, std::string_view name) {
  if (!Find(key, name)) return;
  Apply([&](Changes& c) { c.DeleteValue(key, name); });
}

}  // namespace kelm
