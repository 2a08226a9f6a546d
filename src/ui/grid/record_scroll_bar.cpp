#include "ui/grid/record_scroll_bar.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace kelm {

TpRecordScrollBar::TpRecordScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {}

void TpRecordScrollBar::paintEvent(QPaintEvent* event) {
  if (underMouse() || isSliderDown() || QGuiApplication::mouseButtons() != Qt::NoButton) {
    kept_.Forget();
    QScrollBar::paintEvent(event);
    return;
  }
  QStyleOptionSlider option;
  initStyleOption(&option);
  option.subControls = QStyle::SC_All;
  option.activeSubControls = QStyle::SC_None;
  // The style draws from the places of the bar's parts, not from the value
  // itself; some styles quieten the arrow of an end already reached.
  const QRect thumb = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
  const KeptStyleDrawing::Look look{thumb.x(),
                                    thumb.y(),
                                    thumb.width(),
                                    thumb.height(),
                                    static_cast<long long>(option.state),
                                    option.orientation,
                                    option.upsideDown,
                                    option.sliderValue == option.minimum,
                                    option.sliderValue == option.maximum,
                                    option.minimum == option.maximum};
  kept_.Update(*this, look,
               [&](QPainter& p) { style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &p, this); });
  QPainter painter(this);
  kept_.Copy(painter, event->region());
}

}  // namespace kelm
