#include "ui/month_calendar.h"

#include <QHeaderView>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "foundation/civil_calendar.h"
#include "foundation/system_clock.h"
#include "ui/control_services.h"

namespace kelm {
namespace {

TCalendarDate FromSerial(TpDate date) {
  const auto c = civil::CivilFromSerial(static_cast<int32_t>(date));
  return {c.year, c.month, c.day};
}

// The platform's short day names in the interface language.
QLocale CalendarLocale() {
  switch (EffectiveLanguage()) {
    case InterfaceLanguageFrench: return QLocale(QLocale::French, QLocale::Lebanon);
    case InterfaceLanguageArabic: return QLocale(QLocale::Arabic, QLocale::Lebanon);
    default: return QLocale(QLocale::English, QLocale::UnitedStates);
  }
}

// Every cell centred, the window's hook given the last word on text and colours.
class CalendarCellDelegate : public QStyledItemDelegate {
 public:
  explicit CalendarCellDelegate(TpCalendar* calendar) : QStyledItemDelegate(calendar), calendar_(calendar) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int col = index.column(), row = index.row();
    QString text = calendar_->GetCellText(col, row);
    const bool current = row > 0 && calendar_->currentIndex() == index;
    const QPalette& pal = option.palette;
    QColor background = row == 0 ? pal.color(QPalette::Button) : current ? pal.color(QPalette::Highlight)
                                                                        : pal.color(QPalette::Base);
    QColor foreground = current ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text);
    if (calendar_->OnBeforeDrawCell) calendar_->OnBeforeDrawCell(col, row, text, background, foreground);
    painter->fillRect(option.rect, background);
    painter->setPen(foreground);
    painter->drawText(option.rect, Qt::AlignCenter, text);
  }

 private:
  TpCalendar* calendar_;
};

}  // namespace

TpCalendar::TpCalendar(QWidget* parent) : QTableWidget(6 + 1, 7, parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setItemDelegate(new CalendarCellDelegate(this));
  resize(320, 120);
  date_ = FromSerial(SystemDate());
  UpdateCalendar();
}

TpDate TpCalendar::CalendarDate() const { return civil::SerialFromCivil(date_.year, date_.month, date_.day); }

void TpCalendar::SetCalendarDate(TpDate date) {
  date_ = FromSerial(date);
  UpdateCalendar();
  if (OnChange) OnChange();
}

void TpCalendar::SetDate(const TCalendarDate& date) {
  SetCalendarDate(civil::SerialFromCivil(date.year, date.month, date.day));
}

int TpCalendar::DaysThisMonth() const { return civil::DaysInMonth(date_.year, date_.month); }

void TpCalendar::SetStartOfWeek(int day) {
  if (day < 0 || day > 6 || day == startOfWeek_) return;
  startOfWeek_ = day;
  UpdateCalendar();
}

void TpCalendar::SetUseCurrentDate(bool on) {
  if (on == useCurrentDate_) return;
  useCurrentDate_ = on;
  if (on) {
    date_ = FromSerial(SystemDate());
    UpdateCalendar();
  }
}

void TpCalendar::SetDateElement(TDateElement element, int value) {
  const auto date = kelm::SetDateElement(date_, element, value);
  if (!date) return;
  date_ = *date;
  useCurrentDate_ = false;
  UpdateCalendar();
  if (OnChange) OnChange();
}

void TpCalendar::UpdateCalendar() {
  updating_ = true;
  monthOffset_ = MonthSheetOffset(date_.year, date_.month, startOfWeek_);
  const TSheetCell cell = MonthSheetCellOfDay(date_.day, monthOffset_);
  setCurrentCell(cell.row, cell.col);
  updating_ = false;
  viewport()->update();
}

QString TpCalendar::GetCellText(int col, int row) const {
  if (row == 0) return CalendarLocale().dayName((startOfWeek_ + col + 6) % 7 + 1, QLocale::ShortFormat);
  const int day = MonthSheetDayAt(col, row, monthOffset_, DaysThisMonth());
  return day == 0 ? QString() : QString::number(day);
}

bool TpCalendar::Selectable(int col, int row) const {
  if (readOnly_ && !updating_) return false;
  return row > 0 && MonthSheetDayAt(col, row, monthOffset_, DaysThisMonth()) != 0;
}

void TpCalendar::resizeEvent(QResizeEvent* event) {
  QTableWidget::resizeEvent(event);
  const int line = showGrid() ? 1 : 0;
  const int w = std::max((viewport()->width() - 6 * line) / 7, 1);
  const int h = std::max((viewport()->height() - 6 * line) / 7, 1);
  for (int c = 0; c < 7; ++c) setColumnWidth(c, w);
  for (int r = 0; r < 7; ++r) setRowHeight(r, h);
}

void TpCalendar::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (event->button() != Qt::LeftButton || !index.isValid() || !Selectable(index.column(), index.row())) return;
  SetDay(MonthSheetDayAt(index.column(), index.row(), monthOffset_, DaysThisMonth()));
}

// The keys move only onto days.
QModelIndex TpCalendar::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex target = QTableWidget::moveCursor(action, modifiers);
  if (!target.isValid() || !Selectable(target.column(), target.row())) return currentIndex();
  return target;
}

void TpCalendar::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableWidget::currentChanged(current, previous);
  if (updating_ || !current.isValid()) return;
  SetDay(MonthSheetDayAt(current.column(), current.row(), monthOffset_, DaysThisMonth()));
}

}  // namespace kelm
