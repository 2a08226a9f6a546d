#pragma once
// The one popup menu every program control shows on a right click: the
// control's own menu items first, then copy, paste, undo, the access-rights
// dialog (administrators, group-controlled controls) and help; in debug mode
// the control's rights identifier. The menu is the application core's menu
// tree, rebuilt for each control just before it pops up; options and rights
// decide its items, and a Qt menu mirrors what is left.
#include <QPoint>
#include <QPointer>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/core/menu_items.h"

class QMenu;
class QWidget;

namespace kelm {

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

// A control's own popup menu (merged at the top of the control popup).
void SetOwnPopupMenu(QWidget* control, TpPopupMenu* menu);
TpPopupMenu* OwnPopupMenu(const QWidget* control);

// Shows a menu tree as a Qt menu: its visible items, greyed when disabled,
// each running its item's click.
QMenu* MirrorMenu(TMenuItem& items, QWidget* parent = nullptr);

class TControlPopupMenu {
 public:
  static constexpr int kStandardTag = 6969;

  TControlPopupMenu();
  ~TControlPopupMenu();

  void PreparePopup(QWidget* sender, TCustomAccessRightLink* link, TpPopupMenu* extraPopup,
                    TControlPopupOptions options);
  // Remembers the point, applies options and rights and shows the menu there.
  void Popup(const QPoint& globalPos);

  TpPopupMenu& Menu() { return *menu_; }
  // The Qt menu of the last popup (null before the first).
  QMenu* Shown() const;
  QWidget* Control() const { return control_.data(); }
  TCustomAccessRightLink* Link() const { return link_; }
  QPoint PopupPosition() const { return popupPosition_; }

  // What the menu opens, provided by the windows that implement them.
  static inline std::function<void(TCustomAccessRightLink* link, const QPoint& at)> LaunchAccessForm;
  static inline std::function<void(QWidget* control)> ShowHelpAboutControl;
  static inline std::function<bool()> IsTranslateModeActive;
  static inline std::function<void(const std::string& text)> LaunchTranslationForm;
  // Help mode: a press on a control asks for help about it instead.
  static inline std::function<bool()> IsHelpModeActive;

 private:
  TpMenuItem& AddUserMenuItem(TMenuItem& parent, const std::string& caption, const std::string& callerOwnerId,
                              TAccessRightMode mode, std::function<void()> onClick);
  TpMenuItem& Standard(const char* name, const char* caption, TAccessRightMode mode, bool applicable,
                       std::function<void()> onClick);
  void CopyItems(TMenuItem& from, TMenuItem& to, bool topLevel);

  std::unique_ptr<TpPopupMenu> menu_;
  QPointer<QWidget> control_;
  TCustomAccessRightLink* link_ = nullptr;
  QPointer<QWidget> shown_;
  QPoint popupPosition_;
};

// In help mode, shows the help about the control and answers true: the
// press that asked for it does nothing else.
bool HelpInsteadOfPress(QWidget* control);

// The shared menu, created on first use, prepared for the control.
TControlPopupMenu& PrepareControlPopup(QWidget* sender, TCustomAccessRightLink* link, TpPopupMenu* extraPopup,
                                       TControlPopupOptions options);
// Prepares the shared menu (with the control's own popup menu) and pops it up.
void ShowControlPopup(QWidget* sender, TCustomAccessRightLink* link, TpPopupMenu* extraPopup,
                      TControlPopupOptions options, const QPoint& globalPos);

}  // namespace kelm
