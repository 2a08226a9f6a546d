#pragma once
// The program's menus as a plain tree of items, which the windows mirror.
// Every item of a menu is a TpMenuItem: it carries an access-right link and
// usage options, and the menu walks hide, grey or show each item from them,
// the current company's modules and the current operator's group rights.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/access_right_link.h"
#include "app/core/control_usage_options.h"

namespace kelm {

class TMenuItem;
class TpMenuItem;
class TpMenuBase;

// The platform's menu item: caption, name, state, tag, handler and sub-items.
class TMenuItem {
 public:
  explicit TMenuItem(std::string name = {}, std::string caption = {});
  virtual ~TMenuItem();
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  int Tag = 0;
  std::function<void()> OnClick;

  // A separator.
  bool IsBar() const { return caption_ == "-"; }
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem& Item(int index) const { return *items_.at(static_cast<std::size_t>(index)); }
  TMenuItem* Parent() const { return parent_; }
  // The menu the item belongs to (through its parents); null when detached.
  TpMenuBase* Menu() const;

  // Adds a sub-item, owned by this item.
  TMenuItem& Add(std::unique_ptr<TMenuItem> item);
  template <class T = TpMenuItem, class... Args>
  T& AddItem(Args&&... args) {
    return static_cast<T&>(Add(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  virtual void Click();

 private:
  friend class TpMenuBase;
  std::string name_;
  std::string caption_;
  bool visible_ = true;
  bool enabled_ = true;
  TMenuItem* parent_ = nullptr;
  TpMenuBase* menu_ = nullptr;  // on the root item only
  std::vector<std::unique_ptr<TMenuItem>> items_;
};

// The link of a menu item: visible and enabled are the item's.
class TAccessRightLinkMenu : public TCustomAccessRightLink {
 public:
  TAccessRightLinkMenu(TpMenuItem& item, TAccessRightsContext* context);

 protected:
  std::string OwnerComponentID() const override;
  bool OwnerIDComplete() const override;
  bool GetOwnerVisible() const override;
  bool GetOwnerEnabled() const override;
  void SetOwnerVisible(bool value) override;
  void SetOwnerEnabled(bool value) override;

 private:
  TpMenuItem& item_;
};

// What debug mode marks on an item: not implemented, or shown only in debug mode.
enum class TMenuItemMark { None, DeleteX, ReadWrite };

class TpMenuItem : public TMenuItem {
 public:
  // Link in mode armGroupControl, localized, applicable, enabled by the
  // program, and hidden until options and rights are applied. `context`
  // null: the context in force at each use.
  explicit TpMenuItem(std::string name = {}, std::string caption = {}, TAccessRightsContext* context = nullptr);

  // Several items may share one identifier; empty: the item's path of names.
  const std::string& AccessRightID() const { return accessRightID_; }
  void SetAccessRightID(std::string id) { accessRightID_ = std::move(id); }
  TAccessRightMode GetAccessRightMode() const { return link_.AccessMode(); }
  // Applied at once through the link.
  void SetAccessRightMode(TAccessRightMode mode) { link_.SetAccessMode(mode); }
  TAccessRightLinkMenu& AccessRightLink() { return link_; }

  TControlUsageOptions UsageOptions;
  bool Localized = true;
  // False removes the item from every menu walk (always hidden).
  bool Applicable = true;
  std::string PreTranslateCaption;
  // For items built on behalf of a control: that control's identifier.
  std::string CallerOwnerID;

  // Program code enables or disables the item; rights still apply on top.
  void UserSetEnabled(bool value) { link_.SetUserWantEnabled(value); }
  // The enabled state the program and the rights leave to the item.
  bool UserEnabled() const { return userEnabled_; }
  // Sets Enabled alone (the walks), so that the program's wish survives.
  void SetInheritedEnabled(bool value) { SetEnabled(value); }

  // After the item is built: keeps the caption before translation and the
  // built Enabled as the program's wish; marks items for debug mode.
  void Loaded();
  TMenuItemMark DebugMark() const { return mark_; }

  // A non-zero tag, sub-items, a handler, or a separator.
  bool IsImplemented() const;
  // AccessRightID when set, else the menu's owner name and the item's name joined by "\".
  std::string ComponentRegistryID() const;
  TpMenuItem* GetTpMenuItem(int index) const { return dynamic_cast<TpMenuItem*>(&Item(index)); }
  TpMenuItem* GetTpParent() const { return dynamic_cast<TpMenuItem*>(Parent()); }

  // Closes the tables that the last disabled-conditions check found open but
  // closable when the item is disabled by them, then runs the handler.
  void Click() override;
  // Translates the caption (from the caption before translation) unless a separator or not localized.
  void LocalizeTranslate(const std::function<std::string(std::string_view)>& translate);

 private:
  friend class TAccessRightLinkMenu;
  friend class TpMenuBase;
  friend class TpMainMenu;
  // The state the link decides: the flag the disabled-conditions walk restores, and Enabled.
  void OwnerSetEnabled(bool value) {
    userEnabled_ = value;
    SetEnabled(value);
  }

  std::string accessRightID_;
  bool userEnabled_ = true;
  TMenuItemMark mark_ = TMenuItemMark::None;
  TAccessRightLinkMenu link_;
};

// What the main menu and popup menus share: a root item and the walks.
class TpMenuBase {
 public:
  // `ownerName`: the name of the window that owns the menu (identifiers start with it).
  explicit TpMenuBase(std::string ownerName = {}, TAccessRightsContext* context = nullptr);
  virtual ~TpMenuBase() = default;
  TpMenuBase(const TpMenuBase&) = delete;
  TpMenuBase& operator=(const TpMenuBase&) = delete;

  TMenuItem& Items() { return *root_; }
  const std::string& OwnerName() const { return ownerName_; }
  TAccessRightsContext& Context() const;

  // The menu walk: hides, greys or shows every item from the module options,
  // the rights and applicability; a sub-menu left with nothing visible is
  // hidden (main menus only). Raises a programming error on an item that is
  // not a TpMenuItem.
  void ApplyOptionsAndAccessRights();
  // The kinds of open tables the last disabled-conditions check found closable.
  const TDisabledIfAny& ClosableTables() const { return closable_; }

 protected:
  virtual bool HidesEmptySubMenus() const = 0;
  void ApplyOn(TMenuItem& menu);
  std::string ownerName_;
  TAccessRightsContext* context_;
  std::unique_ptr<TMenuItem> root_;
  TDisabledIfAny closable_;
};

class TpMainMenu : public TpMenuBase {
 public:
  using TpMenuBase::TpMenuBase;

  // Shows separators only between visible items, hides items of another
  // region or installation, disables items whose conditions are met, and
  // keeps the closable kinds for the items' clicks.
  void CheckDisabledConditions();
  // True: options and rights, then disabled conditions; false: every
  // top-level item disabled.
  void EnableDisableMainMenu(bool enable);
  // Every item at every level.
  void LocalizeTranslate(const std::function<std::string(std::string_view)>& translate);

 protected:
  bool HidesEmptySubMenus() const override { return true; }

 private:
  void CheckConditionsOn(TMenuItem& menu, const TDisabledIfAny& preventing);
};

class TpPopupMenu : public TpMenuBase {
 public:
  using TpMenuBase::TpMenuBase;

  // Applies options and rights, then shows the menu through `show` at the point.
  void Popup(int x, int y, const std::function<void(int x, int y)>& show = {});
  // The first-level items only.
  void LocalizeTranslate(const std::function<std::string(std::string_view)>& translate);

 protected:
  bool HidesEmptySubMenus() const override { return false; }
};

}  // namespace kelm
