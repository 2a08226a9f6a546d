// The control popup menu as an operator gets it on a right click.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QMenu>

#include "ui/access_right_link_control.h"
#include "ui/control_popup_menu.h"
#include "ui/kept_state_controls.h"
#include "ui/label.h"
#include "ui_test_support.h"

namespace kelm {
namespace {

using test::TestSystem;

// The items of the menu that popped up, as shown.
QStringList Shown(QMenu* menu) {
  QStringList out;
  if (menu == nullptr) return out;
  for (QAction* a : menu->actions())
    if (a->isVisible()) out << (a->isSeparator() ? QString("-") : a->text());
  return out;
}

QMenu* RightClick(QWidget* w) {
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), w->mapToGlobal(QPoint(3, 3)));
  QApplication::sendEvent(w, &event);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu != nullptr) menu->hide();
  return menu;
}

TEST(ControlPopupMenu, ItemsFollowOptionsRightsAndOwnMenu) {
  TestSystem system;
  system.Login("1", false);
  QWidget window;
  window.setObjectName("PopupForm");
  auto* label = new TpLabel(&window, "Balance");
  label->setObjectName("Balance");
  auto* box = new TpCheckBox(&window, "Detailed");
  box->setObjectName("Detailed");
  box->setGeometry(0, 30, 100, 20);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  // An operator: a label offers copy and help; a check box help only.
  QMenu* menu = RightClick(label);
  EXPECT_EQ(Shown(menu), QStringList({"Copy", "Help"}));
  EXPECT_EQ(PrepareControlPopup(label, nullptr, nullptr, {}).Control(), label);
  EXPECT_EQ(Shown(RightClick(box)), QStringList({"Help"}));

  // Copy reaches the label.
  QApplication::clipboard()->clear();
  menu = RightClick(label);
  ASSERT_NE(menu, nullptr);
  menu->actions()[0]->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), QString("Balance"));

  // An administrator gets "Access Rights" only on group-controlled controls.
  system.Login("1", true);
  EXPECT_EQ(Shown(RightClick(box)), QStringList({"Help"}));
  box->SetAccessRightMode(armGroupControl);
  EXPECT_EQ(Shown(RightClick(box)), QStringList({"Access Rights", "Help"}));

  // The control's own menu comes first, then a separator, then the standard items.
  TpPopupMenu own("PopupForm");
  int printed = 0;
  auto& print = own.Items().AddItem<TpMenuItem>("Print", "Print");
  print.OnClick = [&] { ++printed; };
  print.SetAccessRightMode(armAlwaysAccessible);
  auto& exportItem = own.Items().AddItem<TpMenuItem>("Export", "Export");
  exportItem.OnClick = [] {};
  exportItem.SetAccessRightMode(armAlwaysAccessible);
  SetOwnPopupMenu(box, &own);
  menu = RightClick(box);
  EXPECT_EQ(Shown(menu), QStringList({"Print", "Export", "-", "Access Rights", "Help"}));
  ASSERT_NE(menu, nullptr);
  menu->actions()[0]->trigger();
  EXPECT_EQ(printed, 1);
  EXPECT_EQ(OwnPopupMenu(box), &own);
  EXPECT_EQ(own.Items().Count(), 2);

  // Preparing for another control leaves nothing of the first.
  EXPECT_EQ(Shown(RightClick(label)), QStringList({"Copy", "Help"}));
}

class PopupRightsTest : public test::UiRightsTest {};

TEST_P(PopupRightsTest, CopiedItemsObeyTheRightsOfTheItemsTheyCopy) {
  TestSystem system;
  system.Login("4", false);
  SetRight("POPUPFORM\\EXPORT", "4", AccessHidden);
  TpPopupMenu own("PopupForm");
  for (const char* name : {"Export", "Print"}) {
    auto& item = own.Items().AddItem<TpMenuItem>(name, name);
    item.OnClick = [] {};
    item.SetAccessRightMode(armGroupControl);
  }
  QWidget control;
  TControlPopupMenu& menu = PrepareControlPopup(&control, nullptr, &own, {cpoHelp});
  menu.Popup(QPoint(0, 0));
  EXPECT_EQ(Shown(menu.Shown()), QStringList({"Print", "-", "Help"}));
  menu.Shown()->hide();
}

TEST(ControlPopupMenu, DebugModeShowsTheOwnerID) {
  TestSystem system;
  test::DebugModeOn debug;
  QWidget window;
  window.setObjectName("PopupForm");
  auto* combo = new TpComboBox(&window);
  combo->setObjectName("Currency");
  TControlPopupMenu& menu = PrepareControlPopup(combo, &combo->AccessRightLink(), nullptr, {cpoHelp});
  menu.Popup(QPoint(0, 0));
  const QStringList shown = Shown(menu.Shown());
  ASSERT_FALSE(shown.isEmpty());
  EXPECT_EQ(shown.last(), QString("POPUPFORM\\CURRENCY"));
  menu.Shown()->hide();
}

KELM_INSTANTIATE_ENGINE_TESTS(PopupRightsTest);

}  // namespace
}  // namespace kelm
