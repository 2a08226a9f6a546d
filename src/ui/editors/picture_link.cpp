#include "ui/editors/picture_link.h"

#include <algorithm>
#include <system_error>

#include "foundation/strings.h"

namespace fs = std::filesystem;

namespace kelm {

namespace {

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// Links written on other systems separate with backslashes.
std::string Slashed(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

fs::path Normal(const fs::path& path) {
  fs::path normal = path.lexically_normal();
  // "/a/b/" and "/a/b" are one folder.
  if (!normal.has_filename() && normal.has_parent_path() && normal != normal.root_path()) normal = normal.parent_path();
  return normal;
}

// The rest of `path` below `root` when the root's components begin it
// (ignoring case), else nothing.
std::optional<fs::path> RestUnder(const fs::path& path, const fs::path& root) {
  if (root.empty()) return std::nullopt;
  const fs::path p = Normal(path), r = Normal(root);
  auto pi = p.begin();
  for (auto ri = r.begin(); ri != r.end(); ++ri, ++pi) {
    if (pi == p.end() || UpperStr(pi->string()) != UpperStr(ri->string())) return std::nullopt;
  }
  fs::path rest;
  for (; pi != p.end(); ++pi) rest /= *pi;
  return rest;
}

// The root joined with a relative rest, refused when the rest leads out of it.
std::optional<std::string> JoinUnder(const fs::path& root, std::string_view rest) {
  std::string relative = Slashed(rest);
  while (!relative.empty() && relative.front() == '/') relative.erase(relative.begin());
  const fs::path joined = Normal(Normal(root) / relative);
  const std::optional<fs::path> under = RestUnder(joined, root);
  if (!under || (!under->empty() && *under->begin() == "..")) return std::nullopt;
  return joined.string();
}

}  // namespace

std::optional<std::string> GetFullImageLink(std::string_view link, const TPictureRoots& roots) {
  const std::string text = Trimmed(link);
  if (text.empty()) return std::string();
  if (text.starts_with(kDataRootLinkPrefix)) return JoinUnder(roots.DataRoot, std::string_view(text).substr(2));
  if (text.starts_with(kCompanyLinkPrefix)) {
    if (roots.CompanyFolder.empty()) return std::nullopt;
    return JoinUnder(roots.CompanyFolder, std::string_view(text).substr(2));
  }
  return text;
}

bool IsInDataRootFolderNotInCompanyFolder(std::string_view path, const TPictureRoots& roots) {
  const fs::path p(Slashed(Trimmed(path)));
  return RestUnder(p, roots.DataRoot).has_value() && !RestUnder(p, roots.CompanyFolder).has_value();
}

std::string StoredImageLink(std::string_view fullPath, const TPictureRoots& roots) {
  const fs::path p(Slashed(Trimmed(fullPath)));
  if (p.empty()) return {};
  if (std::optional<fs::path> rest = RestUnder(p, roots.CompanyFolder))
    return std::string(kCompanyLinkPrefix) + "/" + rest->generic_string();
  if (std::optional<fs::path> rest = RestUnder(p, roots.DataRoot))
    return std::string(kDataRootLinkPrefix) + "/" + rest->generic_string();
  return p.generic_string();
}

std::optional<fs::path> FindFileIgnoringCase(const fs::path& path) {
  std::error_code error;
  if (path.empty()) return std::nullopt;
  if (fs::exists(path, error)) return path;
  fs::path found = path.root_path();
  for (const fs::path& part : path.relative_path()) {
    fs::path next = found / part;
    if (!fs::exists(next, error)) {
      const std::string wanted = UpperStr(part.string());
      bool matched = false;
      for (const fs::directory_entry& entry : fs::directory_iterator(found.empty() ? "." : found, error)) {
        if (UpperStr(entry.path().filename().string()) == wanted) {
          next = found / entry.path().filename();
          matched = true;
          break;
        }
      }
      if (!matched) return std::nullopt;
    }
    found = next;
  }
  return found;
}

}  // namespace kelm
