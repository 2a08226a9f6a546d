#include "foundation/file_helpers.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include "foundation/civil_calendar.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/string_codes.h"
#include "foundation/strings.h"
#include "foundation/system_clock.h"
#include "foundation/warning_sink.h"

namespace kelm {
namespace fs = std::filesystem;

namespace {

// The local date and time of a moment.
TpDateTime LocalMoment(time_t t) {
  struct tm local {};
  localtime_r(&t, &local);
  int32_t days = civil::SerialFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  int seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  return static_cast<double>(days) + seconds / 86400.0;
}

bool EntryExists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));  // a dangling link counts: never write through it
}

// A plain file name: no folder part, not "." or "..".
void RequireFileName(const char* routine, std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos)
    throw TpExceptionProgram(std::string(routine) + ": [" + std::string(name) + "] is not a file name");
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  struct passwd pw {}, *found = nullptr;
  char buffer[4096];
  if (getpwuid_r(getuid(), &pw, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir) return found->pw_dir;
  return {};
}

// The folder of a user-dirs.dirs entry (XDG_DOCUMENTS_DIR="$HOME/Documents").
std::string XdgUserDir(std::string_view key, const std::string& home) {
  fs::path config;
  if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && *c)
    config = c;
  else if (!home.empty())
    config = fs::path(home) / ".config";
  else
    return {};
  std::ifstream in(config / "user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    std::string_view l = line;
    if (!l.starts_with(key) || l.substr(key.size(), 2) != "=\"" || !l.ends_with('"')) continue;
    std::string_view value = l.substr(key.size() + 2, l.size() - key.size() - 3);
    if (value.starts_with("$HOME")) return home + std::string(value.substr(5));
    if (value.starts_with('/')) return std::string(value);
  }
  return {};
}

}  // namespace

std::string MakeTempFile(const fs::path& folder, std::string_view prefix, std::string_view extension) {
  std::string name = StrPadRight(prefix, 8, U'0');
  RequireFileName("MakeTempFile", name);
  std::string ext(extension);
  if (!ext.empty() && ext.front() != '.') ext.insert(ext.begin(), '.');
  const std::string first = name;
  while (EntryExists(folder / (name + ext))) {
    std::string next = StrSmartInc(name, false);
    if (next == name || next == first)  // no digits to count, or every number taken
      throw TpExceptionRuntime(Format("no free temporary file name for %s%s in %s", {first, ext, folder.string()}));
    name = std::move(next);
  }
  return name + ext;
}

fs::path MakeTempFolder(const fs::path& root, std::string_view prefix) {
  RequireFileName("MakeTempFolder", prefix);
  std::string pattern = (root / (std::string(prefix) + "XXXXXX")).string();
  if (mkdtemp(pattern.data())) return pattern;
  int error = errno;
  if (error == EEXIST)
    throw TpExceptionRuntime(
        Format("%s contains too many sub-folders\r\nsuch as %0:s%sxxx,\r\nmaybe your computer is crashing too "
               "frequently.\r\nDelete some of these folders, and try again.",
               {CheckPathBackSlash(root.string()), prefix}));
  throw TpExceptionRuntime(Format("cannot create a temporary folder in %s: %s", {root.string(), std::strerror(error)}));
}

int FolderAge(const fs::path& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return -1;
  int64_t modified = static_cast<int64_t>(LocalMoment(st.st_mtime));
  int64_t today = static_cast<int64_t>(SystemDate());
  return today > modified ? static_cast<int>(today - modified) : 0;
}

TpDateTime FileDateTime(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) throw TpExceptionRuntime(Format("file [%s] does not exist", {file.string()}));
  return LocalMoment(st.st_mtime);
}

void DeleteMultipleFiles(const fs::path& pattern) {
  fs::path folder = pattern.parent_path();
  if (folder.empty()) folder = ".";
  std::string mask = pattern.filename().string();
  if (mask == "*.*") mask = "*";
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.starts_with('.') || fnmatch(mask.c_str(), name.c_str(), 0) != 0) continue;
    std::error_code statusError;
    if (fs::is_directory(it->symlink_status(statusError))) continue;
    ::unlink(it->path().c_str());  // removes a link itself, never its target
  }
}

