#include <gtest/gtest.h>

#include "foundation/amount.h"
#include "foundation/format.h"

namespace kelm {
namespace {

using namespace amount_literals;

TEST(Format, MessagePatterns) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {Format("%s", {"abc"}), "abc"},
      {Format("%s-%s-%s", {"05", "01", "2015"}), "05-01-2015"},
      {Format("%d items", {42}), "42 items"},
      {Format("%.2d/100", {5}), "05/100"},
      {Format("%.2d/100", {45}), "45/100"},
      {Format("%.3d", {-5}), "-005"},
      {Format("%5d|%-5d|", {42, 42}), "   42|42   |"},
      {Format("%1:s %0:s", {"world", "hello"}), "hello world"},
      {Format("%1:s %s", {"a", "b", "c"}), "b c"},
      {Format("100%%", {}), "100%"},
      {Format("%1.2x", {10}), "0a"},
      {Format("%X", {255}), "FF"},
      {Format("%.2f", {1234.5_amt}), "1234.50"},
      {Format("%.2f", {-0.005_amt}), "-0.01"},
      {Format("%.6f", {0.0001_amt}), "0.000100"},
      {Format("%n", {1234567.891_amt}), "1,234,567.89"},
      {Format("%.1f", {2.25}), "2.2"},
      {Format("%e", {1500.0}), "1.50000000000000E+003"},
      {Format("%g", {0.5}), "0.5"},
      {Format("%*d", {4, 7}), "   7"},
      {Format("%.3s", {"abcdef"}), "abc"},
      // Width and precision count characters, not bytes.
      {Format("%-6s|", {"مرحبا"}), "مرحبا |"},
      {Format("%.2s", {"éèà"}), "éè"},
      {Format("%s", {123}), "123"},
      {Format("%s", {12.5_amt}), "12.5000"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Format, BadFormatsRaiseAndNeverCrash) {
  const char* bad[] = {"%", "abc %", "%q", "%.", "%5", "%1:s", "%d %d"};
  for (const char* f : bad) EXPECT_THROW(Format(f, {1}), EFormatError) << f;
  EXPECT_THROW(Format("%d", {"text"}), EFormatError);
  EXPECT_THROW(Format("%f", {"text"}), EFormatError);
  EXPECT_THROW(Format("%99999d", {1}), EFormatError);
}

}  // namespace
}  // namespace kelm
