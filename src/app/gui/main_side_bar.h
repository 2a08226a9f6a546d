#pragma once
// The hidden side bar of the main window: one panel per top-level menu, one
// button per menu item. A button runs its item as a click on the menu would,
// and follows the item's visibility and enabling.
#include <QToolBox>
#include <functional>
#include <string>
#include <vector>

class QToolButton;

namespace kelm {

class MainSideBar : public QToolBox {
 public:
  // `run` runs an item's command by name (false when it cannot run).
  MainSideBar(QWidget* parent, std::function<bool(const std::string&)> run);

  // `state` answers, for an item name, whether it is shown and enabled.
  using ItemState = std::function<void(const std::string& item, bool& visible, bool& enabled)>;
  void Synchro(const ItemState& state);
  void Translate();

  QToolButton* Button(const std::string& text) const;

 private:
  struct SideButton {
    QToolButton* button;
    std::string text, item;
  };
  struct Panel {
    QWidget* page;
    std::string caption, menu;
    std::vector<SideButton> buttons;
  };
  std::function<bool(const std::string&)> run_;
  std::vector<Panel> panels_;
};

}  // namespace kelm
