#include "foundation/integer_text.h"

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/errors.h"

namespace kelm {
namespace {

TEST(IntegerText, FormatLongInt) {
  struct Case {
    int64_t value;
    const char* want;
  } cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {1234567, "1,234,567"},
      {999'999'999'999'999, "999,999,999,999,999"},
      {-1234, "-1,234"},
      {-123, "-123"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatLongInt(c.value), c.want) << c.value;
  EXPECT_THROW(FormatLongInt(1'000'000'000'000'000), TpExceptionProgram);
  EXPECT_THROW(FormatLongInt(INT64_MIN), TpExceptionProgram);
}

TEST(IntegerText, ZeroLeadingDigits) {
  struct Case {
    int64_t value;
    int width;
    const char* want;
  } cases[] = {
      {7, 3, "007"},
      {12345, 3, "345"},
      {-5, 3, "000"},
      {5, 0, ""},
      {0, 4, "0000"},
      {INT64_MAX, 32, "00000000000009223372036854775807"},
  };
  for (const auto& c : cases) EXPECT_EQ(Int2ZLeadStr(c.value, c.width), c.want) << c.value << " " << c.width;
  EXPECT_THROW(Int2ZLeadStr(1, 33), TpExceptionProgram);
  EXPECT_THROW(Int2ZLeadStr(1, -1), TpExceptionProgram);

  // The buffer form writes exactly `width` characters and nothing past them.
  char buffer[8];
  std::memset(buffer, '#', sizeof buffer);
  Int2ZLeadStrBuf(42, 5, buffer);
  EXPECT_EQ(std::string(buffer, sizeof buffer), "00042###");
}

}  // namespace
}  // namespace kelm
