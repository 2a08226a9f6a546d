// A widget's access-right link keeps it in the state its window wants,
// limited by the operator group's right; administrators pass.
#include <gtest/gtest.h>

#include <QPushButton>

#include "ui/access_right_link_control.h"
#include "ui/label.h"
#include "ui_test_support.h"

namespace kelm {
namespace {

using test::TestSystem;

class AccessRightLinkTest : public test::UiRightsTest {};

struct ButtonWindow {
  ButtonWindow() {
    window.setObjectName("VoucherForm");
    button = new QPushButton("Save", &window);
    button->setObjectName("Save");
    link = new TAccessRightLinkControl(button, arsHasVisibleAndEnable, armAlwaysAccessible);
    window.show();
  }
  QWidget window;
  QPushButton* button;
  TAccessRightLinkControl* link;
};

TEST_P(AccessRightLinkTest, ReadOnlyGroupRightKeepsAWriteButtonDisabled) {
  TestSystem system;
  system.Login("2", false);
  SetRight("VOUCHERFORM\\SAVE", "2", AccessReadOnly);
  ButtonWindow w;
  w.link->SetAccessMode(armGroupControl);
  EXPECT_TRUE(w.button->isVisible());
  EXPECT_FALSE(w.button->isEnabled());
  w.button->setEnabled(true);
  EXPECT_FALSE(w.button->isEnabled());
  int clicks = 0;
  QObject::connect(w.button, &QPushButton::clicked, [&] { ++clicks; });
  QTest::mouseClick(w.button, Qt::LeftButton);
  EXPECT_EQ(clicks, 0);

  // The code's wish was kept: an administrator gets the button enabled.
  system.Login("2", true);
  w.link->ApplyAccessRightToOwner();
  EXPECT_TRUE(w.button->isEnabled());
  w.button->setEnabled(false);
  EXPECT_FALSE(w.button->isEnabled());
  w.button->setEnabled(true);
  EXPECT_TRUE(w.button->isEnabled());
  QTest::mouseClick(w.button, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);

  // Back to the plain operator: disabled again, and hidden when the right says so.
  system.Login("2", false);
  SetRight("VOUCHERFORM\\SAVE", "2", AccessHidden);
  w.link->ApplyAccessRightToOwner();
  EXPECT_FALSE(w.button->isVisible());
  w.button->show();
  EXPECT_FALSE(w.button->isVisible());
}

TEST_P(AccessRightLinkTest, ModesAndOverrides) {
  TestSystem system;
  system.Login("1", true);
  ButtonWindow w;

  // Reserved to debug mode: hidden even for an administrator.
  w.link->SetAccessMode(armIfDebugModeActive);
  EXPECT_FALSE(w.button->isVisible());
  {
    test::DebugModeOn debug;
    TAccessRightLinkControl::BroadcastUpdateAccessRight();
    EXPECT_TRUE(w.button->isVisible());
    system.Login("1", false);  // in debug mode everybody sees it
    TAccessRightLinkControl::BroadcastUpdateAccessRight();
    EXPECT_TRUE(w.button->isVisible());
  }
  TAccessRightLinkControl::BroadcastUpdateAccessRight();
  EXPECT_FALSE(w.button->isVisible());

  w.link->SetAccessMode(armAdministratorOnly);
  EXPECT_FALSE(w.button->isVisible());
  system.Login("1", true);
  w.link->ApplyAccessRightToOwner();
  EXPECT_TRUE(w.button->isVisible());

  // Forcing enables whatever the right, and puts the previous state back.
  system.Login("1", false);
  SetRight("VOUCHERFORM\\SAVE", "1", AccessReadOnly);
  w.link->SetAccessMode(armGroupControl);
  EXPECT_FALSE(w.button->isEnabled());
  w.link->SetForceEnabled(true);
  EXPECT_TRUE(w.button->isEnabled());
  w.link->SetForceEnabled(false);
  EXPECT_FALSE(w.button->isEnabled());

  // Before login an applied link hides its owner, whatever its mode.
  system.Logout();
  w.link->SetAccessMode(armAlwaysAccessible);
  EXPECT_FALSE(w.button->isVisible());
}

TEST_P(AccessRightLinkTest, NothingIsRestrictedUntilTheModeIsApplied) {
  TestSystem system;
  system.Login("2", false);
  SetRight("VOUCHERFORM\\SAVE", "2", AccessHidden);
  ButtonWindow w;
  EXPECT_TRUE(w.button->isVisible());
  EXPECT_EQ(w.link->OwnerID(), "VOUCHERFORM\\SAVE");
  // An access-right identifier replaces the path.
  QPushButton other("Delete", &w.window);
  SetAccessRightID(&other, "BtnDeleteVoucher");
  TAccessRightLinkControl link(&other, arsHasVisibleAndEnable, armGroupControl);
  EXPECT_EQ(link.OwnerID(), "BTNDELETEVOUCHER");
  EXPECT_EQ(link.ComputeMaximumRight(), AccessReadWrite);
}

KELM_INSTANTIATE_ENGINE_TESTS(AccessRightLinkTest);

}  // namespace
}  // namespace kelm
