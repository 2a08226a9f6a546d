#pragma once
// The one popup menu every program control shows on a right click: the
// control's own menu items first, then copy, paste, undo, the access-rights
// dialog (administrators, group-controlled controls) and help; in debug mode
// the control's rights identifier. It is rebuilt for each control just
// before it pops up.
#include <QMenu>
#include <QPoint>
#include <functional>
#include <initializer_list>
#include <string>

#include "app/core/access_right.h"

namespace kelm {

class TAccessRightLinkControl;

enum TControlPopupOption { cpoCopy, cpoPasteUndo, cpoAccessRights, cpoHelp };

class TControlPopupOptions {
 public:
  TControlPopupOptions() = default;
  TControlPopupOptions(std::initializer_list<TControlPopupOption> options) {
    for (auto o : options) bits_ |= 1u << o;
  }
  bool Has(TControlPopupOption o) const { return (bits_ >> o) & 1u; }

 private:
  unsigned bits_ = 0;
};

// A menu item's access right: its mode and the identifier it obeys.
void SetMenuItemAccess(QAction* item, TAccessRightMode mode, const std::string& ownerId);
TAccessRightMode MenuItemAccessMode(const QAction* item);
std::string MenuItemOwnerID(const QAction* item);
// An item that is not applicable is hidden when its menu pops up.
void SetMenuItemApplicable(QAction* item, bool applicable);
// Applies applicability and access rights to a menu's items, depth first;
// a parent whose items are all hidden is hidden.
void ApplyMenuAccessRights(QMenu* menu);

// A control's own popup menu (merged at the top of the control popup).
void SetOwnPopupMenu(QWidget* control, QMenu* menu);
QMenu* OwnPopupMenu(const QWidget* control);

class TControlPopupMenu : public QMenu {
  Q_OBJECT
 public:
  static constexpr int kStandardTag = 6969;

  explicit TControlPopupMenu(QWidget* parent = nullptr);

  void PreparePopup(QWidget* sender, TAccessRightLinkControl* link, QMenu* extraPopup,
                    TControlPopupOptions options);
  // Remembers the point, applies rights and shows the menu there.
  void Popup(const QPoint& globalPos);
  QAction* AddUserMenuItem(const QString& caption, int menuIndex, const std::string& callerOwnerId,
                           TAccessRightMode mode, const std::function<void()>& onClick);
  QAction* AddSubItem(QMenu* parent, const QString& caption, TAccessRightMode mode,
                      const std::function<void()>& onClick, int menuIndex);
  void RemoveUserItems();

  QWidget* Control() const { return control_; }
  TAccessRightLinkControl* Link() const { return link_; }
  QPoint PopupPosition() const { return popupPosition_; }
  QAction* MenuCopy() const { return copy_; }
  QAction* MenuPaste() const { return paste_; }
  QAction* MenuUndo() const { return undo_; }
  QAction* MenuAccessRights() const { return accessRights_; }
  QAction* MenuHelp() const { return help_; }

  // What the menu opens, provided by the windows that implement them.
  static inline std::function<void(TAccessRightLinkControl* link, const QPoint& at)> LaunchAccessForm;
  static inline std::function<void(QWidget* control)> ShowHelpAboutControl;
  static inline std::function<bool()> IsTranslateModeActive;
  static inline std::function<void(const std::string& text)> LaunchTranslationForm;
  // Help mode: a press on a control asks for help about it instead.
  static inline std::function<bool()> IsHelpModeActive;

 private:
  QAction* Standard(const char* caption, TAccessRightMode mode);
  QWidget* control_ = nullptr;
  TAccessRightLinkControl* link_ = nullptr;
  QAction* copy_;
  QAction* paste_;
  QAction* undo_;
  QAction* accessRights_;
  QAction* help_;
  QPoint popupPosition_;
};

// In help mode, shows the help about the control and answers true: the
// press that asked for it does nothing else.
bool HelpInsteadOfPress(QWidget* control);

// The shared menu, created on first use, prepared for the control.
TControlPopupMenu* PrepareControlPopup(QWidget* sender, TAccessRightLinkControl* link, QMenu* extraPopup,
                                       TControlPopupOptions options);
// Prepares the shared menu with the control's own popup menu and pops it up.
void ShowControlPopup(QWidget* sender, TAccessRightLinkControl* link, QMenu* extraPopup,
                      TControlPopupOptions options, const QPoint& globalPos);

}  // namespace kelm
