#pragma once
// Folders the program makes for data (the data root, company folders, a
// restored data folder) are private to the user who runs it.
#include <filesystem>
#include <system_error>

namespace kelm {

// Creates `folder` and every missing folder above it with mode 0700;
// folders that exist are left as they are. Sets `ec` on failure.
void CreatePrivateFolders(const std::filesystem::path& folder, std::error_code& ec);

}  // namespace kelm
