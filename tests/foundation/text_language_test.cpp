#include "foundation/text_language.h"

#include <gtest/gtest.h>

namespace kelm {
namespace {

const std::string kArabicWord = "\u0641\u0627\u062A\u0648\u0631\u0629";  // "فاتورة"

TEST(StringLanguageType, MarksOfTheText) {
  struct Case {
    std::string text;
    bool stop, firstWord;
    int want;
  } cases[] = {
      {kArabicWord + " 12", false, false, 5},
      {kArabicWord + "12", true, false, 5},
      {"123", false, false, 1},
      {"", false, false, 0},
      {"  - , ", false, false, 0},
      {"Invoice", false, false, 2},
      {"Invoice 12", false, false, 3},
      {kArabicWord, false, false, 4},
      {kArabicWord + " Invoice", false, false, 6},
      {kArabicWord + " Invoice 12", false, false, 7},
      {kArabicWord + " Invoice 12", true, false, 6},    // the scan stops at the first foreign letter
      {kArabicWord + " Invoice", true, true, 4},        // first word only
      {"  " + kArabicWord + " x", true, true, 4},       // leading blanks are trimmed first
      {kArabicWord + "\r\n" + kArabicWord, true, false, 4},  // line breaks are white space
      {"\u0661\u0662", false, false, 1},                 // Arabic-Indic digits are numbers
      {"\u00AB" + kArabicWord + "\u00BB", false, false, 4},
      {"\u00E9l\u00E8ve", false, false, 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StringLanguageType(c.text, c.stop, c.firstWord), c.want) << c.text;
  EXPECT_EQ(StringLanguageTypeNames[5], "all arabic with numbers");
}

TEST(StringLanguageType, ArabicTests) {
  EXPECT_TRUE(IsArabicString(kArabicWord + " 2024"));
  EXPECT_FALSE(IsArabicString(kArabicWord + " Invoice"));
  EXPECT_TRUE(IsFirstWordArabicString(kArabicWord + " Invoice"));
  EXPECT_FALSE(IsFirstWordArabicString("Invoice " + kArabicWord));
  EXPECT_TRUE(HasArabicChars("Invoice " + kArabicWord));
  EXPECT_FALSE(HasArabicChars("Invoice 12 \u00E9"));
  EXPECT_FALSE(HasArabicChars("\u0661\u0662"));
}

}  // namespace
}  // namespace kelm
