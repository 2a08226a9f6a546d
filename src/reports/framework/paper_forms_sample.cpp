#include "reports/framework/paper_forms_sample.h"

#include <QPainter>

namespace kelm {

int SampleMarginBandHeight(int millimetres) { return millimetres <= 0 ? 0 : millimetres / 2 + 3; }

TPaperFormSample::TPaperFormSample(QWidget* parent) : QWidget(parent) {
  setObjectName("PaperSample");
  setMinimumSize(sizeHint());
}

void TPaperFormSample::SetBands(const Bands& bands) {
  bands_ = bands;
  Fit();
  update();
}

void TPaperFormSample::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Fit();
}

void TPaperFormSample::Fit() {
  drawnTop_ = bands_.topMargin;
  drawnBottom_ = bands_.bottomMargin;
  // Both margins give way, a pixel at a time, until the data area fits.
  const auto userArea = [this] { return height() - drawnTop_ - drawnBottom_; };
  while (userArea() < designedDataHeight_ && (drawnTop_ > 0 || drawnBottom_ > 0)) {
    if (drawnTop_ > 0) --drawnTop_;
    if (drawnBottom_ > 0) --drawnBottom_;
  }
}

void TPaperFormSample::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect page = rect().adjusted(0, 0, -1, -1);
  painter.fillRect(page, Qt::white);
  painter.setPen(Qt::gray);
  painter.drawRect(page);
  const QColor marginColor(0xE0, 0xE0, 0xE0);
  painter.fillRect(QRect(1, 1, width() - 2, drawnTop_), marginColor);
  painter.fillRect(QRect(1, height() - 1 - drawnBottom_, width() - 2, drawnBottom_), marginColor);
  int top = 1 + drawnTop_;
  const int bottom = height() - 1 - drawnBottom_;
  if (bands_.headerVisible) {
    painter.fillRect(QRect(1, top, width() - 2, kHeaderHeight), bands_.headerColor);
    top += kHeaderHeight;
  }
  int dataBottom = bottom - (bands_.footerVisible ? kFooterHeight : 0);
  if (bands_.shrinkVertically) dataBottom = std::min(dataBottom, top + designedDataHeight_);
  painter.setPen(QColor(0xB0, 0xB0, 0xB0));
  for (int y = top + 6; y < dataBottom; y += 8) painter.drawLine(8, y, width() - 9, y);
  if (bands_.footerVisible) painter.fillRect(QRect(1, bottom - kFooterHeight, width() - 2, kFooterHeight), bands_.footerColor);
}

}  // namespace kelm
