#pragma once
// The main window's menu as plain data: every item with its place in the menu,
// its caption, what a click opens and the attributes that decide whether the
// current company and operator see it. The window builds its menu items from
// these records; nothing here knows about widgets.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "data/user_options.h"
#include "foundation/regional.h"

namespace kelm {

// How a click on the item reaches its target.
enum class MenuLaunchKind : std::uint8_t {
  Submenu,    // has children; a click only opens them
  Separator,  // the line between groups of items
  NoCommand,  // no command yet: shown disabled (MainMenuItemsWithoutCommand lists them)
  Child,      // child window of the target class; an open one is brought back
  Report,     // report dialog of the target report class, shown modally
  Modal,      // modal form of the target class, freed when closed
  EditorNew,  // an editor's routine that opens a new document
  Routine,    // a launch routine of the module that owns the target
  Command,    // logic of the main window's own; the target names the item whose logic runs
};

// How the operator's group right applies to the item.
enum class MenuAccessMode : std::uint8_t {
  GroupControl,       // the group's right from the rights table
  AlwaysAccessible,   // no right is consulted
  AdministratorOnly,  // administrators only
  IfDebugModeActive,  // only while the debug mode is on
};

// Conditions under which the item is disabled.
struct MenuDisabledIf {
  bool globalTableOpen = false;
  bool companyTableOpen = false;
  bool singleCompany = false;

  constexpr bool Any() const { return globalTableOpen || companyTableOpen || singleCompany; }
};

// The module options of which the company needs at least one, in places
// one to five; unused places hold UserOptionNone.
struct MenuRequiredOptions {
  std::array<TKELMuserOption, 5> options{UserOptionNone, UserOptionNone, UserOptionNone, UserOptionNone,
                                       UserOptionNone};

  constexpr bool Empty() const { return options[0] == UserOptionNone; }
  constexpr bool Contains(TKELMuserOption option) const {
    for (auto o : options)
      if (o != UserOptionNone && o == option) return true;
    return false;
  }
};

constexpr MenuRequiredOptions Needs(TKELMuserOption o1, TKELMuserOption o2 = UserOptionNone,
                                    TKELMuserOption o3 = UserOptionNone, TKELMuserOption o4 = UserOptionNone,
                                    TKELMuserOption o5 = UserOptionNone) {
  return MenuRequiredOptions{{o1, o2, o3, o4, o5}};
}

struct MainMenuItem {
  std::string_view name;     // component name, unique in the menu
  std::string_view parent;   // the submenu holding the item; empty for a top-level menu
  std::string_view caption;  // "&" marks the access key, "&&" a literal ampersand; "-" for a separator
  MenuLaunchKind kind = MenuLaunchKind::NoCommand;
  // The class (Child, Report, Modal), "Class.Routine" (EditorNew, Routine; "Class.Routine on
  // Class" when the routine runs on a browser class) or the item whose logic runs (Command).
  std::string_view target;
  std::string_view arguments;      // what the target is given, in words
  std::string_view windowCaption;  // caption the opened window takes from the menu, when given
  std::string_view titledBy;       // the report takes this item's caption (without "&") as its title
  bool asModal = false;            // a child window shown modally
  std::string_view rightId;        // access-right identifier, when it is not the item's own
  MenuAccessMode access = MenuAccessMode::GroupControl;
  MenuRequiredOptions needs;
  TUserFiscalRegion region = usrRegionAny;  // exists only in installations of that region
  std::string_view userCodeRestrict;        // installation owner codes it is limited to
  MenuDisabledIf disabledIf;
  bool isDefault = false;  // the default item of its submenu
  std::string_view shortcut;
  int tag = 0;
  bool localized = true;         // false: the caption is shown as written
  bool filledAtRunTime = false;  // a submenu whose items the window builds at run time
  std::string_view onOpening;    // what the submenu adjusts each time it opens
};

// Every item in menu order: each top-level menu followed by its items, depth first.
std::span<const MainMenuItem> MainMenuCatalogue();
// The eleven top-level menus in menu order.
std::span<const std::string_view> MainMenuTopLevel();
const MainMenuItem* FindMainMenuItem(std::string_view name);

// Kinds whose click needs a target that some module provides.
constexpr bool MenuKindHasTarget(MenuLaunchKind kind) {
  return kind != MenuLaunchKind::Submenu && kind != MenuLaunchKind::Separator &&
         kind != MenuLaunchKind::NoCommand;
}

// Targets are in exactly one of these two lists. A target moves from the
// unbuilt list to the wired list when its window or command exists.
std::span<const std::string_view> MainMenuWiredTargets();
std::span<const std::string_view> MainMenuUnbuiltTargets();
bool IsMainMenuTargetWired(std::string_view target);
// The names of the items without a command (kind NoCommand): each is shown
// disabled until it gets a target.
std::span<const std::string_view> MainMenuItemsWithoutCommand();

// The hidden side bar: one panel per top-level menu, one button per menu item.
struct SideBarButton {
  std::string_view text;
  int imageIndex = 0;
  std::string_view item;  // empty: the button does nothing
};

struct SideBarPanel {
  std::string_view caption;
  std::string_view menu;  // the top-level menu the panel stands for
  // Colours as stored by the platform: blue * 65536 + green * 256 + red.
  std::uint32_t gradientStart = 0;
  std::uint32_t gradientEnd = 0;
  std::uint32_t fontColor = 0;
  std::span<const SideBarButton> buttons;
};

std::span<const SideBarPanel> MainSideBarPanels();

}  // namespace kelm
