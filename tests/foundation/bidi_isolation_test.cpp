#include "foundation/bidi_isolation.h"

#include <gtest/gtest.h>

namespace kelm {
namespace {

const std::string kLri = "\u2066", kFsi = "\u2068", kPdi = "\u2069";
const std::string kArabicFree = "\u0645\u062A\u0627\u062D";  // "متاح"

TEST(BidiIsolation, ValuesAreWrappedOnceAndEmptyStaysEmpty) {
  const struct {
    std::string value, leftToRight, firstStrong;
  } cases[] = {
      {"5,120 Mb", kLri + "5,120 Mb" + kPdi, kFsi + "5,120 Mb" + kPdi},
      {"/home/x/data", kLri + "/home/x/data" + kPdi, kFsi + "/home/x/data" + kPdi},
      {kArabicFree, kLri + kArabicFree + kPdi, kFsi + kArabicFree + kPdi},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsolateLeftToRight(c.value), c.leftToRight) << c.value;
    EXPECT_EQ(IsolateFirstStrong(c.value), c.firstStrong) << c.value;
  }
}

// A line of a right-to-left interface gets one leading mark.
TEST(BidiIsolation, RightToLeftLineStartsWithOneMark) {
  const std::string kRlm = "\u200F";
  const std::string line = IsolateLeftToRight("5,120 Mb") + " " + kArabicFree;
  EXPECT_EQ(RightToLeftLine(line), kRlm + line);
  EXPECT_EQ(RightToLeftLine(kRlm + line), kRlm + line);
  EXPECT_EQ(RightToLeftLine(""), "");
}

// A value with its unit inside an Arabic sentence comes back unchanged once
// the marks are taken out; other characters of the same UTF-8 lead bytes stay.
TEST(BidiIsolation, WithoutDirectionMarksGivesBackTheText) {
  const struct {
    std::string text, plain;
  } cases[] = {
      {RightToLeftLine(IsolateLeftToRight("5,120 Mb") + " " + kArabicFree), "5,120 Mb " + kArabicFree},
      {IsolateFirstStrong(IsolateLeftToRight("2445 MHz")), "2445 MHz"},
      {"\u2067x\u2069\u200E", "x"},                      // RLI and LRM too
      {"a\u2026b\u2070c\u2065d\u200De", "a\u2026b\u2070c\u2065d\u200De"},  // their neighbours are kept
      {"\xE2\x81", "\xE2\x81"},                      // a cut sequence is left as it is
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WithoutDirectionMarks(c.text), c.plain) << c.text;
}

}  // namespace
}  // namespace kelm
