// The number editor's typing rules, driven key by key without a display.
#include <gtest/gtest.h>

#include "support/test_app_services.h"
#include <string>
#include <vector>

#include "foundation/amount.h"
#include "foundation/errors.h"
#include "ui/editors/number_model.h"

namespace kelm {
namespace {

using namespace amount_literals;

// Types a script: characters are typed, "<H>" "<E>" "<L>" "<R>" "<D>" are
// Home, End, Left, Right and Delete.
std::vector<TNumberKeyEffect> Type(TNumberModel& model, std::string_view script) {
  std::vector<TNumberKeyEffect> effects;
  for (size_t i = 0; i < script.size(); ++i) {
    if (script[i] == '<' && i + 2 < script.size() && script[i + 2] == '>') {
      const char k = script[i + 1];
      const TEditKey key = k == 'H'   ? TEditKey::Home
                           : k == 'E' ? TEditKey::End
                           : k == 'L' ? TEditKey::Left
                           : k == 'R' ? TEditKey::Right
                                      : TEditKey::Delete;
      model.KeyDown(key);
      i += 2;
      continue;
    }
    effects.push_back(model.KeyPress(script[i] == '~' ? '\b' : script[i]));
  }
  return effects;
}

TNumberModel ModelAt(TAmount value, TAmount maximum = TAmount()) {
  TNumberModel model;
  if (!maximum.isZero()) model.SetMaxNumber(maximum);
  model.UserSetAmountNumber(value);
  model.Enter();
  return model;
}

struct TypingCase {
  const char* name;
  TAmount start;
  const char* script;  // "~" is Backspace
  TAmount expected;
  int cursor;
};

TEST(NumberModel, TypingTable) {
  test::TestAppServices services;
  const TypingCase cases[] = {
      {"digits enter from the right", 0_amt, "47", 47_amt, 0},
      {"point then decimals", 0_amt, "47.25", 47.25_amt, -3},
      {"first digit replaces the value", 123.45_amt, "9", 9_amt, 0},
      {"digit on an entered value keeps its decimals", 4.30_amt, "<H>5", 45.30_amt, 0},
      {"Home then Backspace drops the last integer digit", 45.67_amt, "<H>~", 4.67_amt, 0},
      {"first Backspace only ends the first-key state", 45.67_amt, "~", 45.67_amt, 0},
      {"Backspace in the decimals zeroes the one before", 1.25_amt, "<E>~", 1.20_amt, -2},
      {"Backspace after the point goes back to it", 1.25_amt, "<H><R>~", 1.25_amt, 0},
      {"selected integer digit is replaced", 345_amt, "<H><L><L>9", 395_amt, 1},
      {"units digit typed over jumps the point", 345_amt, "<H><L>9.", 349_amt, -1},
      {"Delete selects all again", 345_amt, "<H><D>7", 7_amt, 0},
      {"comma works as the point", 0_amt, "3,5", 3.5_amt, -2},
      {"a letter changes nothing", 12_amt, "<H>x", 12_amt, 0},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.name);
    TNumberModel model = ModelAt(c.start);
    Type(model, c.script);
    EXPECT_EQ(model.Number(), c.expected);
    EXPECT_EQ(model.CursorPos(), c.cursor);
  }
}

TEST(NumberModel, WarningsAndRefusals) {
  test::TestAppServices services;
  TNumberModel model = ModelAt(0_amt);
  auto effects = Type(model, "47.253");
  EXPECT_EQ(model.Number(), 47.25_amt);
  EXPECT_EQ(effects.back().Warning, "you have reached the maximum number of decimals allowed");

  TNumberModel whole = ModelAt(0_amt);
  whole.SetDecimalsKind(dk0);
  effects = Type(whole, "5.");
  EXPECT_EQ(effects.back().Warning, "decimals not allowed");
  EXPECT_EQ(whole.CursorPos(), 0);
  EXPECT_EQ(whole.Text(true), "5");

  // A maximum of 50: 5, 0 gives 50; a further 0 only sounds; 6 over the tens is refused.
  TNumberModel limited = ModelAt(0_amt, 50_amt);
  Type(limited, "50");
  EXPECT_EQ(limited.Number(), 50_amt);
  effects = Type(limited, "0");
  EXPECT_TRUE(effects.back().Beep);
  EXPECT_EQ(limited.Number(), 50_amt);
  Type(limited, "<H><L><L>6");
  EXPECT_EQ(limited.Number(), 50_amt);
  EXPECT_EQ(limited.CursorPos(), 2);
  EXPECT_EQ(limited.Selection().Start, 0);
  EXPECT_EQ(limited.Selection().Length, 1);
}

TEST(NumberModel, CursorSelectionsSkipSeparators) {
  test::TestAppServices services;
  TNumberModel model = ModelAt(1234567.5_amt);  // "1,234,567.50"
  EXPECT_EQ(model.Selection().Length, 12);     // all selected on entry
  struct {
    int place;
    int start;
    int length;
  } const cases[] = {{0, 9, 0}, {1, 8, 1}, {3, 6, 1}, {4, 4, 1}, {7, 0, 1}, {9, 0, 1}, {-1, 10, 0}, {-3, 12, 0},
                     {-9, 12, 0}};
  model.KeyDown(TEditKey::Home);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    const TTextSelection s = model.SetCursorPos(c.place);
    EXPECT_EQ(s.Start, c.start);
    EXPECT_EQ(s.Length, c.length);
  }
  // End on 12.50 puts the caret after the 5.
  TNumberModel half = ModelAt(12.5_amt);
  half.KeyDown(TEditKey::End);
  EXPECT_EQ(half.CursorPos(), -2);
  EXPECT_EQ(half.Selection().Start, 4);
}

