#include "ui/graphic_buttons.h"

#include <QBitmap>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <algorithm>

namespace kelm {
namespace {

// A small filled triangle pointing up or down: the built-in glyphs.
QPixmap BuiltInGlyph(bool up) {
  QPixmap glyph(7, 4);
  glyph.fill(Qt::transparent);
  QPainter p(&glyph);
  p.setPen(Qt::black);
  p.setBrush(Qt::black);
  QPolygon triangle;
  if (up) triangle << QPoint(0, 3) << QPoint(6, 3) << QPoint(3, 0);
  else triangle << QPoint(0, 0) << QPoint(6, 0) << QPoint(3, 3);
  p.drawPolygon(triangle);
  return glyph;
}

// Draws an image leaving the pixels of its transparent colour untouched.
void DrawTransparent(QPainter& p, const QPoint& at, const QPixmap& image, const QColor& transparent) {
  QPixmap masked = image;
  masked.setMask(image.createMaskFromColor(transparent, Qt::MaskInColor));
  p.drawPixmap(at, masked);
}

}  // namespace

// ---- TpSlantSpinButton ------------------------------------------------------------------

TpSlantSpinButton::TpSlantSpinButton(QWidget* parent)
    : QWidget(parent), upGlyph_(BuiltInGlyph(true)), downGlyph_(BuiltInGlyph(false)) {
  resize(20, 20);
  connect(&repeat_, &QTimer::timeout, this, &TpSlantSpinButton::Repeat);
}

void TpSlantSpinButton::SetDown(TSpinButtonState state) {
  if (state == down_) return;
  down_ = state;
  update();
}

void TpSlantSpinButton::SetUpGlyph(const QPixmap& glyph) {
  upGlyph_ = glyph.isNull() ? BuiltInGlyph(true) : glyph;
  update();
}

void TpSlantSpinButton::SetDownGlyph(const QPixmap& glyph) {
  downGlyph_ = glyph.isNull() ? BuiltInGlyph(false) : glyph;
  update();
}

void TpSlantSpinButton::Fire(TSpinButtonState half) {
  if (half == sbTopDown && OnTopClick) OnTopClick();
  if (half == sbBottomDown && OnBottomClick) OnBottomClick();
}

// The first repeat comes after 400 ms, the next ones every 100 ms while the half stays pressed.
void TpSlantSpinButton::Repeat() {
  repeat_.setInterval(100);
  if (down_ == sbNotDown || !dragging_) return;
  try {
    Fire(down_);
  } catch (...) {
    repeat_.stop();  // a failing handler ends the repeating, not the program
  }
}

void TpSlantSpinButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !isEnabled() || down_ != sbNotDown) return;
  const QPoint p = event->position().toPoint();
  lastDown_ = SlantHalfAt(p.x(), p.y(), width(), height());
  dragging_ = true;
  SetDown(lastDown_);
  Fire(lastDown_);
  repeat_.start(400);
}

void TpSlantSpinButton::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  const QPoint p = event->position().toPoint();
  if (!rect().contains(p)) SetDown(sbNotDown);
  else SetDown(SlantHalfAt(p.x(), p.y(), width(), height()) == lastDown_ ? lastDown_ : sbNotDown);
}

void TpSlantSpinButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = false;
  repeat_.stop();
  SetDown(sbNotDown);
}

void TpSlantSpinButton::paintEvent(QPaintEvent*) {
  if (!isEnabled()) dragging_ = false;
  QPainter p(this);
  const int w = width(), h = height();
  const QPalette& pal = palette();
  p.fillRect(rect(), pal.color(QPalette::Button));
  const QColor light = pal.color(QPalette::Light), shadow = pal.color(QPalette::Dark);
  // Each half raised, or sunk while pressed: top-left edges light, the far edges dark.
  auto edges = [&](bool topHalf, bool pressed) {
    p.setPen(pressed ? shadow : light);
    if (topHalf) {
      p.drawLine(1, 1, w - 2, 1);
      p.drawLine(1, 1, 1, h - 2);
    } else {
      p.drawLine(w - 2, 2, w - 2, h - 2);
    }
    p.setPen(pressed ? light : shadow);
    if (topHalf) p.drawLine(2, h - 3, w - 3, 2);
    else p.drawLine(2, h - 2, w - 2, h - 2);
  };
  edges(true, down_ == sbTopDown);
  edges(false, down_ == sbBottomDown);
  p.setPen(pal.color(QPalette::Shadow));
  p.drawRect(0, 0, w - 1, h - 1);
  p.drawLine(0, h - 1, w - 1, 0);
  if (down_ == sbBottomDown) {
    p.setPen(shadow);
    p.drawLine(1, h - 1, w - 1, 1);
  }
  const int shiftUp = down_ == sbTopDown ? 2 : 1;
  const QPoint upCentre(w / 4 + shiftUp, h / 4 + shiftUp), downCentre(w * 3 / 4 - 1, h * 3 / 4 - 1);
  p.drawPixmap(upCentre - QPoint(upGlyph_.width() / 2, upGlyph_.height() / 2), upGlyph_);
  p.drawPixmap(downCentre - QPoint(downGlyph_.width() / 2, downGlyph_.height() / 2), downGlyph_);
}

