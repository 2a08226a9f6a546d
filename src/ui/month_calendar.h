#pragma once
// A month sheet: a row of weekday names over six week rows, the selected day
// as the current cell. It follows today until the user or the program sets
// a date element; a click on a day selects it.
#include <QTableWidget>
#include <functional>

#include "foundation/date_value.h"
#include "ui/calendar_rules.h"

namespace kelm {

class TpCalendar : public QTableWidget {
  Q_OBJECT
 public:
  explicit TpCalendar(QWidget* parent = nullptr);

  // Shows the date (its day part) and fires OnChange.
  void SetCalendarDate(TpDate date);
  TpDate CalendarDate() const;
  TCalendarDate Date() const { return date_; }
  int Day() const { return date_.day; }
  int Month() const { return date_.month; }
  int Year() const { return date_.year; }
  void SetDay(int value) { SetDateElement(TDateElement::Day, value); }
  void SetMonth(int value) { SetDateElement(TDateElement::Month, value); }
  void SetYear(int value) { SetDateElement(TDateElement::Year, value); }
  void PrevMonth() { SetDate(ChangeMonth(date_, -1)); }
  void NextMonth() { SetDate(ChangeMonth(date_, 1)); }
  void PrevYear() { SetDate(ChangeYear(date_, -1)); }
  void NextYear() { SetDate(ChangeYear(date_, 1)); }

  // 0 = Sunday … 6 = Saturday: the day of the first column.
  int StartOfWeek() const { return startOfWeek_; }
  void SetStartOfWeek(int day);
  bool UseCurrentDate() const { return useCurrentDate_; }
  // On: the date becomes today (without OnChange).
  void SetUseCurrentDate(bool on);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool on) { readOnly_ = on; }
  int MonthOffset() const { return monthOffset_; }
  int DaysThisMonth() const;

  void UpdateCalendar();
  QString GetCellText(int col, int row) const;

  std::function<void()> OnChange;
  // May change a cell's text and colours before it is drawn.
  std::function<void(int col, int row, QString& text, QColor& background, QColor& foreground)> OnBeforeDrawCell;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  void SetDateElement(TDateElement element, int value);
  void SetDate(const TCalendarDate& date);
  bool Selectable(int col, int row) const;
  TCalendarDate date_{};
  int monthOffset_ = 0;
  int startOfWeek_ = 0;
  bool useCurrentDate_ = true;
  bool readOnly_ = false;
  bool updating_ = false;
};

}  // namespace kelm
