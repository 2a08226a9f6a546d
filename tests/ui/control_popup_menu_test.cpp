// The control popup menu as an operator gets it on a right click.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>

#include "ui/access_right_link_control.h"
#include "ui/control_popup_menu.h"
#include "ui/kept_state_controls.h"
#include "ui/label.h"
#include "ui_test_support.h"

namespace kelm {
namespace {

using test::TestSystem;

QStringList Shown(QMenu* menu) {
  QStringList out;
  for (QAction* a : menu->actions())
    if (a->isVisible()) out << (a->isSeparator() ? QString("-") : a->text());
  return out;
}

TControlPopupMenu* RightClick(QWidget* w) {
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), w->mapToGlobal(QPoint(3, 3)));
  QApplication::sendEvent(w, &event);
  auto* menu = qobject_cast<TControlPopupMenu*>(QApplication::activePopupWidget());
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
  TControlPopupMenu* menu = RightClick(label);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Shown(menu), QStringList({"Copy", "Help"}));
  EXPECT_EQ(menu->Control(), label);
  EXPECT_EQ(Shown(RightClick(box)), QStringList({"Help"}));

  // An administrator gets "Access Rights" only on group-controlled controls.
  system.Login("1", true);
  EXPECT_EQ(Shown(RightClick(box)), QStringList({"Help"}));
  box->SetAccessRightMode(armGroupControl);
  EXPECT_EQ(Shown(RightClick(box)), QStringList({"Access Rights", "Help"}));

  // The control's own menu comes first, then a separator, then the standard items.
  QMenu own;
  int printed = 0;
  QAction* print = own.addAction("Print");
  QObject::connect(print, &QAction::triggered, [&] { ++printed; });
  own.addAction("Export");
  SetOwnPopupMenu(box, &own);
  menu = RightClick(box);
  EXPECT_EQ(Shown(menu), QStringList({"Print", "Export", "-", "Access Rights", "Help"}));
  menu->actions()[0]->trigger();
  EXPECT_EQ(printed, 1);
  EXPECT_EQ(OwnPopupMenu(box), &own);
  EXPECT_EQ(own.actions().size(), 2);

  // Preparing for another control leaves nothing of the first.
  EXPECT_EQ(Shown(RightClick(label)), QStringList({"Copy", "Help"}));
}

class PopupRightsTest : public test::UiRightsTest {};

TEST_P(PopupRightsTest, CopiedItemsObeyTheRightsOfTheItemsTheyCopy) {
  TestSystem system;
  system.Login("4", false);
  SetRight("MENUEXPORT", "4", AccessHidden);
  QMenu own;
  QAction* exportItem = own.addAction("Export");
  SetMenuItemAccess(exportItem, armGroupControl, "MenuExport");
  own.addAction("Print");
  QWidget control;
  TControlPopupMenu* menu = PrepareControlPopup(&control, nullptr, &own, {cpoHelp});
  menu->Popup(QPoint(0, 0));
  EXPECT_EQ(Shown(menu), QStringList({"Print", "-", "Help"}));
  menu->hide();
}

TEST(ControlPopupMenu, DebugModeShowsTheOwnerID) {
  TestSystem system;
  test::DebugModeOn debug;
  QWidget window;
  window.setObjectName("PopupForm");
  auto* edit = new TpComboBox(&window);
  edit->setObjectName("Currency");
  TControlPopupMenu* menu = PrepareControlPopup(edit, &edit->AccessRightLink(), nullptr, {cpoHelp});
  menu->Popup(QPoint(0, 0));
  const QStringList shown = Shown(menu);
  ASSERT_FALSE(shown.isEmpty());
  EXPECT_EQ(shown.last(), QString("POPUPFORM\\CURRENCY"));
  menu->hide();
}

KELM_INSTANTIATE_ENGINE_TESTS(PopupRightsTest);

}  // namespace
}  // namespace kelm
