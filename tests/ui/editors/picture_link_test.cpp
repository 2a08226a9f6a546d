// Picture links and attachment list texts, without a window.
#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"
#include "ui/editors/attachment_list.h"
#include "ui/editors/picture_link.h"

namespace kelm {
namespace {

const TPictureRoots kRoots{"/data/kelm", "/data/kelm/ACME"};

TEST(PictureLink, StoredFormsAndBack) {
  struct Case {
    const char* full;
    const char* stored;
  } cases[] = {
      {"/data/kelm/ACME/pics/Chair.jpg", ">>/pics/Chair.jpg"},
      {"/data/kelm/shared/Logo.BMP", "@@/shared/Logo.BMP"},
      {"/data/KELM/acme/pics/a.jpg", ">>/pics/a.jpg"},  // roots matched ignoring case
      {"/data/kelm2/pics/a.jpg", "/data/kelm2/pics/a.jpg"},  // a sibling folder is not the root
      {"/data/kelm/ACME2/a.jpg", "@@/ACME2/a.jpg"},
      {"/elsewhere/a.jpg", "/elsewhere/a.jpg"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StoredImageLink(c.full, kRoots), c.stored) << c.full;
  }
  // On another machine the same links find the pictures under its roots.
  const TPictureRoots moved{"/mnt/new root", "/mnt/new root/ACME"};
  EXPECT_EQ(GetFullImageLink(">>/pics/Chair.jpg", moved), "/mnt/new root/ACME/pics/Chair.jpg");
  EXPECT_EQ(GetFullImageLink("@@/shared/Logo.BMP", moved), "/mnt/new root/shared/Logo.BMP");
  EXPECT_EQ(GetFullImageLink("@@\\SHARED\\LOGO.BMP", moved), "/mnt/new root/SHARED/LOGO.BMP");
  EXPECT_EQ(GetFullImageLink("  /elsewhere/a.jpg ", moved), "/elsewhere/a.jpg");
  EXPECT_EQ(GetFullImageLink("", moved), "");
}

TEST(PictureLink, LinksLeavingTheirRootAreRefused) {
  for (const char* link : {"@@/../etc/passwd", ">>/../../x.jpg", ">>/pics/../../../x.jpg", "@@..\\..\\x.jpg"})
    EXPECT_EQ(GetFullImageLink(link, kRoots), std::nullopt) << link;
  // Within the root, ".." is only a way round.
  EXPECT_EQ(GetFullImageLink(">>/pics/../logo.jpg", kRoots), "/data/kelm/ACME/logo.jpg");
  EXPECT_EQ(GetFullImageLink(">>/a.jpg", TPictureRoots{"/data/kelm", ""}), std::nullopt) << "no company";
}

TEST(PictureLink, InDataRootNotInCompanyFolder) {
  EXPECT_TRUE(IsInDataRootFolderNotInCompanyFolder("/data/kelm/shared/a.jpg", kRoots));
  EXPECT_TRUE(IsInDataRootFolderNotInCompanyFolder(" /DATA/KELM/shared/a.jpg", kRoots));
  EXPECT_FALSE(IsInDataRootFolderNotInCompanyFolder("/data/kelm/ACME/a.jpg", kRoots));
  EXPECT_FALSE(IsInDataRootFolderNotInCompanyFolder("/data/kelmx/a.jpg", kRoots));
}

TEST(PictureLink, OlderUpperCaseLinksFindTheirFiles) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "Pics" / "Chairs");
  std::ofstream(dir.path() / "Pics" / "Chairs" / "Oak.jpg") << "x";
  const auto found = FindFileIgnoringCase(dir.path() / "PICS" / "CHAIRS" / "OAK.JPG");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, dir.path() / "Pics" / "Chairs" / "Oak.jpg");
  EXPECT_EQ(FindFileIgnoringCase(dir.path() / "PICS" / "OAK.JPG"), std::nullopt);
}

TEST(AttachmentList, TextAndPaths) {
  EXPECT_EQ(AttachmentListText({}), "\n");
  EXPECT_EQ(AttachmentListText({"/a/x.pdf", "/b/y.txt"}), "/a/x.pdf\n/b/y.txt\n\n");
  EXPECT_EQ(ParseAttachmentList("/a/x.pdf\r\n\r\n/b/y.txt\n\n"), (std::vector<std::string>{"/a/x.pdf", "/b/y.txt"}));
  EXPECT_EQ(ParseAttachmentList("\n"), std::vector<std::string>{});
  EXPECT_EQ(ParseAttachmentList("/last"), std::vector<std::string>{"/last"});
}

}  // namespace
}  // namespace kelm
