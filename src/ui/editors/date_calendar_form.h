#pragma once
// The month calendar that drops down under a date editor: the month and
// year caption, buttons that step a month or a year, and the day grid.
// Every step and every picked day is set in the editor at once (its checks
// are suspended meanwhile, so days outside its limits show and are brought
// back when the calendar closes); OK keeps the date, Cancel puts back the
// date the editor had when the calendar opened.
#include "ui/editors/calendar_model.h"
#include "ui/editors/custom_get_drop_form.h"

namespace kelm {

class TCustomGetDate;
class TpCalendar;
class TpLabel;
class TTimerSpeedButton;

class TGetDateCalendarForm : public TCustomGetDropForm {
  Q_OBJECT
 public:
  explicit TGetDateCalendarForm(TCustomGetDate* editor);

  TpDate GetCalendarDate() const;
  // Sets the editor's date (by edit) and shows its month.
  void SetCalendarDate(TpDate date);
  void IncDecDate(bool forward, TCalendarUnit unit);
  TpDate DateOnFormEntry() const { return dateOnFormEntry_; }

  TpLabel* MnthYear = nullptr;
  TpCalendar* Grid() const { return grid_; }
  TTimerSpeedButton* YearDnButton() const { return yearDn_; }
  TTimerSpeedButton* MonthDnButton() const { return monthDn_; }
  TTimerSpeedButton* MonthUpButton() const { return monthUp_; }
  TTimerSpeedButton* YearUpButton() const { return yearUp_; }

  void BeforeUsage() override;
  void AfterUsage() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowMonth(TpDate date);
  void DrawCell(int col, int row, QString& text, QColor& background, QColor& foreground) const;

  TCustomGetDate* callerGetDate_;
  TCalendarSheet sheet_;
  TpCalendar* grid_ = nullptr;
  TTimerSpeedButton* yearDn_ = nullptr;
  TTimerSpeedButton* monthDn_ = nullptr;
  TTimerSpeedButton* monthUp_ = nullptr;
  TTimerSpeedButton* yearUp_ = nullptr;
  TpDate dateOnFormEntry_ = 0;
  TpDate workingDate_ = 0;
  TpDate minDate_ = 0;
  TpDate maxDate_ = 0;
  bool showing_ = false;
};

// Whether the installation's fiscal region starts its week on Saturday.
bool WeekStartsOnSaturday();

}  // namespace kelm