TEST(NumberModel, CalculatorKeys) {
  test::TestAppServices services;
  TNumberModel zero = ModelAt(0_amt);
  EXPECT_FALSE(zero.KeyPress('-').OpenCalculator);
  TNumberModel five = ModelAt(5_amt);
  EXPECT_TRUE(five.KeyPress('-').OpenCalculator);
  EXPECT_EQ(five.NextCalcOp(), opCalcSubstract);
  EXPECT_TRUE(five.KeyPress('*').OpenCalculator);
  EXPECT_EQ(five.NextCalcOp(), opCalcMultiply);
  EXPECT_TRUE(five.KeyPress(' ').OpenCalculator);
  EXPECT_EQ(five.NextCalcOp(), opCalcNone);
  five.IsSpin = true;
  EXPECT_FALSE(five.KeyPress(' ').OpenCalculator);
}

TEST(NumberModel, LimitsAndCheck) {
  test::TestAppServices services;
  TNumberModel model;
  model.SetMinNumber(0_amt);
  EXPECT_EQ(model.MinNumberType(), nmZero);
  model.SetMinNumberType(nmSystem);
  model.UserSetAmountNumber(-7_amt);
  EXPECT_EQ(model.Number(), -7_amt);
  model.SetMinNumber(-5_amt);
  EXPECT_EQ(model.MinNumberType(), nmSpecified);
  EXPECT_EQ(model.Number(), -5_amt);

  // Zero excluded accepts a typed 0; the check on exit gives the smallest step.
  TNumberModel excluded;
  excluded.SetMinNumberType(nmZeroExcluded);
  excluded.Enter();
  Type(excluded, "0");
  EXPECT_EQ(excluded.Number(), 0_amt);
  excluded.CheckControlData();
  EXPECT_EQ(excluded.DataStatus, dsOutOfRange);
  EXPECT_EQ(excluded.ErrorMessage, "cannot be less than 0.01");
  excluded.SetCheckedData();
  EXPECT_EQ(excluded.Number(), 0.01_amt);

  // Out of range typed shows red; the check brings it back.
  TNumberModel capped = ModelAt(0_amt, 50_amt);
  capped.SetCalculatorActive(true);
  capped.UserSetAmountNumber(70_amt);
  capped.SetCalculatorActive(false);
  EXPECT_TRUE(capped.OutOfLimits());
  capped.CheckControlData();
  EXPECT_EQ(capped.ErrorMessage, "cannot be more than 50.00");
  capped.SetCheckedData();
  EXPECT_EQ(capped.Number(), 50_amt);

  // The owner's check may change the value.
  TNumberModel validated;
  validated.OnValidate = [](TAmount& n, TDataStatus& st, std::string& msg) {
    if (n > 10_amt) {
      n = 10_amt;
      st = dsWarning;
      msg = "ten at most";
    }
  };
  validated.UserSetAmountNumber(12_amt);
  EXPECT_EQ(validated.Number(), 10_amt);
  EXPECT_EQ(validated.DataStatus, dsWarning);
}

