// Access-right links: the right of the owner's identifier turned into
// visibility and enabling, combined with what the program wants, with the
// overrides of administrators, debug mode and force-enabled.
#include "app/core/access_right_link.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/core/menu_items.h"
#include "app/core/semaphore_rights.h"
#include "foundation/debug_mode.h"
#include "foundation/user_settings.h"
#include "rights_test_support.h"

namespace kelm::test {
namespace {

// A control as a widget would be: its own visible and enabled state.
class FakeControl : public TCustomAccessRightLink {
 public:
  FakeControl(std::string id, TAccessRightScope scope, TAccessRightMode mode, bool column = false)
      : TCustomAccessRightLink(scope, mode, column), id_(std::move(id)) {
    CaptureOwnerState();
  }
  bool visible = true;
  bool enabled = true;
  // What program code does: sets the owner's state, which the link records as its wish.
  void CodeSetsEnabled(bool v) {
    enabled = v;
    SetUserWantEnabled(v);
  }

 protected:
  std::string OwnerComponentID() const override { return id_; }
  bool GetOwnerVisible() const override { return visible; }
  bool GetOwnerEnabled() const override { return enabled; }
  void SetOwnerVisible(bool v) override { visible = v; }
  void SetOwnerEnabled(bool v) override { enabled = v; }

 private:
  std::string id_;
};

std::string Group3(char group3) {
  std::string s = AccessTemplate(AccessReadWrite);
  s[2] = group3;
  return s;
}

class DebugModeOn {
 public:
  DebugModeOn() : mode_(settings_, [] { return int64_t{46000}; }, false) {
    settings_.WriteInteger(kDebugModeSetting, 0);
    InstallDebugMode(&mode_);
  }
  ~DebugModeOn() { InstallDebugMode(nullptr); }