// ---- TpImageButton ------------------------------------------------------------------------

TpImageButton::TpImageButton(QWidget* parent) : QWidget(parent) {
  resize(25, 25);
  setAttribute(Qt::WA_Hover);
}

void TpImageButton::FillMissingImages() {
  if (up_.isNull()) return;
  if (downImage_.isNull()) downImage_ = up_;
  if (over_.isNull()) over_ = up_;
  if (disabled_.isNull()) disabled_ = up_;
}

void TpImageButton::SetUpImage(const QPixmap& image) {
  up_ = image;
  FillMissingImages();
  update();
}
void TpImageButton::SetDownImage(const QPixmap& image) {
  downImage_ = image;
  update();
}
void TpImageButton::SetMouseOverImage(const QPixmap& image) {
  over_ = image;
  if (mouseOver_) update();
}
void TpImageButton::SetDisabledImage(const QPixmap& image) {
  disabled_ = image;
  update();
}

void TpImageButton::SetGlyph(const QPixmap& glyph) {
  glyph_ = glyph;
  numGlyphs_ = 1;
  glyphWidth_ = glyph.width();
  if (glyph.height() > 0 && glyph.width() % glyph.height() == 0) {
    numGlyphs_ = glyph.width() / glyph.height();
    glyphWidth_ = glyph.height();
  }
  update();
}

void TpImageButton::SetCaption(const QString& caption) {
  caption_ = caption;
  delete accessKey_;
  accessKey_ = nullptr;
  const QKeySequence key = QKeySequence::mnemonic(caption);
  if (!key.isEmpty()) {
    accessKey_ = new QShortcut(key, this);
    connect(accessKey_, &QShortcut::activated, this, [this] {
      if (enabled_ && isVisible()) ButtonClick();
    });
  }
  update();
}

QString TpImageButton::ShownCaption() const {
  QString shown;
  for (qsizetype i = 0; i < caption_.size(); ++i) {
    if (caption_[i] == '&' && i + 1 < caption_.size()) ++i;  // "&&" shows one "&"
    shown += caption_[i];
  }
  return shown;
}

