// The picture behind the child windows: the installation's own bitmap, or
// the owner's name over the company's name sized to the screen.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "app/gui/main_form_logo.h"
#include "support/temp_dir.h"

namespace kelm::test {
namespace {

bool RowsAreNavy(const QImage& image, int fromRow) {
  for (int y = fromRow; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) != QColor(0, 0, 128)) return false;
  return true;
}

TEST(MainFormLogo, TheNamesAreDrawnUnder80PercentOfTheScreenAndEqualNamesOnce) {
  const QImage two = BuildLogoFromName("Test Installation", "My Company s.a.l.", 1024);
  ASSERT_FALSE(two.isNull());
  EXPECT_LT(two.width(), 820);
  const QImage once = BuildLogoFromName("Same Name", "Same Name", 1024);
  // The second line's band stays empty when it would repeat the first.
  EXPECT_TRUE(RowsAreNavy(once, once.height() * 2 / 3));
  const QImage differ = BuildLogoFromName("Same Name", "Other Name", 1024);
  EXPECT_FALSE(RowsAreNavy(differ, differ.height() * 2 / 3));

  // A long name shrinks until it fits.
  const QImage shrunk = BuildLogoFromName(std::string(120, 'W'), "x", 800);
  EXPECT_LT(shrunk.width(), 640);
  EXPECT_LT(shrunk.height(), two.height());
}

TEST(MainFormLogo, TheInstallationsBitmapInTheDataRootWins) {
  TempDir root;
  const std::string dataRoot = root.path().string() + "/";
  EXPECT_TRUE(TryFindImageFile(dataRoot, "OWNER").isEmpty());
  QImage own(40, 30, QImage::Format_RGB32);
  own.fill(Qt::red);
  ASSERT_TRUE(own.save(QString::fromStdString(dataRoot + "OWNER.bmp")));
  const QImage logo = MainFormLogo(dataRoot, "OWNER", "Owner", "Company", 1024);
  EXPECT_EQ(logo.size(), QSize(40, 30));
  EXPECT_EQ(logo.pixelColor(5, 5), QColor(Qt::red));
  EXPECT_NE(MainFormLogo(dataRoot, "OTHER", "Owner", "Company", 1024).size(), QSize(40, 30));
}

}  // namespace
}  // namespace kelm::test
