#include "ui/out_bar_model.h"

#include <algorithm>

namespace kelm {

int OutBarModel::ConsideredPanels() const { return std::min(static_cast<int>(panels.size()), kMaxPanels); }

int OutBarModel::CountVisible() const {
  int count = 0;
  for (int i = 0; i < ConsideredPanels(); ++i) count += panels[i].visible ? 1 : 0;
  return count;
}

int OutBarModel::FirstVisiblePanel() const {
  for (int i = 0; i < ConsideredPanels(); ++i)
    if (panels[i].visible) return i;
  return -1;
}

const OutPanel* OutBarModel::OpenPanel() const {
  if (panelIndex_ < 0 || panelIndex_ >= ConsideredPanels() || !panels[panelIndex_].visible) return nullptr;
  return &panels[panelIndex_];
}

void OutBarModel::Layout(int width, int height) {
  width_ = width, height_ = height;
  outHeight_ = height - CountVisible() * tabHeight_ - 2;
  outRect_ = {};
  // Tabs above the open panel sit at the top, the others below its area.
  int y = 1;
  for (int i = 0; i < ConsideredPanels(); ++i) {
    OutPanel& panel = panels[i];
    panel.visibleButtons.clear();
    for (int b = 0; b < static_cast<int>(panel.buttons.size()); ++b)
      if (panel.buttons[b].visible) panel.visibleButtons.push_back(b);
    if (!panel.visible) {
      panel.displayRect = {};
      continue;
    }
    panel.displayRect = {2, y, width - 2, y + tabHeight_ - 1};
    y += tabHeight_;
    if (i == panelIndex_) {
      outRect_ = {2, y, width - 2, y + outHeight_};
      y += outHeight_;
    }
  }
  LayOutOpenPanel(true);
}

void OutBarModel::LayOutOpenPanel(bool resetScroll) {
  if (resetScroll) scrollTop_ = 0;
  upRect_ = {outRect_.right - 17, outRect_.top + 3, outRect_.right - 3, outRect_.top + 17};
  downRect_ = {outRect_.right - 17, outRect_.bottom - 17, outRect_.right - 3, outRect_.bottom - 3};
  upActive_ = downActive_ = false;
  scrollBottom_ = -1;
  if (panelIndex_ < 0 || panelIndex_ >= ConsideredPanels()) return;
  OutPanel& panel = panels[panelIndex_];
  for (OutButton& button : panel.buttons) button.displayRect = button.buttonRect = {};
  if (!panel.visible || panel.visibleButtons.empty()) return;
  const BarImageSize& images = panel.smallImages ? smallImages : largeImages;
  if (!images.present) return;

  const int rowHeight = images.height + (panel.smallImages ? 17 : 31);
  const int last = static_cast<int>(panel.visibleButtons.size()) - 1;
  scrollTop_ = std::clamp(scrollTop_, 0, last);
  const int fitting = rowHeight > 0 ? (outHeight_ + 1) / rowHeight : 0;
  scrollBottom_ = std::min(scrollTop_ + fitting - 1, last);
  BarRect row{outRect_.left + 2, outRect_.top + 2, outRect_.right - 2, outRect_.top + 2 + rowHeight - 1};
  for (int place = scrollTop_; place <= scrollBottom_; ++place) {
    OutButton& button = panel.buttons[panel.visibleButtons[place]];
    button.displayRect = row;
    if (panel.smallImages) {
      button.buttonRect = {row.left + 2, row.top + 2, row.left + images.width + 6, row.top + images.height + 6};
    } else {
      const int left = row.left + (outRect_.Width() - images.width - 10) / 2;
      button.buttonRect = {left, row.top + 4, left + images.width + 10, row.top + 4 + images.height + 8};
    }
    row.top += rowHeight, row.bottom += rowHeight;
  }
  upActive_ = scrollTop_ > 0;
  downActive_ = scrollBottom_ < last;
}

bool OutBarModel::SetPanelIndex(int index) {
  if (index == panelIndex_) return false;
  panelIndex_ = index;
  Layout(width_, height_);
  return true;
}

int OutBarModel::PanelAtPos(int x, int y) const {
  for (int i = 0; i < ConsideredPanels(); ++i)
    if (panels[i].visible && panels[i].displayRect.Contains(x, y)) return i;
  return -1;
}

int OutBarModel::ButtonArea(int x, int y) const {
  const OutPanel* panel = OpenPanel();
  if (!panel) return -1;
  for (int place = scrollTop_; place <= scrollBottom_; ++place)
    if (panel->buttons[panel->visibleButtons[place]].displayRect.Contains(x, y)) return place;
  return -1;
}

int OutBarModel::ButtonAtPos(int x, int y) const {
  const OutPanel* panel = OpenPanel();
  if (!panel) return -1;
  for (int place = scrollTop_; place <= scrollBottom_; ++place)
    if (panel->buttons[panel->visibleButtons[place]].buttonRect.Contains(x, y)) return place;
  return -1;
}

OutButton* OutBarModel::VisibleButton(int place) {
  const OutPanel* open = OpenPanel();
  if (!open || place < 0 || place >= static_cast<int>(open->visibleButtons.size())) return nullptr;
  OutPanel& panel = panels[panelIndex_];
  return &panel.buttons[panel.visibleButtons[place]];
}

bool OutBarModel::ScrollUp() {
  if (!upActive_) return false;
  --scrollTop_;
  LayOutOpenPanel(false);
  return true;
}

bool OutBarModel::ScrollDown() {
  if (!downActive_) return false;
  ++scrollTop_;
  LayOutOpenPanel(false);
  return true;
}

void OutBarModel::SynchroMenu(const std::function<bool(const std::string& menuItem)>& visibleAndEnabled) {
  for (OutPanel& panel : panels) {
    if (!panel.menuItem.empty()) panel.visible = visibleAndEnabled(panel.menuItem);
    if (!panel.visible) continue;
    for (OutButton& button : panel.buttons)
      if (!button.menuItem.empty()) button.visible = visibleAndEnabled(button.menuItem);
  }
  if (!OpenPanel()) {
    const int first = FirstVisiblePanel();
    if (first >= 0) panelIndex_ = first;
  }
  Layout(width_, height_);
}

}  // namespace kelm
