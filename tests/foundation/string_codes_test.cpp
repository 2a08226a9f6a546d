#include "foundation/string_codes.h"

#include <gtest/gtest.h>

#include "foundation/errors.h"

namespace kelm {
namespace {

TEST(StrSmartInc, CountsUpTheLongestRunOfDigits) {
  struct Case {
    const char* code;
    bool widen, nineToA;
    const char* want;
  } cases[] = {
      // a run of nines carried over, kept to its width or widened
      {"INV0099", false, false, "INV0100"},
      {"A99", false, false, "A00"},
      {"A99", true, false, "A000"},
      {"A19", true, false, "A20"},
      {"X9", false, true, "XA"},
      {"ABC", false, false, "ABC"},
      {"ABC", true, true, "ABC"},
      {"ITEM99", true, false, "ITEM000"},
      {"A99", false, true, "AA0"},
      // which run counts
      {"12-345-67", false, false, "12-346-67"},  // the longest
      {"12-34", false, false, "12-35"},          // the last of equal length
      {"7AB", false, false, "8AB"},
      {"INV99-X", true, false, "INV000-X"},      // a widened run grows in place
      {"9", true, false, "00"},
      {"9", false, false, "0"},
      {"0", true, false, "1"},
      {"", true, false, ""},
      {"\u0641\u0627\u062A\u0648\u0631\u0629-0009", false, false, "\u0641\u0627\u062A\u0648\u0631\u0629-0010"},
      {"\u00E9t\u00E9-19", false, false, "\u00E9t\u00E9-20"},
      {"~KELM000", false, false, "~KELM001"},
      {"TMP99999", false, false, "TMP00000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StrSmartInc(c.code, c.widen, c.nineToA), c.want)
        << c.code << " widen=" << c.widen << " nineToA=" << c.nineToA;
}

TEST(StrSmartInc, WidenTestIsTheCarryOfADigit) {
  EXPECT_TRUE(WidenOriginalNumByADigit(U'9'));
  EXPECT_FALSE(WidenOriginalNumByADigit(U'8'));
}

TEST(StrIncrement, NextTextInCodePointOrder) {
  struct Case {
    std::string text, want;
  } cases[] = {
      {"abc", "abd"},
      {"", "\x01"},
      {"a\U0010FFFF", "b\x01"},                  // the highest character carries
      {"\U0010FFFF\U0010FFFF", "\U0010FFFF\U0010FFFF\x01"},
      {"\u00E9", "\u00EA"},
      {"\u00FF", "\u0100"},                      // no carry below the highest character
      {"x\uD7FF", "x\uE000"},                   // surrogates are skipped
  };
  for (const auto& c : cases) {
    std::string got = StrIncrement(c.text);
    EXPECT_EQ(got, c.want) << c.text;
    EXPECT_GT(got, c.text) << c.text;  // an exclusive upper bound of everything starting with the text
  }
}

TEST(SubStrToInt, DigitsAtAPosition) {
  struct Case {
    const char* text;
    int position, count;
    int64_t want;
  } cases[] = {
      {"AB1234", 3, 4, 1234}, {"AB1234", 3, 2, 12}, {"AB1234", 5, 3, 0},   // too short
      {"AB12X4", 3, 4, 0},    {"AB1234", 1, 2, 0},  {"\u00E9\u00E942", 3, 2, 42},
      {"AB", 9, 1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(SubStrToInt(c.text, c.position, c.count), c.want) << c.text;
  EXPECT_THROW(SubStrToInt("123", 1, 0), TpExceptionProgram);
  EXPECT_THROW(SubStrToInt("123", 0, 1), TpExceptionProgram);
  EXPECT_THROW(SubStrToInt("99999999999999999999", 1, 20), TpExceptionRuntime);
}

TEST(CodeChecks, ValidCodesAndRollNumbers) {
  struct Case {
    const char* text;
    bool want;
  } codes[] = {
      {"A-1", true},  {"-A1", false}, {"A--1", false}, {"a1", false}, {"A 1", false}, {"", false},
      {"\"$&-./09:AZ[]", true}, {"A_1", false}, {"\u00C91", false},
  };
  for (const auto& c : codes) EXPECT_EQ(CertifyStringAsToBeAValidCode(c.text), c.want) << c.text;

  Case rolls[] = {{"R12345", true}, {"R1234", false}, {"R123456", false}, {"r12345", false}, {"R1234X", false}};
  for (const auto& c : rolls) EXPECT_EQ(RollNbrHasImposedFormat(c.text), c.want) << c.text;
}

}  // namespace
}  // namespace kelm
