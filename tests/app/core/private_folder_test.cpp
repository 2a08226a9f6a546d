#include "app/core/private_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace kelm {
namespace {

namespace fs = std::filesystem;

fs::perms Mode(const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; }

TEST(PrivateFolderTest, MissingFoldersAreMadePrivateAndExistingOnesKeepTheirMode) {
  test::TempDir dir;
  const fs::path shared = dir.path() / "shared";
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  std::error_code ec;
  CreatePrivateFolders(shared / "data" / "شركة النور 2025/", ec);
  ASSERT_FALSE(ec) << ec.message();
  EXPECT_EQ(Mode(shared), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  EXPECT_EQ(Mode(shared / "data"), fs::perms::owner_all);
  EXPECT_EQ(Mode(shared / "data" / "شركة النور 2025"), fs::perms::owner_all);

  CreatePrivateFolders(shared / "data", ec);  // already there
  EXPECT_FALSE(ec);
  std::ofstream(shared / "file") << "x";
  CreatePrivateFolders(shared / "file" / "sub", ec);
  EXPECT_TRUE(ec);
}

}  // namespace
}  // namespace kelm
