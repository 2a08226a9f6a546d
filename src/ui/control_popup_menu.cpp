#include "ui/control_popup_menu.h"

#include <QCoreApplication>
#include <QPointer>

#include "foundation/debug_mode.h"
#include "foundation/strings.h"
#include "ui/access_right_link_control.h"
#include "ui/control_services.h"
#include "ui/qt_text.h"

namespace kelm {

namespace {

constexpr const char* kModeProperty = "kelmAccessMode";
constexpr const char* kOwnerIdProperty = "kelmOwnerID";
constexpr const char* kApplicableProperty = "kelmNotApplicable";
constexpr const char* kTagProperty = "kelmTag";
constexpr const char* kOwnPopupProperty = "kelmOwnPopupMenu";

QPointer<TControlPopupMenu> sharedMenu;

void DeleteSharedMenu() { delete sharedMenu.data(); }

bool IsLineGrid(const QWidget* w) { return w != nullptr && w->inherits("kelm::TpLineGrid"); }

}  // namespace

void SetMenuItemAccess(QAction* item, TAccessRightMode mode, const std::string& ownerId) {
  item->setProperty(kModeProperty, static_cast<int>(mode));
  item->setProperty(kOwnerIdProperty, ToQString(UpperStr(ownerId)));
}

TAccessRightMode MenuItemAccessMode(const QAction* item) {
  const QVariant v = item->property(kModeProperty);
  return v.isValid() ? static_cast<TAccessRightMode>(v.toInt()) : armGroupControl;
}

std::string MenuItemOwnerID(const QAction* item) {
  std::string id = FromQString(item->property(kOwnerIdProperty).toString());
  if (id.empty()) id = UpperStr(FromQString(item->objectName()));
  return id;
}

void SetMenuItemApplicable(QAction* item, bool applicable) { item->setProperty(kApplicableProperty, !applicable); }

void ApplyMenuAccessRights(QMenu* menu) {
  for (QAction* item : menu->actions()) {
    if (item->isSeparator()) continue;
    if (item->property(kApplicableProperty).toBool()) {
      item->setVisible(false);
      continue;
    }
    // The item as the menu wants it, then as its right allows.
    item->setVisible(true);
    item->setEnabled(true);
    TAccessRightLinkAction link(item, MenuItemOwnerID(item), MenuItemAccessMode(item));
    link.SetAccessMode(MenuItemAccessMode(item));
    if (QMenu* sub = item->menu()) {
      ApplyMenuAccessRights(sub);
      bool anyShown = false;
      for (QAction* a : sub->actions()) anyShown = anyShown || (a->isVisible() && !a->isSeparator());
      if (!anyShown) item->setVisible(false);
    }
  }
}

void SetOwnPopupMenu(QWidget* control, QMenu* menu) {
  control->setProperty(kOwnPopupProperty, QVariant::fromValue(static_cast<QObject*>(menu)));
}

QMenu* OwnPopupMenu(const QWidget* control) {
  return qobject_cast<QMenu*>(control->property(kOwnPopupProperty).value<QObject*>());
}

TControlPopupMenu::TControlPopupMenu(QWidget* parent) : QMenu(parent) {
  copy_ = Standard("Copy", armAlwaysAccessible);
  paste_ = Standard("Paste", armAlwaysAccessible);
  undo_ = Standard("Undo", armAlwaysAccessible);
  accessRights_ = Standard("Access Rights", armAdministratorOnly);
  help_ = Standard("Help", armAlwaysAccessible);
  connect(copy_, &QAction::triggered, this, [this] {
    if (control_) QMetaObject::invokeMethod(control_, "copy");
  });
  connect(paste_, &QAction::triggered, this, [this] {
    if (control_) QMetaObject::invokeMethod(control_, "paste");
  });
  connect(undo_, &QAction::triggered, this, [this] {
    if (control_) QMetaObject::invokeMethod(control_, "undo");
  });
  connect(accessRights_, &QAction::triggered, this, [this] {
    if (LaunchAccessForm && link_) LaunchAccessForm(link_, popupPosition_);
  });
  connect(help_, &QAction::triggered, this, [this] {
    if (ShowHelpAboutControl && control_) ShowHelpAboutControl(control_);
  });
}

QAction* TControlPopupMenu::Standard(const char* caption, TAccessRightMode mode) {
  QAction* item = addAction(QString::fromLatin1(caption));
  item->setProperty(kTagProperty, kStandardTag);
  SetMenuItemAccess(item, mode, caption);
  return item;
}

void TControlPopupMenu::RemoveUserItems() {
  const QList<QAction*> items = actions();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if ((*it)->property(kTagProperty).toInt() == kStandardTag) continue;
    removeAction(*it);
    if (QMenu* sub = (*it)->menu(); sub != nullptr && sub->parent() == this) sub->deleteLater();
    if ((*it)->parent() == this) (*it)->deleteLater();
  }
}

QAction* TControlPopupMenu::AddUserMenuItem(const QString& caption, int menuIndex, const std::string& callerOwnerId,
                                            TAccessRightMode mode, const std::function<void()>& onClick) {
  auto* item = new QAction(caption, this);
  if (caption == QLatin1String("-")) item->setSeparator(true);
  SetMenuItemAccess(item, mode, callerOwnerId);
  if (onClick) connect(item, &QAction::triggered, this, onClick);
  const QList<QAction*> items = actions();
  QAction* before = menuIndex >= 0 && menuIndex < items.size() ? items[menuIndex] : nullptr;
  insertAction(before, item);
  return item;
}

