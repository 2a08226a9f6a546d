#include "foundation/string_codes.h"

#include "foundation/errors.h"
#include "foundation/utf8.h"

namespace kelm {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr char32_t kHighestChar = 0x10FFFF;

}  // namespace

bool WidenOriginalNumByADigit(char32_t digit) { return digit == U'9'; }

std::string StrSmartInc(std::string_view code, bool widen, bool nineToA) {
  // Digits are single bytes in UTF-8, so byte positions serve here.
  std::size_t runBegin = 0, runLength = 0;
  for (std::size_t i = 0; i < code.size();) {
    if (!IsDigit(code[i])) {
      ++i;
      continue;
    }
    std::size_t begin = i;
    while (i < code.size() && IsDigit(code[i])) ++i;
    if (i - begin >= runLength) {
      runBegin = begin;
      runLength = i - begin;
    }
  }
  std::string out(code);
  if (runLength == 0) return out;
  std::size_t runEnd = runBegin + runLength;

  if (widen) {
    bool allCarry = true;
    for (std::size_t i = runBegin; i < runEnd && allCarry; ++i) allCarry = WidenOriginalNumByADigit(code[i]);
    if (allCarry) {
      // The run itself grows, so text after it keeps its place.
      for (std::size_t i = runBegin; i < runEnd; ++i) out[i] = '0';
      out.insert(runEnd, 1, '0');
      return out;
    }
  }
  for (std::size_t i = runEnd; i-- > runBegin;) {
    if (out[i] != '9') {
      ++out[i];
      break;
    }
    out[i] = (nineToA && i == runBegin) ? 'A' : '0';
  }
  return out;
}

std::string StrIncrement(std::string_view text) {
  std::u32string chars;
  for (std::size_t pos = 0; pos < text.size();) chars += utf8::Next(text, pos);
  std::size_t i = chars.size();
  for (; i > 0; --i) {
    char32_t& c = chars[i - 1];
    if (c == kHighestChar) {
      c = 1;
      continue;
    }
    c = (c == 0xD7FF) ? 0xE000 : c + 1;  // surrogates are not characters
    break;
  }
  std::string out;
  if (i == 0) {  // every character carried
    out.assign(text);
    out += '\x01';
    return out;
  }
  out.reserve(text.size() + 1);
  for (char32_t c : chars) utf8::Append(out, c);
  return out;
}

int64_t SubStrToInt(std::string_view text, int position, int count) {
  if (count < 1) throw TpExceptionProgram("SubStrToInt: a count of at least 1 is required");
  if (position < 1)
    throw TpExceptionProgram("SubStrToInt: position " + std::to_string(position) + " is outside the text");
  std::size_t from = utf8::ByteOffset(text, static_cast<std::size_t>(position - 1));
  if (text.size() - from < static_cast<std::size_t>(count)) return 0;
  int64_t value = 0;
  for (std::size_t i = from; i < from + static_cast<std::size_t>(count); ++i) {
    if (!IsDigit(text[i])) return 0;
    if (__builtin_mul_overflow(value, 10, &value) || __builtin_add_overflow(value, text[i] - '0', &value))
      throw TpExceptionRuntime("number too large: " + std::string(text.substr(from, static_cast<std::size_t>(count))));
  }
  return value;
}

bool CertifyStringAsToBeAValidCode(std::string_view text) {
  if (text.empty() || text.front() == '-' || text.find("--") != std::string_view::npos) return false;
  for (char c : text) {
    bool allowed = IsDigit(c) || (c >= 'A' && c <= 'Z') ||
                   (c != 0 && std::string_view("\"$&-./:[]").find(c) != std::string_view::npos);
    if (!allowed) return false;
  }
  return true;
}

bool RollNbrHasImposedFormat(std::string_view text) {
  if (text.size() != 6 || text[0] != 'R') return false;
  for (std::size_t i = 1; i < 6; ++i)
    if (!IsDigit(text[i])) return false;
  return true;
}

}  // namespace kelm
