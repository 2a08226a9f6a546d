#include "app/core/private_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <vector>

namespace kelm {

namespace fs = std::filesystem;

void CreatePrivateFolders(const fs::path& folder, std::error_code& ec) {
  ec.clear();
  std::vector<fs::path> missing;
  for (fs::path p = folder.lexically_normal(); !p.empty(); p = p.parent_path()) {
    std::error_code probe;
    if (fs::exists(p, probe)) {
      if (!fs::is_directory(p, probe)) ec = std::make_error_code(std::errc::not_a_directory);
      break;
    }
    missing.push_back(p);
    if (p == p.parent_path()) break;
  }
  if (ec) return;
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (it->filename().empty()) continue;  // the trailing "/" of a folder name
    if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
      ec = std::error_code(errno, std::generic_category());
      return;
    }
  }
}

}  // namespace kelm