QAction* TControlPopupMenu::AddSubItem(QMenu* parent, const QString& caption, TAccessRightMode mode,
                                       const std::function<void()>& onClick, int menuIndex) {
  auto* item = new QAction(caption, this);
  SetMenuItemAccess(item, mode, {});
  if (onClick) connect(item, &QAction::triggered, this, onClick);
  const QList<QAction*> items = parent->actions();
  QAction* before = menuIndex >= 0 && menuIndex < items.size() ? items[menuIndex] : nullptr;
  parent->insertAction(before, item);
  return item;
}

namespace {

void CopySubItems(TControlPopupMenu& menu, QMenu* from, QMenu* to) {
  int index = 0;
  for (QAction* original : from->actions()) {
    QPointer<QAction> source(original);
    QAction* copy = menu.AddSubItem(to, original->text(), armAlwaysAccessible,
                                    [source] {
                                      if (source) source->trigger();
                                    },
                                    index++);
    if (QMenu* sub = original->menu()) {
      auto* subCopy = new QMenu(original->text(), &menu);
      copy->setMenu(subCopy);
      CopySubItems(menu, sub, subCopy);
    }
  }
}

}  // namespace

void TControlPopupMenu::PreparePopup(QWidget* sender, TAccessRightLinkControl* link, QMenu* extraPopup,
                                     TControlPopupOptions options) {
  control_ = sender;
  link_ = link;
  RemoveUserItems();
  if (link != nullptr && !link->OwnerID().empty() && !IsLineGrid(link->Owner()) && IsDebugModeActive()) {
    AddUserMenuItem(ToQString(link->OwnerID()), static_cast<int>(actions().size()), {}, armAlwaysAccessible, {});
    if (IsTranslateModeActive && IsTranslateModeActive()) {
      QPointer<QWidget> target(sender);
      AddUserMenuItem(QStringLiteral("translate..."), static_cast<int>(actions().size()), {}, armAlwaysAccessible,
                      [target] {
                        if (!target || !LaunchTranslationForm) return;
                        QString text = target->property("text").toString();
                        if (text.isEmpty()) text = target->windowTitle();
                        LaunchTranslationForm(FromQString(text));
                      });
    }
  }
  if (extraPopup != nullptr) {
    AddUserMenuItem(QStringLiteral("-"), 0, {}, armAlwaysAccessible, {});
    int index = 0;
    for (QAction* original : extraPopup->actions()) {
      QPointer<QAction> source(original);
      QAction* copy = AddUserMenuItem(original->text(), index++, MenuItemOwnerID(original), MenuItemAccessMode(original),
                                      [source] {
                                        if (source) source->trigger();
                                      });
      if (original->isSeparator()) copy->setSeparator(true);
      if (QMenu* sub = original->menu()) {
        auto* subCopy = new QMenu(original->text(), this);
        copy->setMenu(subCopy);
        CopySubItems(*this, sub, subCopy);
      }
    }
  }
  SetMenuItemApplicable(copy_, options.Has(cpoCopy));
  SetMenuItemApplicable(paste_, options.Has(cpoPasteUndo));
  SetMenuItemApplicable(undo_, options.Has(cpoPasteUndo));
  SetMenuItemApplicable(help_, options.Has(cpoHelp));
  const bool groupMode = link != nullptr && (link->AccessMode() == armGroupControl ||
                                             link->AccessMode() == armGroupControlNoHide ||
                                             link->AccessMode() == armGroupControlNoEdit);
  SetMenuItemApplicable(accessRights_, options.Has(cpoAccessRights) && groupMode && OperatorIsAdministrator());
}

void TControlPopupMenu::Popup(const QPoint& globalPos) {
  popupPosition_ = globalPos;
  ApplyMenuAccessRights(this);
  popup(globalPos);
}

bool HelpInsteadOfPress(QWidget* control) {
  if (!TControlPopupMenu::IsHelpModeActive || !TControlPopupMenu::IsHelpModeActive()) return false;
  if (TControlPopupMenu::ShowHelpAboutControl) TControlPopupMenu::ShowHelpAboutControl(control);
  return true;
}

TControlPopupMenu* PrepareControlPopup(QWidget* sender, TAccessRightLinkControl* link, QMenu* extraPopup,
                                       TControlPopupOptions options) {
  if (!sharedMenu) {
    sharedMenu = new TControlPopupMenu;
    qAddPostRoutine(DeleteSharedMenu);
  }
  sharedMenu->PreparePopup(sender, link, extraPopup, options);
  return sharedMenu;
}

void ShowControlPopup(QWidget* sender, TAccessRightLinkControl* link, QMenu* extraPopup,
                      TControlPopupOptions options, const QPoint& globalPos) {
  if (extraPopup == nullptr && sender != nullptr) extraPopup = OwnPopupMenu(sender);
  PrepareControlPopup(sender, link, extraPopup, options)->Popup(globalPos);
}

}  // namespace kelm
