// Value displays show amounts, dates and times by the system's rules.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>

#include "data/custom_table.h"
#include "ui/value_displays.h"

namespace kelm {
namespace {

TAmount Amt(double v) { return TAmount::FromRaw(static_cast<int64_t>(v * 10000 + (v < 0 ? -0.5 : 0.5))); }

TEST(ValueDisplays, AmountTextsByStyle) {
  struct Case {
    TAmountDispStyle style;
    TAmountShowHow whenZero;
    double amount;
    const char* text;
  };
  const Case cases[] = {
      {amtDBCR, amtShow, 1500, "1,500.00 CR "},
      {amtDBCR, amtShow, -20, "20.00 DB "},
      {amtDBCR, amtShow, 0, "0.00       "},
      {amtDBCR, amtDontShow, 0, ""},
      {amtOnlyPosCR, amtShow, -5, ""},
      {amtOnlyPosCR, amtShow, 5, "5.00"},
      {amtOnlyNegDB, amtShow, 5, ""},
      {amtOnlyNegDB, amtShow, -5, "5.00"},
      {amtSigned, amtShow, -1234.5, "-1,234.50"},
      {amtPercentage, amtShow, 12.5, "12.50 %"},
      {amtAbsolute, amtShow, -1234.5, "1,234.50"},
      {amtLeadZeros, amtShow, 7.9, "0007"},
      {amtLeadZeros, amtShow, -7.9, "0007"},
      {amtLeadZeros, amtShow, 12345, "2345"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TDispAmount label;
    label.AmountDisplay().SetStyle(c.style);
    label.AmountDisplay().SetWhenZero(c.whenZero);
    label.SetAmount(Amt(c.amount));
    EXPECT_EQ(label.GetLabelText(), QString(c.text));
  }
  TDispAmount restricted;
  restricted.SetAmount(TpCustomTable::RestrictedAmount());
  EXPECT_EQ(restricted.GetLabelText(), QString("<Restricted>"));
}

TEST(ValueDisplays, DecimalsFollowTheKindAndHandlers) {
  TDispAmount label;
  label.AmountDisplay().SetStyle(amtSigned);
  label.SetAmount(Amt(1.23456));
  label.OnSetDecimals = [](TCustomDispAmount*, int& decimals) { decimals = 4; };
  EXPECT_EQ(label.GetLabelText(), QString("1.2346"));
  label.OnSetDecimals = [](TCustomDispAmount*, int& decimals) { decimals = 7; };  // out of range: kept
  EXPECT_EQ(label.GetLabelText(), QString("1.2346"));

  label.AmountDisplay().SetDecimalsKind(dk3);
  label.AmountDisplay().SetDecimals(2);
  label.OnSetDecimals = [](TCustomDispAmount*, int& decimals) { decimals = 1; };
  EXPECT_EQ(label.GetLabelText(), QString("1.235"));
  label.OnSetDecimals = nullptr;
  label.AmountDisplay().SetDecimalsKind(dkAutoDefault);
  EXPECT_EQ(label.AmountDisplay().Decimals(), 2);
  EXPECT_EQ(label.GetLabelText(), QString("1.23"));

  // The window's handlers see the amount first and the text last.
  label.BeforeDispAmount = [](TCustomDispAmount*, TAmount& a) { a = a * 2; };
  label.BeforeDispString = [](TCustomDispAmount*, std::string& t) { t = "[" + t + "]"; };
  EXPECT_EQ(label.GetLabelText(), QString("[2.47]"));
}

TEST(ValueDisplays, ChangedAmountFiresOncePerChange) {
  TDispAmount label;
  std::vector<std::pair<TAmount, TAmount>> seen;
  label.OnChangedAmount = [&](TDispAmount*, TAmount before, TAmount after) { seen.emplace_back(before, after); };
  label.SetAmount(Amt(0));
  EXPECT_TRUE(seen.empty());
  label.SetAmount(Amt(10));
  label.SetAmount(Amt(10));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first, Amt(0));
  EXPECT_EQ(seen[0].second, Amt(10));
}

TEST(ValueDisplays, CopyingAnAmountGivesThePlainNumber) {
  TDispAmount label;
  label.SetAmount(Amt(-1500));
  EXPECT_EQ(label.GetLabelText(), QString("1,500.00 DB "));
  label.copy();
  EXPECT_EQ(QApplication::clipboard()->text(), QString("1500.00"));
}

TEST(ValueDisplays, VoidDatesAndTimes) {
  struct Case {
    const char* voidDisplay;
    const char* date;
    const char* time;
  };
  const Case cases[] = {
      {"<empty>", "", ""},
      {"", "(no date)", "00:00"},
      {"<default>", "(no date)", "00:00"},
      {"not planned", "not planned", "not planned"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.voidDisplay);
    TDispDate date;
    date.SetVoidDisplay(c.voidDisplay);
    date.SetDateAsDate(0);
    EXPECT_EQ(date.GetLabelText(), QString(c.date));
    TDispTime time;
    time.SetVoidDisplay(c.voidDisplay);
    time.SetTimeAsTime(0);
    EXPECT_EQ(time.GetLabelText(), QString(c.time));
  }
  TDispTime time;
  time.SetTimeAsTime(9 * 3600 + 30 * 60 + 15);
  EXPECT_EQ(time.GetLabelText(), QString("09:30"));
  time.SetTimeFormat(tfTimeLong);
  EXPECT_EQ(time.GetLabelText(), QString("09:30:15"));
  EXPECT_EQ(time.width(), 35);
  // Value displays keep their text out of translation.
  EXPECT_FALSE(time.ShouldTranslateCaption());
}

}  // namespace
}  // namespace kelm