 private:
  InMemoryUserSettings settings_;
  TpDebugMode mode_;
};

using AccessRightLinkTest = RightsTableTest;

TEST_P(AccessRightLinkTest, ModesScopesAndRightsGiveTheOwnersState) {
  Store("F\\RO", Group3('R'));
  Store("F\\HIDDEN", Group3('X'));
  struct Case {
    const char* label;
    const char* id;
    TAccessRightScope scope;
    TAccessRightMode mode;
    bool column;
    bool administrator;
    bool visible, enabled, allowClick;
    TAccessRight applied;
  } cases[] = {
      {"button without record", "F\\FREE", arsHasVisibleAndEnable, armGroupControl, false, false, true, true, true,
       AccessReadWrite},
      {"button read only", "F\\RO", arsHasVisibleAndEnable, armGroupControl, false, false, true, false, true,
       AccessReadOnly},
      {"button hidden", "F\\HIDDEN", arsHasVisibleAndEnable, armGroupControl, false, false, false, false, true,
       AccessHidden},
      {"button read only, administrator", "F\\RO", arsHasVisibleAndEnable, armGroupControl, false, true, true, true,
       true, AccessReadOnly},
      {"no-hide mode reads the table too", "F\\HIDDEN", arsHasVisibleAndEnable, armGroupControlNoHide, false, false,
       false, false, true, AccessHidden},
      {"always accessible ignores the table", "F\\HIDDEN", arsHasVisibleAndEnable, armAlwaysAccessible, false, false,
       true, true, true, AccessReadWrite},
      {"administrator only, clerk", "F\\FREE", arsHasVisibleAndEnable, armAdministratorOnly, false, false, false,
       false, true, AccessHidden},
      {"administrator only, administrator", "F\\FREE", arsHasVisibleAndEnable, armAdministratorOnly, false, true, true,
       true, true, AccessReadWrite},
      {"debug only, administrator without debug mode", "F\\FREE", arsHasVisibleAndEnable, armIfDebugModeActive, false,
       true, false, false, true, AccessHidden},
      {"label read-write is read only and clickable", "F\\FREE", arsHasVisibleOnly, armGroupControl, false, false,
       true, true, true, AccessReadOnly},
      {"label read only: visible, clicks do nothing", "F\\RO", arsHasVisibleOnly, armGroupControl, false, false, true,
       true, false, AccessReadOnly},
      {"label hidden", "F\\HIDDEN", arsHasVisibleOnly, armGroupControl, false, false, false, false, false,
       AccessHidden},
      {"column read only becomes read-only", "F\\RO", arsHasVisibleAndEnable, armGroupControl, true, false, true,
       false, false, AccessReadOnly},
      {"column hidden", "F\\HIDDEN", arsHasVisibleAndEnable, armGroupControl, true, false, false, false, false,
       AccessHidden},
      {"column, administrator keeps it editable", "F\\HIDDEN", arsHasVisibleAndEnable, armGroupControl, true, true,
       true, true, false, AccessHidden},
  };
  for (const Case& c : cases) {
    context_.Login("03", c.administrator);
    FakeControl control(c.id, c.scope, armAlwaysAccessible, c.column);
    control.SetAccessMode(c.mode);
    EXPECT_EQ(control.visible, c.visible) << c.label;
    EXPECT_EQ(control.enabled, c.enabled) << c.label;
    EXPECT_EQ(control.AllowClick(), c.allowClick) << c.label;
    EXPECT_EQ(control.AccessRight(), c.applied) << c.label;
  }
}

TEST_P(AccessRightLinkTest, TheProgramsWishIsKeptWithinTheRight) {
  Store("F\\BUTTON", Group3('R'));
  FakeControl button("f\\button", arsHasVisibleAndEnable, armGroupControl);
  button.ApplyAccessRightToOwner();
  EXPECT_EQ(button.GetOwnerID(), "F\\BUTTON");
  button.CodeSetsEnabled(true);
  EXPECT_FALSE(button.enabled) << "code cannot enable a read-only button";

  context_.Login("03", true);
  button.CodeSetsEnabled(true);
  EXPECT_TRUE(button.enabled);

  // Force-enabled gives back the previous state when released, whatever the right.
  context_.Login("03");
  button.CodeSetsEnabled(false);
  button.SetForceEnabled(true);
  EXPECT_TRUE(button.enabled);
  button.SetForceEnabled(false);
  EXPECT_FALSE(button.enabled);

  // Before login, an applied link hides its owner whatever its mode.
  context_.currentOperator.ClearLogged();
  for (TAccessRightMode mode : {armAlwaysAccessible, armGroupControl, armAdministratorOnly}) {
    FakeControl control("F\\ANY", arsHasVisibleAndEnable, mode);
    control.ApplyAccessRightToOwner();
    EXPECT_FALSE(control.visible) << mode;
  }
  context_.Login("03");
  context_.systemExists = false;
  button.ApplyAccessRightToOwner();
  EXPECT_FALSE(button.visible) << "no system object";
}

TEST_P(AccessRightLinkTest, DebugModeShowsDebugOnlyOwnersToEverybody) {
  FakeControl tool("F\\TOOL", arsHasVisibleAndEnable, armIfDebugModeActive);
  tool.ApplyAccessRightToOwner();
  EXPECT_FALSE(tool.visible);
  DebugModeOn debug;
  tool.ApplyAccessRightToOwner();
  EXPECT_TRUE(tool.visible && tool.enabled);
}

TEST_P(AccessRightLinkTest, EditorsReadAndWriteGroupsThroughTheLink) {
  FakeControl label("F\\LABEL", arsHasVisibleOnly, armGroupControl);
  label.ApplyAccessRightToOwner();
  label.ReadEditedRightFromTable("05");
  EXPECT_EQ(label.EditedRight, AccessReadOnly) << "no record: the maximum right";

  label.EditedRight = AccessHidden;
  label.WriteEditedRightToTable("05");
  EXPECT_EQ(Stored("F\\LABEL"), [] {
    std::string s = AccessTemplate(AccessReadOnly);
    s[4] = 'X';
    return s;
  }());
  EXPECT_TRUE(label.visible) << "another group's right does not change this operator's view";
  label.WriteEditedRightToTable("03");
  EXPECT_FALSE(label.visible) << "the current group's change shows at once";
  label.ReadEditedRightFromTable("03");
  EXPECT_EQ(label.EditedRight, AccessHidden);

  context_.systemExists = false;
  label.EditedRight = AccessReadOnly;
  label.WriteEditedRightToTable("03");
  EXPECT_NE(Stored("F\\LABEL"), "-") << "nothing written without a system object";
}

TEST_P(AccessRightLinkTest, MenuItemsCopiedForAControlShareItsRecord) {
  Store("F\\GRID", Group3('X'));
  TpPopupMenu popup("F");
  auto& first = popup.Items().AddItem<TpMenuItem>("Copy", "copy");
  auto& second = popup.Items().AddItem<TpMenuItem>("Paste", "paste");
  for (TpMenuItem* item : {&first, &second}) {
    item->CallerOwnerID = "f\\grid";
    item->OnClick = [] {};
  }
  popup.Popup(0, 0);
  EXPECT_FALSE(first.Visible());
  EXPECT_FALSE(second.Visible());
  EXPECT_EQ(first.AccessRightLink().GetOwnerID(), "F\\GRID");

  // An item whose mode is applied before it is in its menu gets its full identifier once there.
  Store("F\\PRINT", Group3('X'));
  auto loose = std::make_unique<TpMenuItem>("Print", "print");
  loose->OnClick = [] {};
  loose->SetAccessRightMode(armGroupControl);
  EXPECT_EQ(loose->AccessRightLink().GetOwnerID(), "PRINT");
  auto& print = static_cast<TpMenuItem&>(popup.Items().Add(std::move(loose)));
  popup.Popup(0, 0);
  EXPECT_EQ(print.AccessRightLink().GetOwnerID(), "F\\PRINT");
  EXPECT_FALSE(print.Visible());
}

TEST_P(AccessRightLinkTest, AnOperationGuardedByAMenuRightIsRefusedWithoutItsMenu) {
  Store("MAINFORM\\RIGHTSWIZARD", Group3('R'));
  struct Case {
    const char* label;
    std::function<void(TestRightsContext&)> setUp;
    bool refused;
  } cases[] = {
      {"read-only group", [](TestRightsContext&) {}, true},
      {"read-write group", [](TestRightsContext& c) { c.Login("04"); }, false},
      {"administrator", [](TestRightsContext& c) { c.Login("03", true); }, false},
      {"nobody logged in", [](TestRightsContext& c) { c.currentOperator.ClearLogged(); }, true},
      {"no system object", [](TestRightsContext& c) { c.systemExists = false; }, false},
  };
  for (const Case& c : cases) {
    TestRightsContext context = context_;
    c.setUp(context);
    try {
      RequireAccessRight("MainForm\\RightsWizard", "open the access-rights wizard", context);
      EXPECT_FALSE(c.refused) << c.label;
    } catch (const EAccessRightRefused& e) {
      EXPECT_TRUE(c.refused) << c.label;
      EXPECT_STREQ(e.what(), "you are not allowed to open the access-rights wizard");
    }
  }
}

TEST(RecordAccessCharacters, UnknownCharactersGiveFullAccess) {
  EXPECT_EQ(RecordAccessCharToRight('F'), 0);
  EXPECT_EQ(RecordAccessCharToRight('I'), 1);
  EXPECT_EQ(RecordAccessCharToRight('B'), 2);
  EXPECT_EQ(RecordAccessCharToRight('X'), 3);
  EXPECT_EQ(RecordAccessCharToRight('Q'), 0);
  EXPECT_EQ(WriteRecordAccessCharToRight('R'), rwaReadonly);
  EXPECT_EQ(WriteRecordAccessCharToRight('X'), rwaFullyPrivate);
  EXPECT_EQ(WriteRecordAccessCharToRight('Q'), rwaFullAccess);
  EXPECT_EQ(CharToRight('Q'), AccessHidden);
}

KELM_INSTANTIATE_ENGINE_TESTS(AccessRightLinkTest);

}  // namespace
}  // namespace kelm::test
