#pragma once
// Picture links: how a record keeps the path of a picture so that the data
// folder may move. A picture under the company folder is kept as ">>" and
// the rest of its path, one elsewhere under the data root as "@@" and the
// rest, any other as its full path. Only a leading root matched by whole
// path components is replaced; the rest keeps its case. A link that climbs
// out of its root is refused. Older links were kept in upper case: their
// files are found ignoring case. Qt-free.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kelm {

struct TPictureRoots {
  std::filesystem::path DataRoot;
  std::filesystem::path CompanyFolder;  // may be empty (no company)
};

inline constexpr std::string_view kDataRootLinkPrefix = "@@";
inline constexpr std::string_view kCompanyLinkPrefix = ">>";

// The full path of a link: empty for an empty link; nothing when a relative
// link leads out of its root.
std::optional<std::string> GetFullImageLink(std::string_view link, const TPictureRoots& roots);

// True when the path lies under the data root (ignoring case) and not under
// the company folder.
bool IsInDataRootFolderNotInCompanyFolder(std::string_view path, const TPictureRoots& roots);

// The link to store for a full path.
std::string StoredImageLink(std::string_view fullPath, const TPictureRoots& roots);

// The existing file of a path, its components matched ignoring case where
// the exact name is missing; nothing when there is none.
std::optional<std::filesystem::path> FindFileIgnoringCase(const std::filesystem::path& path);

}  // namespace kelm
