#include "ui/grid/kept_style_drawing.h"

#include <QPainter>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace kelm {

bool KeptStyleDrawing::Update(const QWidget& widget, const Look& look, const std::function<void(QPainter&)>& draw) {
  Look full = look;
  const qreal ratio = widget.devicePixelRatioF();
  full.insert(full.end(), {widget.width(), widget.height(), static_cast<long long>(widget.palette().cacheKey()),
                           static_cast<long long>(widget.layoutDirection()),
                           static_cast<long long>(reinterpret_cast<quintptr>(widget.style())),
                           static_cast<long long>(ratio * 1000)});
  if (!image_.isNull() && full == look_) return false;
  {
    image_ = QImage((QSizeF(widget.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(ratio);
    image_.fill(Qt::transparent);
    QPainter p(&image_);
    // As a painter opened on the widget starts.
    p.setPen(QPen(widget.palette().brush(widget.foregroundRole()), 1));
    p.setBackground(widget.palette().brush(widget.backgroundRole()));
    p.setFont(widget.font());
    p.setLayoutDirection(widget.layoutDirection());
    draw(p);
    look_ = std::move(full);
    rect_ = widget.rect();
  }
  return true;
}

bool KeptStyleDrawing::Untouched(const QRect& area) const {
  const qreal ratio = image_.devicePixelRatio();
  const QRect pixels = QRect((QPointF(area.topLeft()) * ratio).toPoint(), (QSizeF(area.size()) * ratio).toSize()) &
                       image_.rect();
  for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    for (int x = pixels.left(); x <= pixels.right(); ++x)
      if (qAlpha(line[x]) != 0) return false;
  }
  return true;
}

bool KeptStyleDrawing::Opaque() const {
  for (int y = 0; y < image_.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    for (int x = 0; x < image_.width(); ++x)
      if (qAlpha(line[x]) != 255) return false;
  }
  return true;
}

void KeptStyleDrawing::Copy(QPainter& painter, const QRegion& region) const {
  // In bands: the paint engine hands a copy of more pixel rows than this to
  // its helper threads, whose waking costs more than the copy.
  constexpr int kBand = 64;
  const qreal ratio = image_.devicePixelRatio();
  for (const QRect& area : region) {
    const QRect part = area & rect_;
    for (int top = part.top(); top <= part.bottom(); top += kBand) {
      const QRect band(part.left(), top, part.width(), std::min(kBand, part.bottom() + 1 - top));
      painter.drawImage(QRectF(band), image_, QRectF(QPointF(band.topLeft()) * ratio, QSizeF(band.size()) * ratio));
    }
  }
}

}  // namespace kelm
