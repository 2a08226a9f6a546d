#include "ui/year_display.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

#include "foundation/civil_calendar.h"
#include "foundation/date_names.h"
#include "foundation/system_clock.h"
#include "ui/qt_text.h"

namespace kelm {
namespace {

constexpr TColor kWhite = 0xFFFFFF, kGray = 0x808080, kSilver = 0xC0C0C0, kAqua = 0xFFFF00;

}  // namespace

TYearDisp::TYearDisp(QWidget* parent) : QWidget(parent) {
  resize(615, 300);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is painted: no erasing first
  colors_[DayColor] = kWhite;
  colors_[GridLineColor] = kGray;
  colors_[HeadingColor] = kGray;
  colors_[HintColor] = kAqua;
  colors_[MonthColor] = kSilver;
  colors_[NoDayColor] = kWhite;
  colors_[WeekendColor] = kSilver;
  colors_[WeekendHeadingColor] = kGray;
  year_ = civil::CivilFromSerial(static_cast<int32_t>(SystemDate())).year;
  hintTimer_.setSingleShot(true);
  connect(&hintTimer_, &QTimer::timeout, this, &TYearDisp::HintDestroyNow);
  BuildTexts();
  BuildHeadings();
  ClearDayData();
}

void TYearDisp::SetYear(int year) {
  if (year == year_ || year < civil::kFirstYear || year > civil::kLastYear) return;
  year_ = year;
  BuildTexts();
  ClearDayData();
  update();
}

void TYearDisp::SetStartDayOfWeek(TypDOW day) {
  if (day == startDayOfWeek_ || day == ypNone) return;
  startDayOfWeek_ = day;
  BuildTexts();
  BuildHeadings();
  update();
}

void TYearDisp::SetDayOfWeekOFF(TypDOW day) {
  if (day == dayOff_) return;
  dayOff_ = day;
  update();
}

void TYearDisp::SetDayOfWeekOFF2(TypDOW day) {
  if (day == dayOff2_) return;
  dayOff2_ = day;
  update();
}

void TYearDisp::SetUseFreeSpace(bool on) {
  if (on == useFreeSpace_) return;
  useFreeSpace_ = on;
  update();
}

void TYearDisp::SetNoDayPriority(bool on) {
  if (on == noDayPriority_) return;
  noDayPriority_ = on;
  update();
}

void TYearDisp::SetColor(ColorRole role, TColor color) {
  if (colors_[role] == color) return;
  colors_[role] = color;
  update();
}

void TYearDisp::SetColorAtDate(TColor color, bool updateControl, TpDate date) {
  const auto c = civil::CivilFromSerial(static_cast<int32_t>(date));
  if (c.year != year_) return;  // a day of another year is not on the display
  TCellData& data = cellData_[c.month][c.day];
  data.CellColor = color;
  data.Custom = true;
  if (updateControl) update();
}

void TYearDisp::Reset() {
  for (auto& month : cellData_)
    for (TCellData& day : month) day.Custom = false;
  update();
}

void TYearDisp::BuildTexts() {
  for (int m = 1; m <= 12; ++m)
    for (int c = 1; c <= 37; ++c) texts_[m][c].clear();
  texts_[0][0] = QString::number(year_);
  for (int m = 1; m <= 12; ++m) {
    firstColumn_[m] = YearDispFirstColumn(year_, m, startDayOfWeek_);
    for (int d = 1; d <= civil::DaysInMonth(year_, m); ++d) texts_[m][firstColumn_[m] + d - 1] = QString::number(d);
  }
}

void TYearDisp::BuildHeadings() {
  for (int c = 1; c <= 37; ++c) {
    const auto day = static_cast<TDayOfWeek>(YearDispWeekdayOfColumn(c, startDayOfWeek_));
    texts_[0][c] = ToQString(DayOfWeek2chr(day).substr(0, 1));
  }
  for (int m = 1; m <= 12; ++m) texts_[m][0] = ToQString(MonthNamesEnglish[static_cast<std::size_t>(m - 1)]);
}

void TYearDisp::ClearDayData() {
  const TColor font = FromQColor(palette().color(QPalette::WindowText));
  for (int m = 1; m <= 12; ++m)
    for (int d = 1; d <= 31; ++d) cellData_[m][d] = TCellData{{}, 0, font, false, false};
}

int TYearDisp::DayAt(int col, int row) const {
  if (row < 1 || row > 12 || col < 1) return 0;
  const int day = col - firstColumn_[row] + 1;
  return day >= 1 && day <= civil::DaysInMonth(year_, row) ? day : 0;
}

TYearDispColorRules TYearDisp::Rules() const {
  return {startDayOfWeek_, dayOff_, dayOff2_, noDayPriority_};
}

QColor TYearDisp::CellBackground(int col, int row) const {
  const int day = DayAt(col, row);
  switch (Rules().ColorOf(col, row, day != 0, day != 0 && cellData_[row][day].Custom)) {
    case TYearCellColor::Month: return ToQColor(colors_[MonthColor]);
    case TYearCellColor::Custom: return ToQColor(cellData_[row][day].CellColor);
    case TYearCellColor::Heading: return ToQColor(colors_[HeadingColor]);
    case TYearCellColor::WeekendHeading: return ToQColor(colors_[WeekendHeadingColor]);
    case TYearCellColor::Day: return ToQColor(colors_[DayColor]);
    case TYearCellColor::NoDay: return ToQColor(colors_[NoDayColor]);
    case TYearCellColor::Weekend: return ToQColor(colors_[WeekendColor]);
  }
  return {};
}

void TYearDisp::paintEvent(QPaintEvent*) {
  if (drawOffScreen_) {
    if (offScreen_.size() != size()) offScreen_ = QPixmap(size());
    QPainter off(&offScreen_);
    Paint(off);
    QPainter(this).drawPixmap(0, 0, offScreen_);
    return;
  }
  QPainter painter(this);
  Paint(painter);
}

void TYearDisp::Paint(QPainter& painter) {
  painter.fillRect(rect(), palette().color(QPalette::Window));
  const TYearDispLayout l = Layout();
  auto rectOf = [&](int c, int r) {
    const auto x = l.CellRect(c, r);
    return QRect(x.x, x.y, x.width, x.height);
  };
  // Runs of equal fill down a column are filled at once.
  for (int c = 0; c <= 37; ++c) {
    int start = 0;
    for (int r = 1; r <= 13; ++r) {
      if (r <= 12 && CellBackground(c, r) == CellBackground(c, start)) continue;
      painter.fillRect(rectOf(c, start).united(rectOf(c, r - 1)), CellBackground(c, start));
      start = r;
    }
  }
  const QColor windowText = palette().color(QPalette::WindowText);
  // Two digits fit in a day column whatever the display's size.
  QFont small = font();
  small.setPixelSize(std::max(6, std::min(l.unitHeight * 6 / 10, l.unitWidth * 2 / 3)));
  painter.setFont(small);
  for (int r = 0; r <= 12; ++r) {
    for (int c = 0; c <= 37; ++c) {
      const QRect cell = rectOf(c, r);
      if (c == 0 || r == 0) {
        QStyleOptionFrame frame;
        frame.rect = cell;
        frame.lineWidth = 1;
        frame.state = QStyle::State_Raised;
        frame.palette = palette();
        style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
      }
      QString text = texts_[r][c];
      QColor background = CellBackground(c, r);
      const int day = DayAt(c, r);
      QColor foreground = day != 0 ? ToQColor(cellData_[r][day].CellFontColor) : windowText;
      if (OnDrawBackgroundCell) {
        OnDrawBackgroundCell(c, r, text, background, foreground);
        if (background != CellBackground(c, r)) painter.fillRect(cell, background);
      }
      if (text.isEmpty()) continue;
      painter.setPen(foreground);
      painter.drawText(cell, Qt::AlignCenter | Qt::TextDontClip, text);
    }
  }
  painter.setPen(ToQColor(colors_[GridLineColor]));
  const int right = l.monthColumnWidth + 37 * l.unitWidth, bottom = l.headingHeight + 12 * l.unitHeight;
  for (int c = 0; c <= 37; ++c) {
    const int x = l.monthColumnWidth + c * l.unitWidth - 1;
    painter.drawLine(x, l.headingHeight, x, bottom);
  }
  for (int r = 0; r <= 12; ++r) {
    const int y = l.headingHeight + r * l.unitHeight - 1;
    painter.drawLine(l.monthColumnWidth, y, right, y);
  }
}

bool TYearDisp::HintShowing() const { return hint_ && hint_->isVisible(); }

void TYearDisp::HintDestroyNow() {
  hintTimer_.stop();
  if (hint_) hint_->deleteLater();
  hint_ = nullptr;
}

void TYearDisp::mouseMoveEvent(QMouseEvent* event) {
  const TYearDispLayout l = Layout();
  const QPoint p = event->position().toPoint();
  const QPoint cell(l.ColumnAt(p.x()), l.RowAt(p.y()));
  if (const int day = DayAt(cell.x(), cell.y()); day != 0) currentDate_ = {day, cell.y()};
  if (cell == hintCell_) return;
  hintCell_ = cell;
  HintDestroyNow();  // another cell ends the hint shown
  const int day = DayAt(cell.x(), cell.y());
  if (day == 0 || cellData_[cell.y()][day].CellHint.isEmpty()) return;
  auto* hint = new QLabel(cellData_[cell.y()][day].CellHint.split('\r').join('\n'), this, Qt::ToolTip);
  hint->setObjectName("YearDispHint");
  hint->setAutoFillBackground(true);
  QPalette pal = hint->palette();
  pal.setColor(QPalette::Window, ToQColor(colors_[HintColor]));
  hint->setPalette(pal);
  hint->adjustSize();
  hint->resize(hint->width() + 5, hint->height() + 5);
  hint->move(event->globalPosition().toPoint() + QPoint(0, fontMetrics().height()));
  hint->show();
  hint_ = hint;
  hintTimer_.start(hintDelay_ == 0 ? 2000 : hintDelay_);
}

void TYearDisp::leaveEvent(QEvent* event) {
  hintCell_ = {-1, -1};
  HintDestroyNow();
  QWidget::leaveEvent(event);
}

}  // namespace kelm
