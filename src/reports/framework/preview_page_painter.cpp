#include "reports/framework/preview_page_painter.h"

#include <QColor>
#include <QPainter>
#include <QPen>

#include "reports/devices/page_painter.h"

namespace kelm::reports {

void PaintReportPage(QPainter& painter, const ReportPage& page, double zoom, const std::vector<ReportRect>& marked) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  const double sx = zoom * painter.device()->logicalDpiX() / 25400.0;
  const double sy = zoom * painter.device()->logicalDpiY() / 25400.0;
  auto box = [&](const ReportRect& r) { return QRectF(r.left * sx, r.top * sy, r.width * sx, r.height * sy); };
  painter.fillRect(box({0, 0, page.width, page.height}), Qt::white);
  PagePaintOptions options;
  options.zoom = zoom;
  options.fitRunsToWidth = true;
  options.minimumPenWidth = 1.0;
  options.copyMarkAsLaidOut = true;
  PagePainter(options).Paint(painter, page);
  for (const ReportRect& r : marked) {
    painter.fillRect(box(r), QColor(255, 200, 0, 110));
    painter.setPen(QPen(QColor(230, 120, 0), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box(r));
  }
  painter.restore();
}

}  // namespace kelm::reports
