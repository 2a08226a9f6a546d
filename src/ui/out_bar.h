#pragma once
// The side bar: a column of panels, each a tab over a column of image
// buttons; one panel is open at a time and its buttons scroll with two
// arrows when they do not fit. Panels and buttons may stand for menu items:
// a button runs its item, and SynchroMenu shows them exactly when their
// items are visible and enabled. Drawn entirely by the bar itself; in an
// Arabic interface it is mirrored.
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "ui/control_support.h"
#include "ui/out_bar_model.h"

namespace kelm {

// Images of one size, by index.
struct TBarImageList {
  int width = 0, height = 0;
  std::vector<QPixmap> images;
};

enum class TOutLook { Normal, Hovered, Pressed };

class TpOutBar : public QWidget, public TranslatableControl {
  Q_OBJECT
 public:
  explicit TpOutBar(QWidget* parent = nullptr);

  // The panels as designed; call Relayout after changing them.
  std::vector<OutPanel>& Panels() { return model_.panels; }
  void Relayout();
  const OutBarModel& Model() const { return model_; }

  void SetImages(TBarImageList images);
  void SetSmallImages(TBarImageList images);
  int TabHeight() const { return model_.TabHeight(); }
  void SetTabHeight(int height);

  int PanelIndex() const { return model_.PanelIndex(); }
  void SetPanelIndex(int index);
  int CountVisible() const { return model_.CountVisible(); }
  // Hit tests in widget coordinates (mirrored in an Arabic interface).
  int GetPanelAtPos(QPoint point) const;
  int GetButtonArea(QPoint point) const;
  int GetButtonAtPos(QPoint point) const;
  // Where a panel's tab, a shown button's image frame and the arrows lie, in
  // widget coordinates; empty when not shown.
  QRect TabRect(int panel) const;
  QRect ButtonRect(int place) const;
  QRect UpArrowRect() const;
  QRect DownArrowRect() const;

  // What a panel or button with a menu item asks of the menu.
  std::function<bool(const std::string& menuItem)> MenuItemVisibleAndEnabled;
  std::function<void(const std::string& menuItem)> RunMenuItem;
  void SynchroMenu();

  std::function<void(OutButton& button)> OnAfterItemClick;
  std::function<void()> OnMouseEnter, OnMouseExit;

  void TranslateCaption(const TTranslateCallback& translate) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QRect ToWidget(const BarRect& rect) const;
  QPoint ToModel(QPoint point) const;
  void ClickButton(OutButton& button);
  void ScrollTick();
  void DrawTab(QPainter& painter, const OutPanel& panel, TOutLook look) const;
  void DrawOpenPanel(QPainter& painter) const;
  void DrawButton(QPainter& painter, const OutPanel& panel, const OutButton& button, TOutLook look) const;
  void DrawArrow(QPainter& painter, const BarRect& rect, bool up, bool pressed) const;

  OutBarModel model_;
  TBarImageList images_, smallImages_;
  QTimer scrollTimer_;
  bool upIsDown_ = false, downIsDown_ = false;
  int downTab_ = -1, downButton_ = -1;
  int moveTab_ = -1, moveButton_ = -1;
  // The English texts, kept for a later translation into another language.
  std::vector<std::string> panelTexts_;
  std::vector<std::vector<std::string>> buttonTexts_;
};

}  // namespace kelm
