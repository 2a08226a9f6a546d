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

// A value with its unit inside an Arabic sentence comes back unchanged once
// the marks are taken out; other characters of the same UTF-8 lead bytes stay.
TEST(BidiIsolation, WithoutIsolatesGivesBackTheText) {
  const struct {
    std::string text, plain;
  } cases[] = {
      {IsolateLeftToRight("5,120 Mb") + " " + kArabicFree, "5,120 Mb " + kArabicFree},
      {IsolateFirstStrong(IsolateLeftToRight("2445 MHz")), "2445 MHz"},
      {"\u2067x\u2069", "x"},                      // RLI too
      {"a\u2026b\u2070c\u2065", "a\u2026b\u2070c\u2065"},  // neighbours of the isolates are kept
      {"\xE2\x81", "\xE2\x81"},                    // a cut sequence is left as it is
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WithoutIsolates(c.text), c.plain) << c.text;
}

}  // namespace
}  // namespace kelm
