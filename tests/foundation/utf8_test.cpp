// Decoding UTF-8: a malformed sequence is one replacement character a byte,
// never a character read from a longer form than it needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/utf8.h"

namespace kelm {
namespace {

std::vector<char32_t> Decode(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t pos = 0; pos < s.size();) out.push_back(utf8::Next(s, pos));
  return out;
}

TEST(Utf8, DecodesWellFormedAndRefusesMalformedSequences) {
  constexpr char32_t bad = 0xFFFD;
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<char32_t> expected;
  };
  const Case cases[] = {
      {"ascii", "a/", {U'a', U'/'}},
      {"two bytes", "\xC3\xA9", {0xE9}},
      {"Arabic letter", "\xD8\xB9", {0x639}},
      {"three bytes", "\xE2\x82\xAC", {0x20AC}},
      {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
      {"largest code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
      {"overlong slash in two bytes", "\xC0\xAF", {bad, bad}},
      {"overlong in three bytes", "\xE0\x80\xAF", {bad, bad, bad}},
      {"overlong in four bytes", "\xF0\x80\x80\xAF", {bad, bad, bad, bad}},
      {"surrogate", "\xED\xA0\x80", {bad, bad, bad}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {bad, bad, bad, bad}},
      {"cut short", "\xE2\x82", {bad, bad}},
      {"stray continuation", "\x80" "a", {bad, U'a'}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decode(c.bytes), c.expected) << c.what;
    EXPECT_EQ(utf8::Length(c.bytes), c.expected.size()) << c.what;
  }
}

}  // namespace
}  // namespace kelm
