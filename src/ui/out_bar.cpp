#include "ui/out_bar.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/colors.h"
#include "ui/drawing_helpers.h"
#include "ui/qt_text.h"

namespace kelm {
namespace {

const QColor kSilver(192, 192, 192);
const QColor kGrey(128, 128, 128);

// A frame of `width` pixels: one colour above and left, another below and right.
void Frame3D(QPainter& painter, QRect rect, const QColor& topLeft, const QColor& bottomRight, int width) {
  for (int i = 0; i < width && rect.width() > 0 && rect.height() > 0; ++i) {
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topLeft);
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width() - 1, 1), topLeft);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
    painter.fillRect(QRect(rect.left() + 1, rect.bottom(), rect.width() - 1, 1), bottomRight);
    rect.adjust(1, 1, -1, -1);
  }
}

// A button with neither a menu item nor a handler of its own runs nothing.
bool IsInert(const OutButton& button) { return button.menuItem.empty() && !button.onClick; }

}  // namespace

TpOutBar::TpOutBar(QWidget* parent) : QWidget(parent) {
  setObjectName("OutBar");
  resize(150, height());
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  scrollTimer_.setInterval(200);
  connect(&scrollTimer_, &QTimer::timeout, this, &TpOutBar::ScrollTick);
}

void TpOutBar::Relayout() {
  model_.Layout(width(), height());
  moveButton_ = downButton_ = -1;
  update();
}

void TpOutBar::SetImages(TBarImageList images) {
  images_ = std::move(images);
  model_.largeImages = {images_.width, images_.height, true};
  Relayout();
}

void TpOutBar::SetSmallImages(TBarImageList images) {
  smallImages_ = std::move(images);
  model_.smallImages = {smallImages_.width, smallImages_.height, true};
  Relayout();
}

void TpOutBar::SetTabHeight(int height) {
  model_.SetTabHeight(height);
  Relayout();
}

void TpOutBar::SetPanelIndex(int index) {
  moveButton_ = moveTab_ = -1;
  if (model_.SetPanelIndex(index)) downButton_ = -1;
  update();
}

void TpOutBar::SynchroMenu() {
  if (MenuItemVisibleAndEnabled) model_.SynchroMenu(MenuItemVisibleAndEnabled);
  moveButton_ = downButton_ = -1;
  update();
}

QRect TpOutBar::ToWidget(const BarRect& r) const {
  if (r.IsEmpty()) return {};
  if (layoutDirection() == Qt::RightToLeft)
    return QRect(QPoint(width() - r.right, r.top), QPoint(width() - r.left - 1, r.bottom - 1));
  return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

QPoint TpOutBar::ToModel(QPoint point) const {
  return layoutDirection() == Qt::RightToLeft ? QPoint(width() - 1 - point.x(), point.y()) : point;
}

int TpOutBar::GetPanelAtPos(QPoint point) const {
  const QPoint p = ToModel(point);
  return model_.PanelAtPos(p.x(), p.y());
}

int TpOutBar::GetButtonArea(QPoint point) const {
  const QPoint p = ToModel(point);
  return model_.ButtonArea(p.x(), p.y());
}

int TpOutBar::GetButtonAtPos(QPoint point) const {
  const QPoint p = ToModel(point);
  return model_.ButtonAtPos(p.x(), p.y());
}

QRect TpOutBar::TabRect(int panel) const {
  if (panel < 0 || panel >= static_cast<int>(model_.panels.size())) return {};
  return ToWidget(model_.panels[panel].displayRect);
}

QRect TpOutBar::ButtonRect(int place) const {
  const OutPanel* panel = model_.OpenPanel();
  if (!panel || place < model_.ScrollTop() || place > model_.ScrollBottom()) return {};
  return ToWidget(panel->buttons[panel->visibleButtons[place]].buttonRect);
}

QRect TpOutBar::UpArrowRect() const { return model_.UpActive() ? ToWidget(model_.UpRect()) : QRect(); }
QRect TpOutBar::DownArrowRect() const { return model_.DownActive() ? ToWidget(model_.DownRect()) : QRect(); }

void TpOutBar::TranslateCaption(const TTranslateCallback& translate) {
  auto& panels = model_.panels;
  // The texts as designed are the ones translated, whatever the language before.
  if (panelTexts_.size() != panels.size()) {
    panelTexts_.clear(), buttonTexts_.clear();
    for (const OutPanel& panel : panels) {
      panelTexts_.push_back(panel.text);
      buttonTexts_.emplace_back();
      for (const OutButton& button : panel.buttons) buttonTexts_.back().push_back(button.text);
    }
  }
  for (std::size_t p = 0; p < panels.size(); ++p) {
    panels[p].text = translate(this, panelTexts_[p]);
    for (std::size_t b = 0; b < panels[p].buttons.size() && b < buttonTexts_[p].size(); ++b)
      panels[p].buttons[b].text = translate(this, buttonTexts_[p][b]);
  }
  update();
}

// ---- Drawing

void TpOutBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kGrey);
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  for (int i = 0; i < static_cast<int>(model_.panels.size()) && i < OutBarModel::kMaxPanels; ++i) {
    const OutPanel& panel = model_.panels[i];
    if (!panel.visible) continue;
    DrawTab(painter, panel, i == downTab_ ? TOutLook::Pressed : i == moveTab_ ? TOutLook::Hovered : TOutLook::Normal);
  }
  DrawOpenPanel(painter);
}

