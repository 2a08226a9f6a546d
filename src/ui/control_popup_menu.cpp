#include "ui/control_popup_menu.h"

#include <QCoreApplication>
#include <QMenu>
#include <QWidget>

#include "foundation/debug_mode.h"
#include "ui/control_services.h"
#include "ui/qt_text.h"

namespace kelm {

namespace {

constexpr const char* kOwnPopupProperty = "kelmOwnPopupMenu";

std::unique_ptr<TControlPopupMenu>& SharedMenu() {
  static std::unique_ptr<TControlPopupMenu> menu;
  return menu;
}

void DeleteSharedMenu() { SharedMenu().reset(); }

bool IsLineGrid(const QWidget* w) { return w != nullptr && w->inherits("kelm::TpLineGrid"); }

// Calls a slot of the control by name (copy, paste, undo of editors and labels).
void Invoke(QWidget* control, const char* slot) {
  if (control != nullptr) QMetaObject::invokeMethod(control, slot);
}

}  // namespace

void SetOwnPopupMenu(QWidget* control, TpPopupMenu* menu) {
  control->setProperty(kOwnPopupProperty, QVariant::fromValue(static_cast<void*>(menu)));
}

TpPopupMenu* OwnPopupMenu(const QWidget* control) {
  return static_cast<TpPopupMenu*>(control->property(kOwnPopupProperty).value<void*>());
}

QMenu* MirrorMenu(TMenuItem& items, QWidget* parent) {
  auto* menu = new QMenu(parent);
  for (int i = 0; i < items.Count(); ++i) {
    TMenuItem& item = items.Item(i);
    if (!item.Visible()) continue;
    if (item.IsBar()) {
      menu->addSeparator();
      continue;
    }
    if (item.Count() > 0) {
      QMenu* sub = MirrorMenu(item, menu);
      sub->setTitle(ToQString(item.Caption()));
      menu->addMenu(sub)->setEnabled(item.Enabled());
      continue;
    }
    QAction* action = menu->addAction(ToQString(item.Caption()));
    action->setEnabled(item.Enabled());
    QObject::connect(action, &QAction::triggered, menu, [&item] { item.Click(); });
  }
  return menu;
}

TControlPopupMenu::TControlPopupMenu() : menu_(std::make_unique<TpPopupMenu>()) {}

TControlPopupMenu::~TControlPopupMenu() { delete shown_.data(); }

QMenu* TControlPopupMenu::Shown() const { return qobject_cast<QMenu*>(shown_.data()); }

TpMenuItem& TControlPopupMenu::AddUserMenuItem(TMenuItem& parent, const std::string& caption,
                                               const std::string& callerOwnerId, TAccessRightMode mode,
                                               std::function<void()> onClick) {
  auto& item = parent.AddItem<TpMenuItem>(std::string(), caption);
  item.CallerOwnerID = callerOwnerId;
  item.OnClick = std::move(onClick);
  item.SetAccessRightMode(mode);
  return item;
}

TpMenuItem& TControlPopupMenu::Standard(const char* name, const char* caption, TAccessRightMode mode,
                                        bool applicable, std::function<void()> onClick) {
  auto& item = menu_->Items().AddItem<TpMenuItem>(name, caption);
  item.Tag = kStandardTag;
  item.Applicable = applicable;
  item.OnClick = std::move(onClick);
  item.SetAccessRightMode(mode);
  return item;
}

// The copies obey the access-right record of the items they copy.
void TControlPopupMenu::CopyItems(TMenuItem& from, TMenuItem& to, bool topLevel) {
  for (int i = 0; i < from.Count(); ++i) {
    TMenuItem& original = from.Item(i);
    auto* programItem = dynamic_cast<TpMenuItem*>(&original);
    const TAccessRightMode mode =
        topLevel && programItem != nullptr ? programItem->GetAccessRightMode() : armAlwaysAccessible;
    const std::string owner =
        topLevel && programItem != nullptr ? programItem->AccessRightLink().OwnerID() : std::string();
    TMenuItem* source = &original;
    TpMenuItem& copy = AddUserMenuItem(to, original.Caption(), owner, mode,
                                       original.OnClick ? std::function<void()>([source] { source->OnClick(); })
                                                        : std::function<void()>());
    copy.Tag = original.Tag;
    // A greyed item stays greyed in the copy.
    copy.UserSetEnabled(programItem != nullptr ? programItem->UserEnabled() : original.Enabled());
    CopyItems(original, copy, false);
  }
}

void TControlPopupMenu::PreparePopup(QWidget* sender, TCustomAccessRightLink* link, TpPopupMenu* extraPopup,
                                     TControlPopupOptions options) {
  control_ = sender;
  link_ = link;
  menu_ = std::make_unique<TpPopupMenu>();
  if (extraPopup != nullptr) {
    CopyItems(extraPopup->Items(), menu_->Items(), true);
    AddUserMenuItem(menu_->Items(), "-", {}, armAlwaysAccessible, {});
  }
  const bool groupMode = link != nullptr && (link->AccessMode() == armGroupControl ||
                                             link->AccessMode() == armGroupControlNoHide ||
                                             link->AccessMode() == armGroupControlNoEdit);
  Standard("MenuCopy", "Copy", armAlwaysAccessible, options.Has(cpoCopy), [this] { Invoke(control_, "copy"); });
  Standard("MenuPaste", "Paste", armAlwaysAccessible, options.Has(cpoPasteUndo),
           [this] { Invoke(control_, "paste"); });
  Standard("MenuUndo", "Undo", armAlwaysAccessible, options.Has(cpoPasteUndo), [this] { Invoke(control_, "undo"); });
  Standard("MenuAccessRights", "Access Rights", armAdministratorOnly,
           options.Has(cpoAccessRights) && groupMode && OperatorIsAdministrator(), [this] {
             if (LaunchAccessForm && link_ != nullptr) LaunchAccessForm(link_, popupPosition_);
           });
  Standard("MenuHelp", "Help", armAlwaysAccessible, options.Has(cpoHelp), [this] {
    if (ShowHelpAboutControl && control_) ShowHelpAboutControl(control_);
  });
  if (link != nullptr && !link->OwnerID().empty() && !IsLineGrid(sender) && IsDebugModeActive()) {
    AddUserMenuItem(menu_->Items(), link->OwnerID(), {}, armAlwaysAccessible, {}).Tag = 1;
    if (IsTranslateModeActive && IsTranslateModeActive()) {
      QPointer<QWidget> target(sender);
      AddUserMenuItem(menu_->Items(), "translate...", {}, armAlwaysAccessible, [target] {
        if (!target || !LaunchTranslationForm) return;
        QString text = target->property("text").toString();
        if (text.isEmpty()) text = target->windowTitle();
        LaunchTranslationForm(FromQString(text));
      });
    }
  }
}

void TControlPopupMenu::Popup(const QPoint& globalPos) {
  popupPosition_ = globalPos;
  menu_->Popup(globalPos.x(), globalPos.y(), [this](int x, int y) {
    delete shown_.data();
    QMenu* menu = MirrorMenu(menu_->Items());
    shown_ = menu;
    menu->popup(QPoint(x, y));
  });
}

bool HelpInsteadOfPress(QWidget* control) {
  if (!TControlPopupMenu::IsHelpModeActive || !TControlPopupMenu::IsHelpModeActive()) return false;
  if (TControlPopupMenu::ShowHelpAboutControl) TControlPopupMenu::ShowHelpAboutControl(control);
  return true;
}

TControlPopupMenu& PrepareControlPopup(QWidget* sender, TCustomAccessRightLink* link, TpPopupMenu* extraPopup,
                                       TControlPopupOptions options) {
  auto& shared = SharedMenu();
  if (!shared) {
    shared = std::make_unique<TControlPopupMenu>();
    qAddPostRoutine(DeleteSharedMenu);
  }
  shared->PreparePopup(sender, link, extraPopup, options);
  return *shared;
}

void ShowControlPopup(QWidget* sender, TCustomAccessRightLink* link, TpPopupMenu* extraPopup,
                      TControlPopupOptions options, const QPoint& globalPos) {
  if (extraPopup == nullptr && sender != nullptr) extraPopup = OwnPopupMenu(sender);
  PrepareControlPopup(sender, link, extraPopup, options).Popup(globalPos);
}

}  // namespace kelm