void DeleteNonUsedTempoFolders(const fs::path& root) {
  std::error_code ec;
  for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename().string().find(kBufferFolderTag) == std::string::npos) continue;
    std::error_code statusError;
    if (!fs::is_directory(it->symlink_status(statusError))) continue;  // links are not followed
    if (EntryExists(it->path() / kBufferFolderMarker)) continue;
    ::rmdir(it->path().c_str());  // succeeds only for an empty folder
  }
}

std::string CheckPathBackSlash(std::string_view path) {
  std::string out(path);
  if (out.empty() || out.back() != '/') out += '/';
  return out;
}

std::string RemoveUnwantedBackSlash(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  std::size_t i = 0;
  if (path.starts_with("//") && !path.starts_with("///")) {
    out = "//";
    i = 2;
  }
  for (; i < path.size(); ++i)
    if (path[i] != '/' || out.empty() || out.back() != '/') out += path[i];
  return out;
}

fs::path TextFileMove(std::string_view name, const fs::path& from, const fs::path& to) {
  RequireFileName("TextFileMove", name);
  const fs::path source = from / name;
  const fs::path plain(name);
  const std::string stem = plain.stem().string();
  const std::string ext = plain.extension().string();
  for (int counter = 0;; ++counter) {
    fs::path target = to / name;
    if (counter > 0) {
      char number[16];
      std::snprintf(number, sizeof number, "-%.2d", counter);
      target = to / (stem + number + ext);
    }
    if (EntryExists(target)) continue;
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return target;
    int error = errno;
    if (error == EEXIST) continue;  // taken meanwhile
    if (error == EINVAL && ::rename(source.c_str(), target.c_str()) == 0) return target;  // no NOREPLACE here
    if (error == EXDEV) {  // another file system: copy, then remove the source
      std::error_code ec;
      if (fs::copy_file(source, target, fs::copy_options::none, ec)) {
        fs::remove(source, ec);
        return target;
      }
      if (ec == std::errc::file_exists) continue;
      error = ec.value();
    }
    throw TpExceptionRuntime(
        Format("cannot move file [%s] to [%s]: %s", {source.string(), target.string(), std::strerror(error)}));
  }
}

TFileStatus CheckFileStatus(const fs::path& file) {
  TFileStatus status;
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
    status.Status = fsDoesNotExist;
    status.ErrorMessage = Format("file [%s] does not exist", {file.string()});
    return status;
  }
  bool held = true;
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd >= 0) {
    held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (!held) {
      ::flock(fd, LOCK_UN);
      struct flock probe {};
      probe.l_type = F_WRLCK;
      probe.l_whence = SEEK_SET;
      held = ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    }
    ::close(fd);
  }
  if (held) {
    status.Status = fsIsOpenedByOther;
    status.ErrorMessage = Format("file [%s] is already open, close the file and try again", {file.string()});
  } else {
    status.Status = fsExistsAndReadyToUse;
  }
  return status;
}

bool CheckIfFileInReadOnlyandRemoveFlag(const fs::path& file) {
  struct stat st {};
  int error = 0;
  if (::stat(file.c_str(), &st) != 0) {
    error = errno;
  } else {
    if (st.st_mode & S_IWUSR) return true;
    if (::chmod(file.c_str(), (st.st_mode & 07777) | S_IWUSR) != 0) error = errno;
  }
  if (error != 0)
    throw TpExceptionRuntime(Format(
        "file [%s] is set in [read only] mode, \rKELM2 tried to remove this mode but couldn't due to the following [%d]",
        {file.string(), error}));
  WarnOperator(Format("file [%s] was in [read only] mode, flag removed", {file.string()}));
  return true;
}

bool ConvertPathToUNCpath(std::string&) { return false; }

std::string GetSpecialFolder(int csidl) {
  if (csidl != CSIDL_PERSONAL) return {};
  std::string home = HomeFolder();
  std::string documents = XdgUserDir("XDG_DOCUMENTS_DIR", home);
  std::string folder = documents.empty() ? home : documents;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

bool pCopyFileTo(const fs::path& source, const fs::path& destination) {
  std::error_code ec;
  return fs::copy_file(source, destination, fs::copy_options::overwrite_existing, ec) && !ec;
}

}  // namespace kelm
