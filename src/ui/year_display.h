#pragma once
// A whole year at once: twelve month rows of 37 day columns, with colours
// for days, weekly days off, empty cells and days the owning window marks,
// and a hint per day (the attendance window fills it with one employee's year).
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>

#include "foundation/date_value.h"
#include "ui/calendar_rules.h"
#include "ui/colors.h"

class QLabel;

namespace kelm {

// Monday first, as the year display counts; ypNone: no second day off.
enum TypDOW { ypMonday, ypTuesday, ypWednesday, ypThursday, ypFriday, ypSaturday, ypSunday, ypNone };

struct TCellData {
  QString CellHint;  // lines separated by carriage returns
  TColor CellColor = 0;
  TColor CellFontColor = 0;
  bool Custom = false;  // CellColor applies
  bool isOvAbsMix = false;
};

struct TCurrentDate {
  int Day = 0, Month = 0;
};

class TYearDisp : public QWidget {
  Q_OBJECT
 public:
  explicit TYearDisp(QWidget* parent = nullptr);

  int Year() const { return year_; }
  void SetYear(int year);
  TypDOW StartDayOfWeek() const { return startDayOfWeek_; }
  void SetStartDayOfWeek(TypDOW day);
  TypDOW DayOfWeekOFF() const { return dayOff_; }
  void SetDayOfWeekOFF(TypDOW day);
  TypDOW DayOfWeekOFF2() const { return dayOff2_; }
  void SetDayOfWeekOFF2(TypDOW day);
  bool UseFreeSpace() const { return useFreeSpace_; }
  void SetUseFreeSpace(bool on);
  bool NoDayPriority() const { return noDayPriority_; }
  void SetNoDayPriority(bool on);
  bool DrawOffScreen() const { return drawOffScreen_; }
  void SetDrawOffScreen(bool on) { drawOffScreen_ = on; }
  int HintDelay() const { return hintDelay_; }
  void SetHintDelay(int ms) { hintDelay_ = ms < 0 ? 0 : ms; }

  // The colours; each repaints only when it changes.
  enum ColorRole { DayColor, GridLineColor, HeadingColor, HintColor, MonthColor, NoDayColor, WeekendColor,
                   WeekendHeadingColor, kColorRoles };
  TColor Color(ColorRole role) const { return colors_[role]; }
  void SetColor(ColorRole role, TColor color);

  // That day's own colour until Reset.
  void SetColorAtDate(TColor color, bool updateControl, TpDate date);
  // Forgets the days' own colours (hints and font colours stay).
  void Reset();

  // Indexed by month 1..12 and day 1..31 (index 0 unused).
  TCellData& CellData(int month, int day) { return cellData_[month][day]; }
  TCurrentDate CurrentDate() const { return currentDate_; }
  // Ends a shown hint at once.
  void HintDestroyNow();
  bool HintShowing() const;

  // The text of a cell of the display grid (38 × 13).
  QString CellText(int col, int row) const { return texts_[row][col]; }
  // The cell's fill, as drawn.
  QColor CellBackground(int col, int row) const;
  TYearDispLayout Layout() const { return TYearDispLayout::Of(width(), height(), useFreeSpace_); }

  // May change a cell's text and colours before it is drawn.
  std::function<void(int col, int row, QString& text, QColor& background, QColor& foreground)> OnDrawBackgroundCell;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void BuildTexts();
  void BuildHeadings();
  void ClearDayData();
  void Paint(QPainter& painter);
  int DayAt(int col, int row) const;
  TYearDispColorRules Rules() const;

  int year_;
  TypDOW startDayOfWeek_ = ypMonday, dayOff_ = ypSunday, dayOff2_ = ypSaturday;
  bool useFreeSpace_ = true, noDayPriority_ = false, drawOffScreen_ = false;
  int hintDelay_ = 0;
  std::array<TColor, kColorRoles> colors_;
  std::array<std::array<TCellData, 32>, 13> cellData_;
  std::array<std::array<QString, 38>, 13> texts_;
  std::array<int, 13> firstColumn_{};
  TCurrentDate currentDate_;
  QPoint hintCell_{-1, -1};
  QPointer<QLabel> hint_;
  QTimer hintTimer_;
  QPixmap offScreen_;
};

}  // namespace kelm