namespace {

// Waits while the window goes on answering events.
void Pause(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

void TpImageButton::ButtonClick() {
  pressed_ = true;
  repaint();
  Pause(300);
  pressed_ = false;
  repaint();
  Pause(300);
  if (groupIndex_ != 0) SetDown(!down_ || !allowAllUp_);
  if (OnClick) OnClick();
}
void TpImageButton::SetLayout(TButtonLayout layout) {
  layout_ = layout;
  update();
}
void TpImageButton::SetSpacing(int spacing) {
  spacing_ = spacing;
  update();
}
void TpImageButton::SetTransparent(bool on) {
  transparent_ = on;
  setAttribute(Qt::WA_OpaquePaintEvent, !on);
  update();
}
void TpImageButton::SetTransparentColor(TColor color) {
  transparentColor_ = color;
  update();
}
void TpImageButton::SetButtonEnabled(bool on) {
  enabled_ = on;
  update();
}

void TpImageButton::SetGroupIndex(int index) {
  groupIndex_ = index;
  if (index == 0 && down_) {
    down_ = false;
    update();
  }
}

void TpImageButton::SetDown(bool down) {
  if (groupIndex_ == 0 || down == down_) return;
  if (!down && !allowAllUp_) return;  // one of the group always stays down
  down_ = down;
  if (down && parentWidget() != nullptr) {
    for (auto* other : parentWidget()->findChildren<TpImageButton*>(Qt::FindDirectChildrenOnly))
      if (other != this && other->groupIndex_ == groupIndex_ && other->down_) {
        other->down_ = false;
        other->update();
      }
  }
  update();
}

const QPixmap& TpImageButton::StateImage() const {
  const_cast<TpImageButton*>(this)->FillMissingImages();
  if (down_ || pressed_) return downImage_;
  if (!enabled_) return disabled_;
  if (mouseOver_) return over_;
  return up_;
}

QPixmap TpImageButton::GlyphFor() const {
  if (glyph_.isNull()) return {};
  // The second glyph is the disabled one, the third the pressed one; the first stands in.
  int index = 0;
  if (!enabled_ && numGlyphs_ >= 2) index = 1;
  else if ((down_ || pressed_) && numGlyphs_ >= 3) index = 2;
  return glyph_.copy(index * glyphWidth_, 0, glyphWidth_, glyph_.height());
}

QPoint TpImageButton::CaptionOrigin() const {
  const QFontMetrics fm(font());
  const int textWidth = fm.horizontalAdvance(ShownCaption()), textHeight = fm.height();
  const int gw = glyph_.isNull() ? 0 : glyphWidth_, gh = glyph_.height();
  const int shift = down_ || pressed_ ? 2 : 0;
  int x = width() / 2 - textWidth / 2, y = (height() - textHeight) / 2;
  switch (layout_) {
    case blGlyphLeft: x += gw / 2 + spacing_; break;
    case blGlyphRight: x -= gw / 2 + spacing_; break;
    case blGlyphTop: y += gh / 2 + spacing_; break;
    case blGlyphBottom: y -= gh / 2 + spacing_; break;
  }
  return {x + shift, y + shift};
}

QRect TpImageButton::GlyphRect() const {
  if (glyph_.isNull()) return {};
  const QFontMetrics fm(font());
  const QPoint text = CaptionOrigin();
  const int textWidth = fm.horizontalAdvance(ShownCaption()), textHeight = fm.height();
  const int gw = glyphWidth_, gh = glyph_.height();
  switch (layout_) {
    case blGlyphLeft: return {text.x() - spacing_ - gw, (height() - gh) / 2 + (text.y() - (height() - textHeight) / 2), gw, gh};
    case blGlyphRight: return {text.x() + textWidth + spacing_, (height() - gh) / 2 + (text.y() - (height() - textHeight) / 2), gw, gh};
    case blGlyphTop: return {(width() - gw) / 2 + (down_ || pressed_ ? 2 : 0), text.y() - spacing_ - gh, gw, gh};
    case blGlyphBottom: return {(width() - gw) / 2 + (down_ || pressed_ ? 2 : 0), text.y() + textHeight + spacing_, gw, gh};
  }
  return {};
}

void TpImageButton::paintEvent(QPaintEvent*) {
  QPixmap canvas(size());
  if (transparent_) canvas.fill(Qt::transparent);
  else canvas.fill(parentWidget() ? parentWidget()->palette().color(QPalette::Window) : palette().color(QPalette::Window));
  QPainter p(&canvas);
  const QPixmap& image = StateImage();
  if (!image.isNull()) {
    if (transparent_) DrawTransparent(p, {0, 0}, image, ToQColor(transparentColor_));
    else p.drawPixmap(0, 0, image);
  }
  if (!caption_.isEmpty()) {
    p.setFont(font());
    const QFontMetrics fm(font());
    const QRect place(CaptionOrigin(), QSize(fm.horizontalAdvance(ShownCaption()) + 2, fm.height()));
    const int flags = Qt::TextShowMnemonic | Qt::TextDontClip | Qt::AlignLeft | Qt::AlignTop;
    if (!enabled_) {
      // Embossed: a silver copy around it, then grey in its place.
      p.setPen(QColor(0xC0, 0xC0, 0xC0));
      p.drawText(place.translated(-1, -1), flags, caption_);
      p.drawText(place.translated(1, 1), flags, caption_);
      p.setPen(Qt::gray);
    } else {
      p.setPen(palette().color(QPalette::ButtonText));
    }
    p.drawText(place, flags, caption_);
  }
  if (const QPixmap glyph = GlyphFor(); !glyph.isNull()) {
    const QImage corner = glyph.toImage();
    DrawTransparent(p, GlyphRect().topLeft(), glyph, corner.pixelColor(0, glyph.height() - 1));
  }
  p.end();
  QPainter(this).drawPixmap(0, 0, canvas);
}

void TpImageButton::enterEvent(QEnterEvent* event) {
  mouseOver_ = true;
  update();
  QWidget::enterEvent(event);
}

void TpImageButton::leaveEvent(QEvent* event) {
  mouseOver_ = false;
  update();
  QWidget::leaveEvent(event);
}

void TpImageButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !enabled_) return;
  pressed_ = true;
  update();
}

void TpImageButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  update();
  if (rect().contains(event->position().toPoint()) && enabled_) {
    if (groupIndex_ != 0) SetDown(!down_ || !allowAllUp_);
    if (OnClick) OnClick();
  }
}

// ---- TArrow -----------------------------------------------------------------------------------

TArrow::TArrow(QWidget* parent) : QWidget(parent) { resize(65, 4); }

TArrowShape TArrow::Shape() const {
  return ArrowShape(direction_, width(), height(), lineWidth_, arrow1_, arrow2_, factor_);
}

void TArrow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const TArrowShape s = Shape();
  p.setPen(QPen(ToQColor(lineColor_), lineWidth_));
  p.drawLine(s.from.x, s.from.y, s.to.x, s.to.y);
  p.setPen(QPen(ToQColor(lineColor_), 1));
  p.setBrush(ToQColor(arrowColor_));
  auto head = [&](const std::array<TArrowPoint, 3>& h) {
    QPolygon polygon;
    for (const TArrowPoint& pt : h) polygon << QPoint(pt.x, pt.y);
    p.drawPolygon(polygon);
  };
  if (s.hasHead1) head(s.head1);
  if (s.hasHead2) head(s.head2);
}

// ---- TpIndicator ------------------------------------------------------------------------------

TpIndicator::TpIndicator(QWidget* parent) : QWidget(parent) {
  setFixedSize(71, 19);
  flash_.setInterval(300);
  connect(&flash_, &QTimer::timeout, this, [this] {
    flashRed_ = !flashRed_;
    update();
  });
  // The scale: a light face, the allowed band in green and a tick every few pixels.
  scaleImage_ = QPixmap(71, 19);
  scaleImage_.fill(QColor(0xF0, 0xF0, 0xF0));
  QPainter p(&scaleImage_);
  p.fillRect(TIndicatorScale::kBandStart, 3, TIndicatorScale::kBandPixels + 1, 5, QColor(0x60, 0xC0, 0x60));
  p.fillRect(3, 3, TIndicatorScale::kBandStart - 3, 5, QColor(0xE0, 0x90, 0x90));
  p.fillRect(TIndicatorScale::kBandStart + TIndicatorScale::kBandPixels + 1, 3, 71 - 3 - 54, 5, QColor(0xE0, 0x90, 0x90));
  p.setPen(Qt::darkGray);
  p.drawRect(0, 0, 70, 18);
  for (int x = 3; x <= 68; x += 5) p.drawLine(x, 8, x, 9);
}

void TpIndicator::DoOnChange() {
  if (OnChange) OnChange();
  update();
}

void TpIndicator::SetLowEdge(long double value) {
  scale_.SetLow(value);
  DoOnChange();
}

void TpIndicator::SetHighEdge(long double value) {
  scale_.SetHigh(value);
  DoOnChange();
}

void TpIndicator::SetPosition(long double value) {
  if (value == position_) return;
  position_ = value;
  DoOnChange();
}

void TpIndicator::SetShowArrow(bool on) {
  if (on == showArrow_) return;
  showArrow_ = on;
  DoOnChange();
}

int TpIndicator::PointerPixel() const {
  const int pixel = scale_.PointerPixel(position_);
  return std::clamp(pixel, 3, width() - 2);
}

void TpIndicator::DrawPointer(QPainter& p, const QColor& color) const {
  const int pos = PointerPixel();
  p.setPen(color);
  for (int i = 0; i < 6; ++i) p.drawLine(std::max(pos - i - 1, 1), 10 + i, std::min(pos + i, width() - 1), 10 + i);
}

void TpIndicator::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(0, 0, scaleImage_);
  if (!showArrow_) {
    flash_.stop();
    return;
  }
  if (scale_.InBand(position_)) {
    flash_.stop();
    flashRed_ = true;
    DrawPointer(p, Qt::black);
    return;
  }
  // Outside the band the pointer blinks red and white.
  if (!flash_.isActive()) flash_.start();
  DrawPointer(p, flashRed_ ? QColor(Qt::red) : QColor(Qt::white));
}

}  // namespace kelm
