#pragma once
// The hidden side bar of the main window: one panel per top-level menu, one
// button per menu item. A button runs its item as a click on the menu would;
// panels and buttons show only while their items are visible and enabled.
#include <functional>
#include <string>

#include "ui/out_bar.h"

namespace kelm {

class MainSideBar : public TpOutBar {
 public:
  // `run` runs an item's command by name (false when it cannot run).
  MainSideBar(QWidget* parent, std::function<bool(const std::string&)> run);

  // `state` answers, for an item name, whether it is shown and enabled.
  using ItemState = std::function<void(const std::string& item, bool& visible, bool& enabled)>;
  void Synchro(const ItemState& state);
  void Translate();

  // The button as designed (by its English text), or null.
  const OutButton* Button(const std::string& text) const;

 private:
  std::function<bool(const std::string&)> run_;
};

}  // namespace kelm
