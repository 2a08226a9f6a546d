// The number editor's calculator, driven key by key on the editor's model.
#include <gtest/gtest.h>

#include "support/test_app_services.h"
#include <string>

#include "foundation/amount.h"
#include "ui/editors/calculator_drop_model.h"
#include "ui/editors/number_model.h"

namespace kelm {
namespace {

using namespace amount_literals;

struct Desk {
  explicit Desk(TAmount start, TAmount maximum = TAmount()) {
    if (!maximum.isZero()) editor.SetMaxNumber(maximum);
    editor.UserSetAmountNumber(start);
    editor.Enter();
  }
  // Opens the calculator with a key typed in the editor (or Space), types the
  // script in the calculator and closes it with OK (or Cancel when the script
  // asks to).
  std::string Run(char openKey, std::string_view script) {
    const TNumberKeyEffect opened = editor.KeyPress(openKey);
    EXPECT_TRUE(opened.OpenCalculator);
    TCalculatorDropModel calculator(editor);
    calculator.Open();
    TCalculatorClose close = TCalculatorClose::None;
    for (const char ch : script) {
      close = calculator.KeyPress(ch);
      if (close != TCalculatorClose::None) break;
    }
    shownBeforeClose = editor.Number();
    return calculator.Close(close != TCalculatorClose::Cancel);
  }
  TNumberModel editor;
  TAmount shownBeforeClose;
};

TEST(CalculatorDropModel, Table) {
  test::TestAppServices services;
  struct {
    const char* name;
    TAmount start;
    TAmount maximum;
    char openKey;
    const char* script;
    TAmount result;
    const char* balloon;
  } const cases[] = {
      {"plus opens with addition waiting", 5_amt, {}, '+', "3\r", 8_amt, ""},
      {"7 x 2 = 14.00", 0_amt, {}, ' ', "7*2=", 14_amt, ""},
      {"1 / 3 = 0.33", 0_amt, {}, ' ', "1/3=", 0.33_amt, ""},
      {"5 / 0 = 0.00", 0_amt, {}, ' ', "5/0=", 0_amt, ""},
      {"a maximum of 10 gives the balloon for 14", 0_amt, 10_amt, ' ', "7*2=", 10_amt, "amount 14.00 is unacceptable"},
      {"Escape restores the value from before", 6_amt, {}, '*', "9=", 6_amt, ""},
      {"decimals typed in the calculator", 0_amt, {}, ' ', "1.5*2=", 3_amt, ""},
      {"minus on a value subtracts", 10_amt, {}, '-', "4=", 6_amt, ""},
      {"chained operations", 0_amt, {}, ' ', "2+3*4=", 20_amt, ""},
      {"C drops the entry and the operation", 0_amt, {}, ' ', "4+6c=", 4_amt, ""},
      {"A clears all", 0_amt, {}, ' ', "4+6a=", 0_amt, ""},
      {"OK without = completes the operation", 0_amt, {}, ' ', "4+6", 10_amt, ""},
      {"a letter changes nothing", 0_amt, {}, ' ', "4x=", 4_amt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Desk desk(c.start, c.maximum);
    std::string script = c.script;
    if (std::string_view(c.name).starts_with("Escape")) script = "9\x1b";
    EXPECT_EQ(desk.Run(c.openKey, script), c.balloon);
    EXPECT_EQ(desk.editor.Number(), c.result);
    EXPECT_FALSE(desk.editor.CalculatorActive());
  }
}

TEST(CalculatorDropModel, ShowsResultsWithTheEditorsDecimals) {
  test::TestAppServices services;
  Desk desk(0_amt);
  desk.editor.KeyPress(' ');
  TCalculatorDropModel calculator(desk.editor);
  calculator.Open();
  for (const char ch : std::string_view("1/3=")) calculator.KeyPress(ch);
  EXPECT_EQ(calculator.Accumulator(), 0.3333_amt);
  EXPECT_EQ(desk.editor.Text(true), "0.33");
  // While open the editor's limits are the whole system range.
  EXPECT_EQ(desk.editor.MinNumber(), -MaxAmountValue);
  calculator.Close(true);
  EXPECT_EQ(desk.editor.MinNumber(), 0_amt);
}

TEST(CalculatorDropModel, Memory) {
  test::TestAppServices services;
  Desk desk(0_amt);
  desk.editor.KeyPress(' ');
  TCalculatorDropModel calculator(desk.editor);
  calculator.Open();
  for (const char ch : std::string_view("4+6")) calculator.KeyPress(ch);
  calculator.Button(cbMemoryPlus);
  EXPECT_EQ(calculator.Memory(), 10_amt);
  EXPECT_EQ(calculator.NextOperation(), opCalcNone);
  for (const char ch : std::string_view("7*")) calculator.KeyPress(ch);
  calculator.Button(cbMemoryRecall);
  EXPECT_EQ(desk.editor.Number(), 10_amt);
  calculator.Button(cbMemoryMinus);  // carries out 7 x 10 first
  EXPECT_EQ(desk.editor.Number(), 70_amt);
  EXPECT_EQ(calculator.Memory(), -60_amt);
  calculator.Button(cbMemoryClear);
  EXPECT_EQ(calculator.Memory(), 0_amt);
  calculator.Button(cbDouble0);
  calculator.Button(5);
  calculator.Button(cbDouble0);
  EXPECT_EQ(desk.editor.Number(), 500_amt);
  calculator.Close(true);
  // The memory lasts only while the calculator is open.
  TCalculatorDropModel again(desk.editor);
  again.Open();
  EXPECT_EQ(again.Memory(), 0_amt);
  again.Close(false);
}

}  // namespace
}  // namespace kelm
