#include "ui/value_displays.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QWidget>

#include "data/custom_table.h"
#include "foundation/amount_sign.h"
#include "foundation/amount_text.h"
#include "foundation/date_text.h"
#include "foundation/format.h"
#include "foundation/strings.h"
#include "foundation/system_clock.h"
#include "ui/qt_text.h"

namespace kelm {

namespace {

TAmount Absolute(TAmount a) { return a.raw() < 0 ? -a : a; }

void White(QWidget* w) {
  QPalette p = w->palette();
  p.setColor(w->backgroundRole(), Qt::white);
  w->setPalette(p);
}

}  // namespace

// ---- TAmountDisplay ------------------------------------------------------------

TAmountDisplay::TAmountDisplay(QWidget* paintControl, TAmountDispStyle defaultStyle)
    : paintControl_(paintControl), style_(defaultStyle), defaultStyle_(defaultStyle) {}

void TAmountDisplay::Repaint() {
  if (paintControl_ != nullptr) paintControl_->update();
}

void TAmountDisplay::SetStyle(TAmountDispStyle style) {
  if (style == style_) return;
  style_ = style;
  Repaint();
}

void TAmountDisplay::SetWhenZero(TAmountShowHow how) {
  if (how == whenZero_) return;
  whenZero_ = how;
  Repaint();
}

void TAmountDisplay::SetLeadZeroWidth(int width) {
  if (width == leadZeroWidth_) return;
  leadZeroWidth_ = width;
  Repaint();
}

void TAmountDisplay::SetDecimalsKind(TDecimalsKind kind) {
  if (kind == decimalsKind_) return;
  decimalsKind_ = kind;
  decimals_ = kind == dkAutoDefault ? 2 : static_cast<int>(kind);
  Repaint();
}

void TAmountDisplay::SetDecimals(int decimals) {
  if (decimalsKind_ == dkAutoDefault && decimals >= 0 && decimals <= 4) decimals_ = decimals;
}

TAmountShowHow TAmountDisplay::GetDisplayProps(TAmount amount, std::string& text, Qt::Alignment& alignment) const {
  alignment = Qt::AlignRight;
  TAmountShowHow result = amtShow;
  switch (SignOfAmount(amount)) {
    case asZero:
      result = whenZero_;
      break;
    case asPositive:
      if (style_ == amtOnlyNegDB) result = amtDontShow;
      break;
    case asNegative:
      if (style_ == amtOnlyPosCR) result = amtDontShow;
      break;
  }
  const TAmount value = style_ == amtSigned || style_ == amtPercentage ? amount : Absolute(amount);
  if (result == amtDontShow) {
    text.clear();
    return result;
  }
  if (style_ == amtLeadZeros) {
    text = StrPadLeft(std::to_string(value.raw() / TAmount::kScale), leadZeroWidth_, U'0');
    alignment = Qt::AlignLeft;
    return result;
  }
  text = StrAmount(decimals_, value);
  if (style_ == amtDBCR && !value.isZero())
    text = Format("%s %s", {text, DBCRofAmount(amount)});
  else if (style_ == amtPercentage)
    text = Format("%s %%", {text});
  return result;
}

// ---- Amount labels ---------------------------------------------------------------

TCustomDispAmount::TCustomDispAmount(QWidget* parent) : TpCustomLabel(parent), amountDisplay_(this, amtDBCR) {
  White(this);
  // Absolute: an amount keeps its alignment when its window turns right to left.
  setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
}

std::string TCustomDispAmount::FormatLabel(TAmount amount) {
  if (BeforeDispAmount) BeforeDispAmount(this, amount);
  if (OnSetDecimals) {
    int decimals = amountDisplay_.Decimals();
    OnSetDecimals(this, decimals);
    amountDisplay_.SetDecimals(decimals);
  }
  std::string text;
  Qt::Alignment unused;
  amountDisplay_.GetDisplayProps(amount, text, unused);
  if (amountDisplay_.Style() == amtDBCR) {
    if (!amount.isZero())
      text += ' ';
    else if (!text.empty())
      text += "       ";
  }
  if (BeforeDispString) BeforeDispString(this, text);
  return text;
}

TDispAmount::TDispAmount(QWidget* parent) : TCustomDispAmount(parent) {}

void TDispAmount::SetAmount(TAmount amount) {
  if (amount == amount_) return;
  const TAmount before = amount_;
  amount_ = amount;
  update();
  if (OnChangedAmount) OnChangedAmount(this, before, amount);
}

QString TDispAmount::GetLabelText() const {
  if (amount_ == TpCustomTable::RestrictedAmount()) return QStringLiteral("<Restricted>");
  return ToQString(const_cast<TDispAmount*>(this)->FormatLabel(amount_));
}

void TDispAmount::copy() {
  QClipboard* clipboard = QApplication::clipboard();
  clipboard->clear();
  clipboard->setText(ToQString(StrAmount(AmountDisplay().Decimals(), Absolute(amount_), false, true)));
}

// ---- Date and time labels ----------------------------------------------------------

TCustomDispDate::TCustomDispDate(QWidget* parent) : TpCustomLabelVoid(parent) {
  White(this);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TCustomDispDate::SetDateFormat(TDateFormat format) {
  dateFormat_ = format;
  update();
}

std::string TCustomDispDate::FormatLabel(TpDate date) const {
  if (date != 0 || VoidDisplayKind() == 1) return Date2Str(dateFormat_, date);
  if (VoidDisplayKind() == 2) return {};
  return VoidDisplay();
}

TDispDate::TDispDate(QWidget* parent) : TCustomDispDate(parent), date_(SystemDate()) {}

QString TDispDate::ToQStringText(const std::string& text) { return ToQString(text); }

void TDispDate::SetDateAsDate(TpDate date) {
  if (date == date_) return;
  const TpDate before = date_;
  date_ = date;
  update();
  if (OnChangedDate) OnChangedDate(this, TDisplayChange{}, before, date);
}

TCustomDispTime::TCustomDispTime(QWidget* parent) : TpCustomLabelVoid(parent) {
  White(this);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  resize(35, height());
}

void TCustomDispTime::SetTimeFormat(TTimeFormat format) {
  timeFormat_ = format;
  update();
}

void TCustomDispTime::SetThreeDigitsHours(bool on) {
  threeDigitsHours_ = on;
  update();
}

std::string TCustomDispTime::FormatLabel(TpTime time) const {
  if (time != 0 || VoidDisplayKind() == 1) return Time2Str(time, timeFormat_, 2);
  if (VoidDisplayKind() == 2) return {};
  return VoidDisplay();
}

TDispTime::TDispTime(QWidget* parent) : TCustomDispTime(parent), time_(SystemTime()) {}

void TDispTime::SetTimeAsTime(TpTime time) {
  if (time == time_) return;
  const TpTime before = time_;
  time_ = time;
  update();
  if (OnChangedTime) OnChangedTime(this, TDisplayChange{}, before, time);
}

QString TDispTime::GetLabelText() const { return ToQString(FormatLabel(time_)); }

}  // namespace kelm
