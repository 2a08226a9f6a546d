#include "foundation/utf8.h"

namespace kelm::utf8 {

std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

namespace {
// Length of the well-formed character at pos, or 1 for a malformed one.
std::size_t CharLength(std::string_view s, std::size_t pos) {
  std::size_t n = SequenceLength(static_cast<unsigned char>(s[pos]));
  if (n == 1 || pos + n > s.size()) return 1;
  for (std::size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(s[pos + i]) & 0xC0) != 0x80) return 1;
  // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not
  // characters: reading them as one would let a byte such as '/' or a quote
  // hide behind a longer form.
  const auto b0 = static_cast<unsigned char>(s[pos]);
  const auto b1 = static_cast<unsigned char>(s[pos + 1]);
  if (n == 2 && b0 < 0xC2) return 1;
  if (n == 3 && ((b0 == 0xE0 && b1 < 0xA0) || (b0 == 0xED && b1 >= 0xA0))) return 1;
  if (n == 4 && ((b0 == 0xF0 && b1 < 0x90) || b0 > 0xF4 || (b0 == 0xF4 && b1 >= 0x90))) return 1;
  return n;
}
}  // namespace

std::size_t Length(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < s.size(); pos += CharLength(s, pos)) ++count;
  return count;
}

std::size_t ByteOffset(std::string_view s, std::size_t index) {
  std::size_t pos = 0;
  for (; index > 0 && pos < s.size(); --index) pos += CharLength(s, pos);
  return pos;
}

std::string_view Substr(std::string_view s, std::size_t start, std::size_t count) {
  std::size_t from = ByteOffset(s, start);
  std::string_view rest = s.substr(from);
  if (count == std::string_view::npos) return rest;
  return rest.substr(0, ByteOffset(rest, count));
}

std::string_view Left(std::string_view s, std::size_t count) { return s.substr(0, ByteOffset(s, count)); }

std::string_view Right(std::string_view s, std::size_t count) {
  std::size_t len = Length(s);
  return count >= len ? s : Substr(s, len - count);
}

char32_t Next(std::string_view s, std::size_t& pos) {
  std::size_t n = CharLength(s, pos);
  auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[pos + i]); };
  char32_t cp;
  if (n == 1) {
    cp = b(0) < 0x80 ? b(0) : 0xFFFD;
  } else if (n == 2) {
    cp = ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
  } else if (n == 3) {
    cp = ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
  } else {
    cp = ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
  }
  pos += n;
  return cp;
}

void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace kelm::utf8