void TpOutBar::DrawTab(QPainter& painter, const OutPanel& panel, TOutLook look) const {
  const QRect r = ToWidget(panel.displayRect);
  if (r.isEmpty()) return;
  painter.fillRect(r, kSilver);
  switch (look) {
    case TOutLook::Hovered:
      Frame3D(painter, r, palette().color(QPalette::Midlight), Qt::black, 1);
      break;
    case TOutLook::Normal:
      Frame3D(painter, r, palette().color(QPalette::Midlight), palette().color(QPalette::Dark), 1);
      break;
    case TOutLook::Pressed:
      Frame3D(painter, r, palette().color(QPalette::Dark), palette().color(QPalette::Light), 2);
      break;
  }
  painter.setPen(Qt::black);
  painter.setFont(font());
  painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, ToQString(panel.text));
}

void TpOutBar::DrawOpenPanel(QPainter& painter) const {
  const OutPanel* panel = model_.OpenPanel();
  const QRect area = ToWidget(model_.OutRect());
  if (!panel || area.isEmpty()) return;
  if (!SupportsColors16bits())
    painter.fillRect(area, kGrey);
  else if (panel->colorStart == panel->colorEnd)
    painter.fillRect(area, ToQColor(panel->colorStart));
  else
    GradientFillRect(painter, area, ToQColor(panel->colorStart), 255, 0, ToQColor(panel->colorEnd));
  for (int place = model_.ScrollTop(); place <= model_.ScrollBottom(); ++place) {
    const OutButton& button = panel->buttons[panel->visibleButtons[place]];
    const bool live = !IsInert(button);
    DrawButton(painter, *panel, button,
               live && place == downButton_  ? TOutLook::Pressed
               : live && place == moveButton_ ? TOutLook::Hovered
                                              : TOutLook::Normal);
  }
  if (model_.UpActive()) DrawArrow(painter, model_.UpRect(), true, upIsDown_);
  if (model_.DownActive()) DrawArrow(painter, model_.DownRect(), false, downIsDown_);
}

void TpOutBar::DrawButton(QPainter& painter, const OutPanel& panel, const OutButton& button, TOutLook look) const {
  const QRect frame = ToWidget(button.buttonRect);
  const QRect row = ToWidget(button.displayRect);
  if (frame.isEmpty()) return;
  switch (look) {
    case TOutLook::Hovered:
      Frame3D(painter, frame, kSilver, Qt::black, 1);
      break;
    case TOutLook::Normal:
      Frame3D(painter, frame, kGrey, kGrey, 1);
      break;
    case TOutLook::Pressed:
      Frame3D(painter, frame, Qt::black, kSilver, 1);
      break;
  }
  const TBarImageList& list = panel.smallImages ? smallImages_ : images_;
  const bool inert = IsInert(button);
  if (button.imageIndex >= 0 && button.imageIndex < static_cast<int>(list.images.size())) {
    const QPixmap& image = list.images[button.imageIndex];
    painter.save();
    // An inert button shows faded: it runs nothing.
    if (inert) painter.setOpacity(0.4);
    painter.drawPixmap(frame.left() + (frame.width() - image.width()) / 2,
                       frame.top() + (frame.height() - image.height()) / 2, image);
    painter.restore();
  }
  QColor textColor = ToQColor(panel.fontColor);
  if (inert) textColor.setAlpha(110);
  painter.setPen(textColor);
  painter.setFont(font());
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  const QString text = ToQString(button.text);
  if (panel.smallImages) {
    QRect textRect = rtl ? QRect(QPoint(row.left(), row.top()), QPoint(frame.left() - 5, row.bottom()))
                         : QRect(QPoint(frame.right() + 5, row.top()), row.bottomRight());
    painter.drawText(textRect, Qt::TextSingleLine | Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), text);
  } else {
    const QRect textRect(QPoint(row.left(), frame.bottom() + 3), QPoint(row.right(), row.bottom()));
    painter.drawText(textRect, Qt::TextSingleLine | Qt::AlignHCenter | Qt::AlignTop, text);
  }
}

