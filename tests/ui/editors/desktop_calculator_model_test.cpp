// The desk calculator driven key by key, without its window.
#include "ui/editors/desktop_calculator_model.h"

#include <gtest/gtest.h>

namespace kelm {
namespace {

TCalculatorModel Typed(std::string_view keys) {
  TCalculatorModel calc;
  for (char k : keys) EXPECT_TRUE(calc.TypeKey(static_cast<unsigned char>(k))) << "key " << k;
  return calc;
}

TEST(DesktopCalculatorModel, KeySequences) {
  struct Case {
    const char* keys;
    const char* display;
    const char* status;
  };
  const Case cases[] = {
      {"12+3=", "15.0000", "="},
      {"5+=", "10.0000", "+"},
      {"5+==", "15.0000", "+"},
      {"8/0=", "0.0000", "Error"},
      {"200+10%", "20.0000", ""},
      {"12+3=4", "4.0000", "="},          // typing after "=" starts a new number
      {"12+3=.5", "0.5000", "="},
      {".12345", "0.1234", ""},           // a fifth decimal is ignored
      {"2.5", "2.5000", ""},
      {"12N", "-12.0000", ""},
      {"0N", "0.0000", ""},
      {"123\b", "12.0000", ""},
      {"5\b", "0.0000", ""},
      {"5N\b", "0.0000", ""},
      {".25\b", "0.2000", ""},
      {"7+\b", "0.0000", "+"},
      {"7+\b3=", "10.0000", "="},       // erasing after an operator keeps the first number
      {"2+3+4=", "9.0000", "="},
      {"2+3*", "5.0000", "x"},
      {"2+3*4=", "20.0000", "="},
      {"2+*3=", "6.0000", "="},           // a second operator only replaces the first
      {"9-4=", "5.0000", "="},
      {"7/2=", "3.5000", "="},
      {"1/3=", "0.3333", "="},
      {"9S", "3.0000", ""},
      {"4X", "0.2500", ""},
      {"0X", "0.0000", "Error"},
      {"4NS", "0.0000", "Error"},
      {"16+9S", "19.0000", ""},           // the pending operator is applied to the root
      {"5TC3CR", "5.0000", ""},
      {"5TC3LCR", "8.0000", ""},
      {"5TMR", "0.0000", ""},
      {"12c", "0.0000", ""},              // keys are taken upper case
      {"99999999999999999", "99999999999999999.0000", "too large"},
  };
  for (const Case& c : cases) {
    TCalculatorModel calc = Typed(c.keys);
    EXPECT_EQ(calc.Display(), c.display) << c.keys;
    EXPECT_EQ(calc.Status(), c.status) << c.keys;
  }
}

TEST(DesktopCalculatorModel, PaperRoll) {
  TCalculatorModel calc = Typed("12+3=");
  ASSERT_EQ(calc.Paper().size(), 3u);
  EXPECT_EQ(calc.Paper()[0].number, "12.0000");
  EXPECT_EQ(calc.Paper()[0].sign, "");
  EXPECT_EQ(calc.Paper()[1].sign, "+");
  EXPECT_EQ(calc.Paper()[1].number, "3.0000");
  EXPECT_EQ(calc.Paper()[2].sign, "=");
  EXPECT_EQ(calc.Paper()[2].number, "15.0000");

  calc = Typed("200+10%");
  EXPECT_EQ(calc.Paper().back().percent, "%10.0000");
  EXPECT_EQ(calc.Paper().back().sign, "+");
  calc.TypeKey('W');
  EXPECT_TRUE(calc.Paper().empty());
  EXPECT_TRUE(calc.PaperVisible());
  calc.TypeKey('o');
  EXPECT_FALSE(calc.PaperVisible());

  EXPECT_EQ(TCalculatorModel::PaperText(1234567.5L), "1,234,567.5000");
  EXPECT_EQ(TCalculatorModel::PaperText(-1234), "-1,234.0000");
  EXPECT_EQ(TCalculatorModel::PaperText(123), "123.0000");
}

TEST(DesktopCalculatorModel, PasteAndCopy) {
  struct Case {
    const char* before;
    const char* pasted;
    const char* after;
    const char* display;
  };
  const Case cases[] = {
      {"", "1,234.5", "", "1234.5000"},
      {"", "abc", "", "0.0000"},
      {"", "1e5", "", "0.0000"},   // only plain decimal text is a number
      {"", "-2.123456", "", "-2.1235"},
      {"10+", "5", "=", "15.0000"},  // pasted after an operator: the second number
      {"10+5=", "7", "+1=", "8.0000"},
  };
  for (const Case& c : cases) {
    TCalculatorModel calc = Typed(c.before);
    calc.PasteIntoDisplay(c.pasted);
    for (const char* k = c.after; *k; ++k) calc.TypeKey(static_cast<unsigned char>(*k));
    EXPECT_EQ(calc.Display(), c.display) << c.before << " | " << c.pasted;
  }
  EXPECT_EQ(Typed("1234.5").CopyText(), "1234.5000");
  EXPECT_FALSE(TCalculatorModel().TypeKey('Z'));
  EXPECT_EQ(Typed("1234.5").DisplayAmount()->raw(), 12345000);
}

}  // namespace
}  // namespace kelm
