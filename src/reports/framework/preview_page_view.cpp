#include "reports/framework/preview_page_view.h"

#include <QPainter>
#include <QPaintEvent>
#include <cmath>

#include "reports/framework/preview_page_painter.h"

namespace kelm::reports {

PreviewPageView::PreviewPageView(QWidget* parent) : QWidget(parent) {
  setObjectName("PageViewer");
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(128, 128, 128));
  setPalette(palette);
}

double PreviewPageView::PixelsPerMicrometre() const { return zoom_ / 100.0 * logicalDpiX() / 25400.0; }

QPoint PreviewPageView::ViewerPoint(ReportPoint at) const {
  const double s = PixelsPerMicrometre();
  return {kMargin + static_cast<int>(std::lround(at.x * s)), kMargin + static_cast<int>(std::lround(at.y * s))};
}

void PreviewPageView::ShowPage(const ReportPage* page, int zoom, std::vector<ReportRect> marked) {
  page_ = page;
  zoom_ = zoom;
  marked_ = std::move(marked);
  if (page_) {
    const double s = PixelsPerMicrometre();
    resize(static_cast<int>(std::ceil(page_->width * s)) + 2 * kMargin,
           static_cast<int>(std::ceil(page_->height * s)) + 2 * kMargin);
  }
  update();
}

void PreviewPageView::paintEvent(QPaintEvent* event) {
  if (!page_) return;
  QPainter painter(this);
  painter.setClipRect(event->rect());
  const double s = PixelsPerMicrometre();
  const QRectF sheet(kMargin, kMargin, page_->width * s, page_->height * s);
  painter.fillRect(sheet.translated(3, 3), QColor(60, 60, 60));
  painter.translate(kMargin, kMargin);
  painter.setClipRect(QRectF(0, 0, sheet.width(), sheet.height()).intersected(event->rect().translated(-kMargin, -kMargin)));
  PaintReportPage(painter, *page_, zoom_ / 100.0, marked_);
}

}  // namespace kelm::reports
