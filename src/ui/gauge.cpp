#include "ui/gauge.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kelm {
namespace {

// num / den rounded to nearest, ties to even, without overflow for any 64-bit figures.
__extension__ using Wide = __int128;

int64_t RoundDiv(Wide num, Wide den) {
  if (den < 0) num = -num, den = -den;
  Wide q = num / den, r = num % den;
  if (r < 0) r += den, --q;
  if (2 * r > den || (2 * r == den && (q & 1))) ++q;
  return static_cast<int64_t>(q);
}

void DrawBevel(QPainter& p, QRect r, TBevelType type, int width) {
  const QColor dark(128, 128, 128), light(255, 255, 255);
  const QColor topLeft = type == gbLowered ? dark : light;
  const QColor bottomRight = type == gbLowered ? light : dark;
  for (int i = 0; i < width; ++i) {
    p.setPen(topLeft);
    p.drawLine(r.left(), r.top(), r.right(), r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom());
    p.setPen(bottomRight);
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    r.adjust(1, 1, -1, -1);
  }
}

}  // namespace

TpGauge::TpGauge(QWidget* parent) : QWidget(parent) {
  resize(150, 16);
  QFont f = font();
  f.setPointSize(8);
  setFont(f);
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, Qt::white);
  setPalette(pal);
  if (!SupportsColors16bits()) FColorStart = FColorEnd = SolidColor(FColorEnd);
  CalculateDeltaColor();
}

void TpGauge::CalculateDeltaColor() {
  Color2RGB(FColorStart, FRed, FGrn, FBlu);
  int r, g, b;
  Color2RGB(FColorEnd, r, g, b);
  DRed = r - FRed, DGrn = g - FGrn, DBlu = b - FBlu;
}

void TpGauge::SetMaxPosition(int64_t value) {
  FMaxPosition = value;
  ResetPosition();
}

TDrawData TpGauge::MustDrawWhat() const {
  TDrawData d;
  d.HasData = true;
  if (FMaxPosition <= 0) return d;
  const int length = FDirection == gdVertical ? height() : width();
  d.Pixels = static_cast<int>(RoundDiv(Wide(FPosition) * length, FMaxPosition));
  int64_t percent = std::clamp<int64_t>(RoundDiv(Wide(FPosition) * 100, FMaxPosition), 0, 100);
  if (FPosition > 0 && percent == 0) percent = 1;
  if (FPosition < FMaxPosition && percent == 100) percent = 99;
  d.Percent = static_cast<int>(percent);
  return d;
}

void TpGauge::SetPosition(int64_t value) {
  if (value == FPosition || value < 0) return;
  FPosition = std::min(value, FMaxPosition);
  const TDrawData now = MustDrawWhat();
  const bool visibleChange =
      !FLastDraw.HasData || now.Pixels != FLastDraw.Pixels || (FShowPercent && now.Percent != FLastDraw.Percent);
  if (!visibleChange) return;
  if (isVisible()) {
    repaint();  // at once: the loop calling us does not return to the event loop
  } else {
    FLastDraw = now;  // nothing on screen to refresh, but the display is current
  }
  if (OnDisplayRefresh) OnDisplayRefresh();
}

void TpGauge::SetStartEndColors(TColor start, TColor end) {
  if (start == FColorStart && end == FColorEnd) return;
  FColorStart = start, FColorEnd = end;
  CalculateDeltaColor();
  update();
}

void TpGauge::SetColorBack(TColor color) {
  if (color == FColorBack) return;
  FColorBack = color;
  update();
}

void TpGauge::SetShowPercent(bool show) {
  if (show == FShowPercent) return;
  FShowPercent = show;
  update();
}

void TpGauge::SetDirection(TDirection direction) {
  if (direction == FDirection) return;
  FDirection = direction;
  update();
}

void TpGauge::SetBevelType(TBevelType type) {
  if (type == FBevelType) return;
  FBevelType = type;
  update();
}

void TpGauge::SetBevelWidth(int widthAsked) {
  if (widthAsked == FBevelWidth) return;
  if (widthAsked >= 1 && widthAsked <= 10 && height() - 4 >= 2 * widthAsked && width() - 4 >= 2 * widthAsked)
    FBevelWidth = widthAsked;
  update();
}

void TpGauge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (FBevelType != gbNone) DrawBevel(painter, rect(), FBevelType, FBevelWidth);
  const int inset = FBevelType == gbNone ? 1 : FBevelWidth;
  const QRect inner = rect().adjusted(inset, inset, -inset, -inset);
  FLastDraw = MustDrawWhat();
  const int pixels = FLastDraw.Pixels;
  if (inner.isEmpty()) return;

  // Composed off screen in the inner rectangle's coordinates.
  QImage image(inner.right() + 1, inner.bottom() + 1, QImage::Format_RGB32);
  image.fill(ToQColor(FColorBack));
  QPainter ip(&image);
  const int h = image.height();
  for (int i = 0; i <= pixels && pixels > 0; ++i) {
    const int t = static_cast<int>(RoundDiv(255LL * i, pixels));
    const QColor c(FRed + static_cast<int>(RoundDiv(int64_t{t} * DRed, 255)),
                   FGrn + static_cast<int>(RoundDiv(int64_t{t} * DGrn, 255)),
                   FBlu + static_cast<int>(RoundDiv(int64_t{t} * DBlu, 255)));
    ip.setPen(c);
    if (FDirection == gdHorizontal)
      ip.drawLine(i, inner.top(), i, inner.bottom());
    else
      ip.drawLine(inner.left(), h - i, inner.right(), h - i);
  }
  // The empty part.
  if (FDirection == gdHorizontal)
    ip.fillRect(QRect(QPoint(std::max(pixels, 0), 0), QPoint(image.width() - 1, h - 1)), ToQColor(FColorBack));
  else
    ip.fillRect(QRect(QPoint(0, inner.top()), QPoint(image.width() - 1, h - pixels - 1)), ToQColor(FColorBack));

  if (FShowPercent) {
    const QString text = QString("%1%").arg(FLastDraw.Percent);
    const QFontMetrics fm(font());
    if (FDirection == gdHorizontal) {
      // White text xor-ed onto the bar shows in the inverse of what lies under it.
      QImage mask(image.size(), QImage::Format_RGB32);
      mask.fill(Qt::black);
      QPainter mp(&mask);
      mp.setFont(font());
      mp.setPen(Qt::white);
      mp.setClipRect(inner);
      const int x = (inner.width() + 1 - fm.horizontalAdvance(text)) / 2;
      const int y = (inner.height() + 1 - fm.height()) / 2;
      mp.drawText(QRect(inner.left() + x, inner.top() + y, fm.horizontalAdvance(text), fm.height()),
                  Qt::AlignLeft | Qt::AlignTop, text);
      mp.end();
      ip.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      ip.drawImage(0, 0, mask);
      ip.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else {
      ip.setFont(font());
      ip.setPen(palette().color(QPalette::WindowText));
      if (fm.horizontalAdvance(text) > width() - 2 * FBevelWidth - 6) {
        // Written downwards, the top of the letters facing right.
        ip.translate(std::lround((width() + fm.height() - 3) / 2.0),
                     std::lround((height() - fm.horizontalAdvance(text) + 3) / 2.0));
        ip.rotate(90);
        ip.drawText(QRect(0, 0, fm.horizontalAdvance(text), fm.height()), Qt::AlignLeft | Qt::AlignTop, text);
      } else {
        ip.drawText(inner, Qt::AlignCenter, text);
      }
    }
  }
  ip.end();
  painter.drawImage(inner.topLeft(), image, inner);
}

}  // namespace kelm
