#pragma once
// Read-only labels that show one value formatted by the system's rules:
// amounts (with the amount-display properties shared with grid columns),
// dates, times and quantities.
#include <functional>
#include <string>

#include "foundation/amount.h"
#include "foundation/date_value.h"
#include "foundation/dates.h"
#include "foundation/numbers.h"  // TDecimalsKind, shared with the number editors
#include "foundation/times.h"
#include "ui/label.h"

class QWidget;

namespace kelm {

enum TAmountDispStyle {
  amtAbsolute, amtSigned, amtOnlyPosCR, amtOnlyNegDB, amtDBCR, amtLeadZeros, amtPercentage
};
enum TAmountShowHow { amtShow, amtDontShow, amtShowDimmed };

// How an amount shows, in labels and in grid cells alike.
class TAmountDisplay {
 public:
  TAmountDisplay(QWidget* paintControl, TAmountDispStyle defaultStyle);

  TAmountDispStyle Style() const { return style_; }
  void SetStyle(TAmountDispStyle style);
  TAmountDispStyle DefaultStyle() const { return defaultStyle_; }
  TAmountShowHow WhenZero() const { return whenZero_; }
  void SetWhenZero(TAmountShowHow how);
  int LeadZeroWidth() const { return leadZeroWidth_; }
  void SetLeadZeroWidth(int width);
  TDecimalsKind DecimalsKind() const { return decimalsKind_; }
  void SetDecimalsKind(TDecimalsKind kind);
  int Decimals() const { return decimals_; }
  // Only while the kind is automatic and for 0 to 4 decimals; no repaint.
  void SetDecimals(int decimals);
  // The text, the alignment for grid cells and how the amount shows.
  TAmountShowHow GetDisplayProps(TAmount amount, std::string& text, Qt::Alignment& alignment) const;

 private:
  void Repaint();
  QWidget* paintControl_;
  TAmountDispStyle style_;
  TAmountDispStyle defaultStyle_;
  TAmountShowHow whenZero_ = amtShow;
  int leadZeroWidth_ = 4;
  TDecimalsKind decimalsKind_ = dkAutoDefault;
  int decimals_ = 2;
};

class TCustomDispAmount : public TpCustomLabel {
  Q_OBJECT
 public:
  using TBeforeDispAmountEvent = std::function<void(TCustomDispAmount* sender, TAmount& amount)>;
  using TOnSetDecimals = std::function<void(TCustomDispAmount* sender, int& decimals)>;
  using TBeforeDispStringEvent = std::function<void(TCustomDispAmount* sender, std::string& text)>;

  explicit TCustomDispAmount(QWidget* parent = nullptr);
  bool ShouldTranslateCaption() const override { return false; }
  TAmountDisplay& AmountDisplay() { return amountDisplay_; }
  std::string FormatLabel(TAmount amount);

  TBeforeDispAmountEvent BeforeDispAmount;
  TBeforeDispStringEvent BeforeDispString;
  TOnSetDecimals OnSetDecimals;

 private:
  TAmountDisplay amountDisplay_;
};

class TDispAmount : public TCustomDispAmount {
  Q_OBJECT
 public:
  using TChangedAmountNotifyEvent = std::function<void(TDispAmount* sender, TAmount before, TAmount after)>;
  explicit TDispAmount(QWidget* parent = nullptr);
  TAmount AsAmount() const { return amount_; }
  void SetAmount(TAmount amount);
  QString GetLabelText() const override;
  TChangedAmountNotifyEvent OnChangedAmount;

 public slots:
  // The absolute amount without separators, sign or DB/CR.
  void copy();

 private:
  TAmount amount_;
};

// The change record handed to date and time notifications: values shown by
// displays are never changed by the user.
struct TDisplayChange {
  bool byUser = false;
  bool insert = false;
};

class TCustomDispDate : public TpCustomLabelVoid {
  Q_OBJECT
 public:
  explicit TCustomDispDate(QWidget* parent = nullptr);
  bool ShouldTranslateCaption() const override { return false; }
  TDateFormat DateFormat() const { return dateFormat_; }
  void SetDateFormat(TDateFormat format);
  std::string FormatLabel(TpDate date) const;

 private:
  TDateFormat dateFormat_ = dfShortFormat;
};

class TDispDate : public TCustomDispDate {
  Q_OBJECT
 public:
  using TChangedDateNotifyEvent =
      std::function<void(TDispDate* sender, TDisplayChange change, TpDate before, TpDate after)>;
  explicit TDispDate(QWidget* parent = nullptr);
  TpDate DateAsDate() const { return date_; }
  void SetDateAsDate(TpDate date);
  QString GetLabelText() const override { return ToQStringText(FormatLabel(date_)); }
  TChangedDateNotifyEvent OnChangedDate;

 private:
  static QString ToQStringText(const std::string& text);
  TpDate date_;
};

class TCustomDispTime : public TpCustomLabelVoid {
  Q_OBJECT
 public:
  explicit TCustomDispTime(QWidget* parent = nullptr);
  bool ShouldTranslateCaption() const override { return false; }
  TTimeFormat TimeFormat() const { return timeFormat_; }
  void SetTimeFormat(TTimeFormat format);
  // Kept and repainted; the text always has at least two hour digits.
  bool ThreeDigitsHours() const { return threeDigitsHours_; }
  void SetThreeDigitsHours(bool on);
  std::string FormatLabel(TpTime time) const;

 private:
  TTimeFormat timeFormat_ = tfTimeShort;
  bool threeDigitsHours_ = false;
};

class TDispTime : public TCustomDispTime {
  Q_OBJECT
 public:
  using TChangedTimeNotifyEvent =
      std::function<void(TDispTime* sender, TDisplayChange change, TpTime before, TpTime after)>;
  explicit TDispTime(QWidget* parent = nullptr);
  TpTime TimeAsTime() const { return time_; }
  void SetTimeAsTime(TpTime time);
  QString GetLabelText() const override;
  TChangedTimeNotifyEvent OnChangedTime;

 private:
  TpTime time_;
};

// A quantity label: windows set its caption.
class TDispQty : public TpLabel {
  Q_OBJECT
 public:
  using TpLabel::TpLabel;
};

}  // namespace kelm