TEST(NumberModel, Rounding) {
  test::TestAppServices services;
  struct {
    TAmountRoundMthd method;
    TAmount in;
    TAmount out;
  } const cases[] = {{armRoundUp, 2.30_amt, 3_amt},          {armRoundUp, -2.30_amt, -2_amt},
                     {armRoundDown, -2.30_amt, -3_amt},      {armRoundDown, 2.30_amt, 2_amt},
                     {armRegularRound, 2.305_amt, 2.31_amt}, {armRegularRound, -2.305_amt, -2.31_amt}};
  for (const auto& c : cases) {
    TNumberModel model;
    model.SetMinNumberType(nmSystem);
    model.SetRoundMethod(c.method);
    model.UserSetAmountNumber(c.in);
    EXPECT_EQ(model.Number(), c.out) << c.in.toDouble();
  }
}

TEST(NumberModel, DisplayAndZero) {
  test::TestAppServices services;
  TNumberModel model;
  model.SetMinNumberType(nmSystem);
  model.UserSetAmountNumber(1000.5_amt);
  EXPECT_EQ(model.Text(false), "1,000.50");
  EXPECT_EQ(model.CopyText(), "1000.50");
  model.UserSetAmountNumber(-7_amt);
  EXPECT_EQ(model.Text(true), "-7.00");
  model.UserSetAmountNumber(0_amt);
  model.ShowZeroAs = "";
  EXPECT_EQ(model.Text(false), "");
  EXPECT_EQ(model.Text(true), "0.00");
  EXPECT_EQ(model.Picture(), "#,##0.00");
  model.SetDecimalsKind(dk3);
  EXPECT_EQ(model.Picture(), "#,##0.000");
}

TEST(NumberModel, PasteReadsDecimalTextExactly) {
  test::TestAppServices services;
  struct {
    const char* text;
    bool accepted;
    TAmount value;
    const char* problem;
  } const cases[] = {
      {"-1,000.50", true, 1000.5_amt, ""},
      {"USD 12.50 net", true, 12.5_amt, ""},
      {"0.1", true, 0.1_amt, ""},
      {"12.3456789", true, 12.35_amt, ""},
      {"abc", false, 0_amt, "clipboard contents are not a valid number"},
      {"99999999999999999999999", false, 0_amt, "clipboard contents are not a valid number"},
      {"100", false, 0_amt, "100.00 is not between 0.00 and 50.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TNumberModel model = ModelAt(0_amt, std::string_view(c.text) == "100" ? 50_amt : TAmount());
    std::string problem;
    EXPECT_EQ(model.Paste(c.text, problem), c.accepted);
    EXPECT_EQ(model.Number(), c.value);
    EXPECT_EQ(problem, c.problem);
    if (c.accepted) {
      EXPECT_TRUE(model.FirstKeyPress());
    }
  }
  EXPECT_EQ(ExtractPrecedingAndTrailingNonNumerals("  "), "");
  EXPECT_EQ(ExtractPrecedingAndTrailingNonNumerals("x 1 2 y"), "12");
}

TEST(NumberModel, AsIntegerBeyond32BitsIsAProgrammingFault) {
  test::TestAppServices services;
  TNumberModel model;
  model.SetMinNumberType(nmSystem);
  model.UserSetAmountNumber(2.5_amt);
  EXPECT_EQ(model.AsInteger(), 2);
  model.UserSetAmountNumber(3.5_amt);
  EXPECT_EQ(model.AsInteger(), 4);
  model.UserSetAmountNumber(TAmount::FromUnits(5'000'000'000));
  EXPECT_THROW(model.AsInteger(), TpExceptionProgram);
  EXPECT_THROW(model.UserSetIntegerNumber(5'000'000'000), TpExceptionProgram);
  model.UserSetIntegerNumber(-12);
  EXPECT_EQ(model.Number(), -12_amt);
}

TEST(NumberModel, ChangeHooks) {
  test::TestAppServices services;
  TNumberModel model;
  std::vector<std::pair<TAmount, TAmount>> changes;
  model.AfterChange = [&](TDataChangeBy, TAmount before, TAmount after) {
    changes.emplace_back(before, after);
    model.UserSetAmountNumber(99_amt);  // ignored while the change event runs
  };
  model.Enter();
  Type(model, "12");
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1].first, 1_amt);
  EXPECT_EQ(changes[1].second, 12_amt);
  EXPECT_EQ(model.Number(), 12_amt);
  model.BeforeChange = [](TDataChangeBy) { return false; };
  Type(model, "3");
  EXPECT_EQ(model.Number(), 12_amt);
  model.BeforeChange = nullptr;
  model.SavePreEdit();
  Type(model, "<D>8");
  model.RestorePreEdit();
  EXPECT_EQ(model.Number(), 12_amt);
}

}  // namespace
}  // namespace kelm
