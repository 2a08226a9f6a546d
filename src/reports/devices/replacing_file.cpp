#include "reports/devices/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "foundation/multi_language.h"

namespace kelm::reports {

namespace fs = std::filesystem;

std::string CannotWriteFileMessage(const fs::path& file, const std::string& cause) {
  return XFormat("the file [%s] cannot be written: %s", {file.string(), cause});
}

ReplacingFile::~ReplacingFile() { Discard(); }

bool ReplacingFile::Open(const fs::path& target, std::string& error) {
  Discard();
  target_ = target;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    error = CannotWriteFileMessage(target, std::strerror(errno));
    return false;
  }
  // The finished file gets the target's permissions, or those of a new file.
  struct stat existing {};
  mode_t mode;
  if (stat(target.c_str(), &existing) == 0) {
    mode = existing.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  fchmod(fd, mode);
  close(fd);
  temporary_ = name.data();
  return true;
}

bool ReplacingFile::Commit(std::string& error) {
  if (temporary_.empty()) {
    error = CannotWriteFileMessage(target_, std::strerror(ENOENT));
    return false;
  }
  std::error_code ec;
  fs::rename(temporary_, target_, ec);
  if (ec) {
    error = CannotWriteFileMessage(target_, ec.message());
    Discard();
    return false;
  }
  temporary_.clear();
  return true;
}

void ReplacingFile::Discard() {
  if (temporary_.empty()) return;
  std::error_code ec;
  fs::remove(temporary_, ec);
  temporary_.clear();
}

}  // namespace kelm::reports
