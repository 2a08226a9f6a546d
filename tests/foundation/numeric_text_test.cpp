#include "foundation/numeric_text.h"

#include <gtest/gtest.h>

namespace kelm {
namespace {

TEST(NumericText, IsNumericStr) {
  struct Case {
    const char* text;
    bool want;
  } cases[] = {
      {"-5", true},  {"-", false},     {".5", false},    {"5.", true},  {"1,2,3", true},
      {"1.2.3", false}, {"--5", false}, {"", false},     {"7", true},   {",5", false},
      {"5-", false},  {"1,2.3", true},  {"12a", false},  {"-1,234.5", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsNumericStr(c.text), c.want) << c.text;
}

TEST(NumericText, DigitsAndDigitCharacters) {
  EXPECT_TRUE(IsAllDigits("ab1"));
  EXPECT_FALSE(IsAllDigits("abc"));
  EXPECT_FALSE(IsAllDigits(""));
  EXPECT_TRUE(IsDigit('0'));
  EXPECT_FALSE(IsDigit('a'));
  EXPECT_EQ(Digit2Char(7), '7');
  EXPECT_EQ(Char2Digit('7'), 7);
}

TEST(NumericText, CertifyFormula) {
  struct Case {
    const char* formula;
    bool accepted;
    const char* after;
  } cases[] = {
      {"   ", false, "   "},
      {"a", false, "a"},
      {"3 x 4+1", true, "3x4+1"},
      {"2 x 3", true, "2x3"},
      {"12a", true, "12"},
      {"12a5", false, "12a5"},
      {"12a+5", true, "12+5"},
      {"  1 2 / 4  ", true, "12/4"},
      {"a12", true, "12"},
      {"1.5|2*3:4-1", true, "1.5|2*3:4-1"},
  };
  for (const auto& c : cases) {
    std::string formula = c.formula;
    EXPECT_EQ(CertifyFormualToEvalue(formula), c.accepted) << c.formula;
    EXPECT_EQ(formula, c.after) << c.formula;
  }
}

}  // namespace
}  // namespace kelm
