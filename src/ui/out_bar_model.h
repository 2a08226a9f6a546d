#pragma once
// The arithmetic of the side bar, kept apart from its drawing: where the
// tabs, the open panel's button area, the rows and image frames of the
// buttons shown and the two scroll arrows lie, how far the buttons are
// scrolled, and which panels and buttons the menu leaves visible.
// Rectangles as the bar paints them: right and bottom are exclusive.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kelm {

struct BarRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const BarRect&, const BarRect&) = default;
};

struct OutButton {
  std::string text;
  int imageIndex = -1;
  bool visible = true;
  std::string menuItem;  // the menu item whose command the button runs; empty: none
  std::function<void()> onClick;
  // Laid out while the button is shown: its whole row and its image frame.
  BarRect displayRect, buttonRect;
};

struct OutPanel {
  std::string text;
  // Colours packed red in the low byte, then green, then blue.
  uint32_t colorStart = 8421504, colorEnd = 8421504, fontColor = 16777215;
  bool visible = true;
  bool smallImages = false;  // small images, captions beside them
  std::string menuItem;
  std::function<void()> onClick;
  std::vector<OutButton> buttons;
  // Laid out: the tab, and the indexes of the visible buttons.
  BarRect displayRect;
  std::vector<int> visibleButtons;
};

// The size of the images of one list; a bar without the list has none.
struct BarImageSize {
  int width = 0, height = 0;
  bool present = false;
};

class OutBarModel {
 public:
  static constexpr int kMaxPanels = 128;

  std::vector<OutPanel> panels;
  BarImageSize largeImages, smallImages;

  int TabHeight() const { return tabHeight_; }
  void SetTabHeight(int height) { tabHeight_ = height; }

  // The whole bar in a client area of that size; the open panel's buttons
  // start again from the first.
  void Layout(int width, int height);
  // The open panel's buttons, scrolled or from the first.
  void LayOutOpenPanel(bool resetScroll);

  int PanelIndex() const { return panelIndex_; }
  // Opens the panel and lays the bar out again; false when it was open.
  bool SetPanelIndex(int index);
  int CountVisible() const;
  int FirstVisiblePanel() const;

  // Hit tests, -1 for none: a visible panel's tab; a shown button's row
  // (area) or image frame (at position), as its place among the open
  // panel's visible buttons.
  int PanelAtPos(int x, int y) const;
  int ButtonArea(int x, int y) const;
  int ButtonAtPos(int x, int y) const;
  // The designed button at a place among the open panel's visible buttons.
  OutButton* VisibleButton(int place);
  const OutPanel* OpenPanel() const;

  const BarRect& OutRect() const { return outRect_; }
  int OutHeight() const { return outHeight_; }
  const BarRect& UpRect() const { return upRect_; }
  const BarRect& DownRect() const { return downRect_; }
  bool UpActive() const { return upActive_; }
  bool DownActive() const { return downActive_; }
  int ScrollTop() const { return scrollTop_; }
  int ScrollBottom() const { return scrollBottom_; }
  // One button up or down when that arrow is active; false otherwise.
  bool ScrollUp();
  bool ScrollDown();

  // Panels and buttons tied to a menu item show exactly when the item is
  // visible and enabled; an open panel that goes is replaced by the first
  // visible one.
  void SynchroMenu(const std::function<bool(const std::string& menuItem)>& visibleAndEnabled);

 private:
  int ConsideredPanels() const;
  int tabHeight_ = 23;
  int panelIndex_ = 0;
  int width_ = 0, height_ = 0;
  BarRect outRect_, upRect_, downRect_;
  int outHeight_ = 0;
  int scrollTop_ = 0, scrollBottom_ = -1;
  bool upActive_ = false, downActive_ = false;
};

}  // namespace kelm
