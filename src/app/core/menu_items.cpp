#include "app/core/menu_items.h"

#include "app/core/access_rights_context.h"
#include "foundation/debug_mode.h"
#include "foundation/errors.h"
#include "foundation/format.h"

namespace kelm {

// ---- TMenuItem -------------------------------------------------------------------

TMenuItem::TMenuItem(std::string name, std::string caption) : name_(std::move(name)), caption_(std::move(caption)) {}

TMenuItem::~TMenuItem() = default;

TpMenuBase* TMenuItem::Menu() const {
  const TMenuItem* item = this;
  while (item->parent_) item = item->parent_;
  return item->menu_;
}

TMenuItem& TMenuItem::Add(std::unique_ptr<TMenuItem> item) {
  item->parent_ = this;
  items_.push_back(std::move(item));
  return *items_.back();
}

void TMenuItem::Click() {
  // As on screen: a hidden or disabled item does not act.
  if (!visible_ || !enabled_) return;
  if (OnClick) OnClick();
}

// ---- TAccessRightLinkMenu ----------------------------------------------------------

TAccessRightLinkMenu::TAccessRightLinkMenu(TpMenuItem& item, TAccessRightsContext* context)
    : TCustomAccessRightLink(arsHasVisibleAndEnable, armGroupControl, false, context), item_(item) {}

std::string TAccessRightLinkMenu::OwnerComponentID() const {
  return item_.CallerOwnerID.empty() ? item_.ComponentRegistryID() : item_.CallerOwnerID;
}
bool TAccessRightLinkMenu::OwnerIDComplete() const {
  return !item_.CallerOwnerID.empty() || !item_.AccessRightID().empty() || item_.Menu() != nullptr;
}
bool TAccessRightLinkMenu::GetOwnerVisible() const { return item_.Visible(); }
bool TAccessRightLinkMenu::GetOwnerEnabled() const { return item_.Enabled(); }
void TAccessRightLinkMenu::SetOwnerVisible(bool value) { item_.SetVisible(value); }
void TAccessRightLinkMenu::SetOwnerEnabled(bool value) { item_.OwnerSetEnabled(value); }

// ---- TpMenuItem ----------------------------------------------------------------------

TpMenuItem::TpMenuItem(std::string name, std::string caption, TAccessRightsContext* context)
    : TMenuItem(std::move(name), std::move(caption)), link_(*this, context) {
  PreTranslateCaption = Caption();
  link_.CaptureOwnerState();
  SetVisible(false);  // shown only once options and rights are applied
}

void TpMenuItem::Loaded() {
  PreTranslateCaption = Caption();
  link_.SetUserWantEnabled(Enabled());
  userEnabled_ = Enabled();
  mark_ = TMenuItemMark::None;
  if (IsDebugModeActive()) {
    if (!IsImplemented())
      mark_ = TMenuItemMark::DeleteX;
    else if (GetAccessRightMode() == armIfDebugModeActive)
      mark_ = TMenuItemMark::ReadWrite;
  }
}

bool TpMenuItem::IsImplemented() const { return Tag != 0 || Count() > 0 || OnClick != nullptr || IsBar(); }

std::string TpMenuItem::ComponentRegistryID() const {
  if (!accessRightID_.empty()) return accessRightID_;
  const TpMenuBase* menu = Menu();
  if (menu && !menu->OwnerName().empty()) return menu->OwnerName() + "\\" + Name();
  return Name();
}

void TpMenuItem::Click() {
  if (!Visible() || !Enabled()) return;
  if (const TpMenuBase* menu = Menu()) {
    const TDisabledIfAny closable = UsageOptions.DisabledIfAny & menu->ClosableTables();
    if (!closable.Empty()) menu->Context().ClosePublicTables(closable);
  }
  TMenuItem::Click();
}

void TpMenuItem::LocalizeTranslate(const std::function<std::string(std::string_view)>& translate) {
  if (!Localized || IsBar() || !translate) return;
  SetCaption(translate(PreTranslateCaption));
}

// ---- TpMenuBase ------------------------------------------------------------------------

TpMenuBase::TpMenuBase(std::string ownerName, TAccessRightsContext* context)
    : ownerName_(std::move(ownerName)), context_(context), root_(std::make_unique<TMenuItem>()) {
  root_->menu_ = this;
}

TAccessRightsContext& TpMenuBase::Context() const { return context_ ? *context_ : RightsContext(); }

void TpMenuBase::ApplyOptionsAndAccessRights() { ApplyOn(*root_); }

void TpMenuBase::ApplyOn(TMenuItem& menu) {
  TAccessRightsContext& context = Context();
  int counted = 0;
  for (int i = 0; i < menu.Count(); ++i) {
    TMenuItem& raw = menu.Item(i);
    auto* item = dynamic_cast<TpMenuItem*>(&raw);
    if (!item)
      throw TpExceptionProgram(Format("menu item \"%s\" (%s) is not a program menu item, please correct the form",
                                      {raw.Caption(), raw.Name()}));
    const TUserOptionSet& required = item->UsageOptions.OptionsRequiredAny();
    if (!item->Applicable || (!item->IsImplemented() && !IsDebugModeActive())) {
      item->SetVisible(false);
    } else if (required.Empty() || context.CurrentCompanyHasAnyOption(required)) {
      item->AccessRightLink().ApplyAccessRightToOwner();
      // Through the flag, so that the disabled-conditions walk keeps it disabled too.
      if (item->Enabled() && !menu.Enabled()) item->OwnerSetEnabled(false);
      ApplyOn(*item);
    } else {
      item->SetVisible(false);
      item->SetInheritedEnabled(false);
    }
    if (item->Visible() && !item->IsBar()) ++counted;
  }
  if (HidesEmptySubMenus() && &menu != root_.get() && menu.Count() > 0 && counted == 0) menu.SetVisible(false);
}

// ---- TpMainMenu --------------------------------------------------------------------------

void TpMainMenu::CheckDisabledConditions() {
  TDisabledIfAny preventing;
  closable_.Clear();
  Context().CurrentTablesStatus(preventing, closable_);
  CheckConditionsOn(*root_, preventing);
}

void TpMainMenu::CheckConditionsOn(TMenuItem& menu, const TDisabledIfAny& preventing) {
  const TAccessRightsContext& context = Context();
  bool itemSinceBar = false;  // a visible item since the last shown separator
  for (int i = 0; i < menu.Count(); ++i) {
    TMenuItem& item = menu.Item(i);
    auto* tp = dynamic_cast<TpMenuItem*>(&item);
    if (item.IsBar()) {
      const bool show = item.Visible() && itemSinceBar;
      item.SetVisible(show);
      if (show) itemSinceBar = false;
      continue;
    }
    if (tp && (tp->UsageOptions.NotForCurrentRegion(context) || tp->UsageOptions.NotForCurrentUser(context))) {
      item.SetVisible(false);
      continue;
    }
    bool enabled = tp ? tp->UserEnabled() : item.Enabled();
    if (tp && tp->UsageOptions.DisabledIfAny.Intersects(preventing)) enabled = false;
    item.SetEnabled(enabled);
    if (item.Visible() && enabled && item.Count() > 0) CheckConditionsOn(item, preventing);
    if (item.Visible()) itemSinceBar = true;
  }
  // No trailing separators; a menu left without a visible item is hidden.
  bool anyVisible = false;
  for (int i = menu.Count() - 1; i >= 0; --i) {
    TMenuItem& item = menu.Item(i);
    if (!item.Visible()) continue;
    if (!item.IsBar()) {
      anyVisible = true;
      break;
    }
    item.SetVisible(false);
  }
  if (!anyVisible && &menu != root_.get()) menu.SetVisible(false);
}

void TpMainMenu::EnableDisableMainMenu(bool enable) {
  if (enable) {
    ApplyOptionsAndAccessRights();
    CheckDisabledConditions();
    return;
  }
  for (int i = 0; i < root_->Count(); ++i) {
    TMenuItem& item = root_->Item(i);
    if (auto* tp = dynamic_cast<TpMenuItem*>(&item))
      tp->OwnerSetEnabled(false);  // not the program's wish: enabling again restores it
    else
      item.SetEnabled(false);
  }
}

namespace {
void TranslateAll(TMenuItem& menu, const std::function<std::string(std::string_view)>& translate, bool deep) {
  for (int i = 0; i < menu.Count(); ++i) {
    TMenuItem& item = menu.Item(i);
    if (auto* tp = dynamic_cast<TpMenuItem*>(&item)) tp->LocalizeTranslate(translate);
    if (deep) TranslateAll(item, translate, deep);
  }
}
}  // namespace

void TpMainMenu::LocalizeTranslate(const std::function<std::string(std::string_view)>& translate) {
  TranslateAll(*root_, translate, true);
}

// ---- TpPopupMenu -------------------------------------------------------------------------

void TpPopupMenu::Popup(int x, int y, const std::function<void(int x, int y)>& show) {
  ApplyOptionsAndAccessRights();
  if (show) show(x, y);
}

void TpPopupMenu::LocalizeTranslate(const std::function<std::string(std::string_view)>& translate) {
  TranslateAll(*root_, translate, false);
}

}  // namespace kelm
