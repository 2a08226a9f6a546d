#include "ui/editors/date_calendar_form.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyle>
#include <algorithm>

#include "app/core/access_rights_context.h"
#include "foundation/date_names.h"
#include "foundation/islamic_regions.h"
#include "ui/buttons.h"
#include "ui/editors/date_editor.h"
#include "ui/label.h"
#include "ui/month_calendar.h"
#include "ui/qt_text.h"

namespace kelm {

namespace {

constexpr int kCaptionHeight = 15;
constexpr int kGridHeight = 118;
// Out-of-limit days: red on pale yellow; the working date: blue on yellow.
const QColor kPaleYellow(255, 255, 230);

}  // namespace

bool WeekStartsOnSaturday() { return IsIslamicRegion(RightsContext().UserFiscalRegion()); }

TGetDateCalendarForm::TGetDateCalendarForm(TCustomGetDate* editor)
    : TCustomGetDropForm(editor),
      callerGetDate_(editor),
      sheet_(TCalendarSheet::StartOfWeekForRegion(WeekStartsOnSaturday())) {
  setObjectName("GetDateCalendarForm");
  SetFormKind(dfkFlat);
  workingDate_ = editor->FormWorkingDate();
  minDate_ = editor->MinAsDate();
  maxDate_ = editor->MaxAsDate();

  MnthYear = new TpLabel(this);
  MnthYear->setObjectName("MnthYear");
  MnthYear->SetLocalized(false);
  MnthYear->setAlignment(Qt::AlignCenter);
  QFont bold = MnthYear->font();
  bold.setBold(true);
  MnthYear->setFont(bold);
  QPalette blue = MnthYear->palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  MnthYear->setPalette(blue);

  const auto makeButton = [this](const char* name, const char* caption, QStyle::StandardPixmap arrow, bool forward,
                                 TCalendarUnit unit) {
    auto* button = new TTimerSpeedButton(this);
    button->setObjectName(name);
    button->setText(caption);
    button->setIcon(style()->standardIcon(arrow));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, [this, forward, unit] { IncDecDate(forward, unit); });
    return button;
  };
  yearDn_ = makeButton("YearDnButton", "Y", QStyle::SP_ArrowLeft, false, TCalendarUnit::Year);
  monthDn_ = makeButton("MonthDnButton", "M", QStyle::SP_ArrowLeft, false, TCalendarUnit::Month);
  monthUp_ = makeButton("MonthUpButton", "M", QStyle::SP_ArrowRight, true, TCalendarUnit::Month);
  yearUp_ = makeButton("YearUpButton", "Y", QStyle::SP_ArrowRight, true, TCalendarUnit::Year);

  grid_ = new TpCalendar(this);
  grid_->setObjectName("CalendarGrid");
  // The sheet counts days from Monday, the grid from Sunday.
  grid_->SetStartOfWeek((sheet_.StartOfWeek() + 1) % 7);
  grid_->SetUseCurrentDate(false);
  grid_->OnBeforeDrawCell = [this](int col, int row, QString& text, QColor& background, QColor& foreground) {
    DrawCell(col, row, text, background, foreground);
  };
  grid_->OnChange = [this] {
    if (!showing_) SetCalendarDate(grid_->CalendarDate());
  };
  grid_->installEventFilter(this);
  grid_->viewport()->installEventFilter(this);

  // Sizes: a column holds "99 " or a day name; the buttons share the width.
  const QFontMetrics metrics(font());
  int column = metrics.horizontalAdvance("99 ");
  for (int d = 0; d < 7; ++d)
    column = std::max(column, metrics.horizontalAdvance(grid_->GetCellText(d, 0) + ' '));
  int buttonWidth = 0, buttonHeight = 0;
  for (TTimerSpeedButton* b : {yearDn_, monthDn_, monthUp_, yearUp_}) {
    buttonWidth = std::max(buttonWidth, b->sizeHint().width());
    buttonHeight = std::max(buttonHeight, b->sizeHint().height());
  }
  int width = std::max(7 * column + 6, 4 * buttonWidth);
  width = (width + 3) / 4 * 4;
  MnthYear->setGeometry(0, 0, width + 4, kCaptionHeight);
  const int buttonTop = kCaptionHeight + 2;
  int left = 2;
  for (TTimerSpeedButton* b : {yearDn_, monthDn_, monthUp_, yearUp_}) {
    b->setGeometry(left, buttonTop, width / 4, buttonHeight);
    left += width / 4;
  }
  grid_->setGeometry(2, buttonTop + buttonHeight, width, kGridHeight);
  setFixedSize(width + 4, kGridHeight + buttonHeight + kCaptionHeight + 2 + 2);
}

TpDate TGetDateCalendarForm::GetCalendarDate() const { return callerGetDate_->DateAsDate(); }

void TGetDateCalendarForm::SetCalendarDate(TpDate date) {
  callerGetDate_->CalendarSetDate(date);
  ShowMonth(date);
}

void TGetDateCalendarForm::ShowMonth(TpDate date) {
  sheet_.UpdateDisplay(date);
  MnthYear->setText(ToQString(sheet_.MonthYearCaption()));
  showing_ = true;
  grid_->SetCalendarDate(date);
  showing_ = false;
}

void TGetDateCalendarForm::IncDecDate(bool forward, TCalendarUnit unit) {
  SetCalendarDate(TCalendarSheet::IncDecDate(GetCalendarDate(), forward, unit));
}

void TGetDateCalendarForm::DrawCell(int col, int row, QString& text, QColor& background, QColor& foreground) const {
  if (row == 0) {
    text = ToQString(DayOfWeek2chr(static_cast<TDayOfWeek>(sheet_.DayOfColumn(col))));
    return;
  }
  const int day = sheet_.GetDayInCell(col, row);
  if (day == 0) {
    text.clear();
    return;
  }
  text = QString("%1").arg(day, 2, 10, QChar('0'));
  if (grid_->currentIndex().row() == row && grid_->currentIndex().column() == col) return;
  const TpDate date = sheet_.ShownDate() - grid_->Day() + day;
  if (date < minDate_ || date > maxDate_) {
    foreground = Qt::red;
    background = kPaleYellow;
  } else if (date == workingDate_) {
    foreground = Qt::blue;
    background = Qt::yellow;
  }
}

void TGetDateCalendarForm::BeforeUsage() {
  dateOnFormEntry_ = callerGetDate_->DateAsDate();
  SetCalendarDate(dateOnFormEntry_ != 0 ? dateOnFormEntry_ : callerGetDate_->FormWorkingDate());
  TCustomGetDropForm::BeforeUsage();
  grid_->setFocus();
}

void TGetDateCalendarForm::AfterUsage() {
  if (result() != QDialog::Accepted) callerGetDate_->UserSetDate(dateOnFormEntry_);
  TCustomGetDropForm::AfterUsage();
}

bool TGetDateCalendarForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick && watched == grid_->viewport()) {
    accept();
    return true;
  }
  if (event->type() == QEvent::KeyPress && watched == grid_) {
    // The grid would take these for itself; they close the calendar.
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Space:
      case Qt::Key_Escape:
        keyPressEvent(key);
        return true;
      default:
        break;
    }
  }
  return TCustomGetDropForm::eventFilter(watched, event);
}

}  // namespace kelm