void TpOutBar::DrawArrow(QPainter& painter, const BarRect& barRect, bool up, bool pressed) const {
  const QRect r = ToWidget(barRect);
  painter.fillRect(r, kSilver);
  const QColor light = palette().color(QPalette::Midlight);
  if (pressed) {
    Frame3D(painter, r, Qt::black, light, 1);
    Frame3D(painter, r.adjusted(1, 1, -1, -1), kGrey, kSilver, 1);
  } else {
    Frame3D(painter, r, light, Qt::black, 1);
    Frame3D(painter, r.adjusted(1, 1, -1, -1), Qt::white, kGrey, 1);
  }
  // Five lines, 9 to 1 pixels wide, the point up or down.
  const QPoint centre = r.center();
  for (int i = 0; i < 5; ++i) {
    const int half = 4 - i;
    const int y = up ? centre.y() + 2 - i : centre.y() - 2 + i;
    painter.fillRect(QRect(centre.x() - half, y, 2 * half + 1, 1), Qt::black);
  }
}

// ---- Events

void TpOutBar::resizeEvent(QResizeEvent*) { Relayout(); }

void TpOutBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::FontChange) update();
  QWidget::changeEvent(event);
}

void TpOutBar::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  if (event->buttons() & Qt::LeftButton) return;
  const QPoint point = event->position().toPoint();
  const int tab = GetPanelAtPos(point);
  setCursor(tab >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
  const int button = GetButtonArea(point);
  if (tab != moveTab_ || button != moveButton_) {
    moveTab_ = tab, moveButton_ = button;
    update();
  }
}

void TpOutBar::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const QPoint p = ToModel(event->position().toPoint());
  if (model_.UpActive() && model_.UpRect().Contains(p.x(), p.y())) {
    upIsDown_ = true;
    scrollTimer_.start();
  } else if (model_.DownActive() && model_.DownRect().Contains(p.x(), p.y())) {
    downIsDown_ = true;
    scrollTimer_.start();
  } else if (const int tab = model_.PanelAtPos(p.x(), p.y()); tab >= 0) {
    downTab_ = tab;
  } else if (const int place = model_.ButtonAtPos(p.x(), p.y()); place >= 0) {
    const OutButton* button = model_.VisibleButton(place);
    if (button && !IsInert(*button)) downButton_ = place;
  }
  update();
}

void TpOutBar::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  if (upIsDown_ || downIsDown_) {
    scrollTimer_.stop();
    if (upIsDown_) model_.ScrollUp();
    if (downIsDown_) model_.ScrollDown();
    upIsDown_ = downIsDown_ = false;
    moveButton_ = -1;
    update();
  } else if (downTab_ >= 0) {
    const int tab = downTab_;
    downTab_ = -1;
    SetPanelIndex(tab);
    if (const OutPanel* open = model_.OpenPanel(); open && open->onClick) open->onClick();
    update();
  } else if (downButton_ >= 0) {
    OutButton* button = model_.VisibleButton(downButton_);
    downButton_ = -1;
    update();
    if (button) ClickButton(*button);
  }
}

void TpOutBar::ScrollTick() {
  const bool moved = upIsDown_ ? model_.ScrollUp() : downIsDown_ ? model_.ScrollDown() : false;
  if (!moved || (upIsDown_ && !model_.UpActive()) || (downIsDown_ && !model_.DownActive())) scrollTimer_.stop();
  moveButton_ = -1;
  update();
}

void TpOutBar::ClickButton(OutButton& button) {
  // Copies: the handlers may hide the bar or change its panels.
  const std::string item = button.menuItem;
  const auto onClick = button.onClick;
  if (OnAfterItemClick) OnAfterItemClick(button);
  if (!item.empty()) {
    if (RunMenuItem) RunMenuItem(item);
  } else if (onClick) {
    onClick();
  }
}

void TpOutBar::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  if (OnMouseEnter) OnMouseEnter();
}

void TpOutBar::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (moveTab_ >= 0 || moveButton_ >= 0) {
    moveTab_ = moveButton_ = -1;
    update();
  }
  if (OnMouseExit) OnMouseExit();
}

}  // namespace kelm
