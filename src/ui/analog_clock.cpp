#include "ui/analog_clock.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include "foundation/system_clock.h"
#include "ui/clock_face.h"

namespace kelm {
namespace {

QPoint Q(TFacePoint p) { return {p.x, p.y}; }

}  // namespace

TpClock::TpClock(QWidget* parent) : QWidget(parent), time_(DateTime2Time(SystemDateTime())) {
  resize(30, 30);
  setAttribute(Qt::WA_OpaquePaintEvent);
  style_.SetBackgroundColor(FromQColor(palette().color(QPalette::Button)));
  style_.onchange = [this] { update(); };
}

void TpClock::SetTime(TpTime time) {
  if (time == time_) return;
  time_ = time;
  update();
}

TpTime TpClock::LastTime() const { return TimeFromPoint(lastXY_.x(), lastXY_.y(), width(), height()); }
int TpClock::LastMinuteSeg() const { return MinuteSegFromPoint(lastXY_.x(), lastXY_.y(), width(), height()); }
bool TpClock::LastWithinHourHand() const {
  return WithinHourHandFromPoint(lastXY_.x(), lastXY_.y(), width(), height(), innerWidth_);
}

QPixmap TpClock::RenderTime() {
  const TFaceGeometry g = TFaceGeometry::Of(width(), height());
  QPixmap face(std::max(g.side, 1), std::max(g.side, 1));
  const QColor back = ToQColor(style_.BackgroundColor()), lines = ToQColor(style_.LineColor());
  face.fill(back);
  QPainter p(&face);
  p.setRenderHint(QPainter::Antialiasing, false);
  innerWidth_ = g.side;
  const TFacePoint centre{g.side / 2, g.side / 2};
  p.setPen(ToQColor(style_.MajorColor()));
  p.setBrush(ToQColor(style_.MajorColor()));
  for (int i = 0; i < 12; ++i) p.drawEllipse(Q(PosAtFrac(i, 12, innerWidth_ - 3, centre)), 2, 2);
  if (style_.ShowMinor()) {
    p.setPen(lines);
    for (int j = 0; j < 60; ++j)
      if (j % 5 != 0)
        p.drawLine(Q(PosAtFrac(j, 60, innerWidth_, centre)), Q(PosAtFrac(j, 60, innerWidth_ - 4, centre)));
  }
  innerWidth_ -= 5;
  const TpTimeRec t = Time2TimeRec(time_);
  p.setPen(lines);
  p.setBrush(ToQColor(style_.HandsColor()));
  auto hand = [&](int n, int d, int length) {
    const auto points = HandPolygon(centre, n, d, innerWidth_, length);
    QPolygon polygon;
    for (const TFacePoint& pt : points) polygon << Q(pt);
    p.drawPolygon(polygon);
  };
  hand(HourHandPosition(time_), 720, innerWidth_ * 2 / 3);
  hand(t.Minutes, 60, innerWidth_);
  if (style_.ShowSeconds()) p.drawLine(Q(centre), Q(PosAtFrac(t.Seconds, 60, innerWidth_, centre)));
  p.setBrush(lines);
  p.drawEllipse(Q(centre), 2, 2);
  p.end();

  QPixmap whole(size());
  whole.fill(back);  // the bands beside a face that is not square
  QPainter(&whole).drawPixmap(g.left, g.top, face);
  return whole;
}

void TpClock::paintEvent(QPaintEvent*) { QPainter(this).drawPixmap(0, 0, RenderTime()); }

void TpClock::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) lastXY_ = event->position().toPoint();
  QWidget::mousePressEvent(event);
}

void TpClock::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick) OnClick();
  QWidget::mouseReleaseEvent(event);
}

}  // namespace kelm
