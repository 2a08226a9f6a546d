#include "foundation/expression_parser_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "foundation/utf8.h"

namespace kelm::line_parser {
namespace {

bool IsWordChar(char c) {
  auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || c == '_' || c == '.' ||
         u >= 0x80;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// Shared walk of SubstituteWords and SubstituteMarks.
template <typename Accept>
std::string Substitute(std::string_view text, std::string_view find, std::string_view replacement, Accept accept) {
  std::string out;
  if (find.empty()) return std::string(text);
  out.reserve(text.size());
  bool inString = false;
  for (std::size_t i = 0; i < text.size();) {
    char c = text[i];
    if (c == '"') {
      inString = !inString;
    } else if (!inString && text.compare(i, find.size(), find) == 0 && accept(i, i + find.size())) {
      out += replacement;
      i += find.size();
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

}  // namespace

std::string_view StripStr(std::string_view text) {
  std::size_t count = utf8::Length(text);
  if (count < 2) return {};
  return utf8::Substr(text, 1, count - 2);
}

std::string_view Split(std::string_view& text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      inString = !inString;
    } else if (!inString) {
      if (c == '(') {
        ++depth;
      } else if (c == ')') {
        --depth;
      } else if (c == ';' && depth == 0) {
        std::string_view item = text.substr(0, i);
        text.remove_prefix(i + 1);
        return item;
      }
    }
  }
  std::string_view item = text;
  text = {};
  return item;
}

std::vector<std::string> SplitToList(std::string_view text) {
  std::vector<std::string> items;
  while (!text.empty()) {
    std::string_view item = Split(text);
    if (!item.empty()) items.emplace_back(item);
  }
  return items;
}

std::string SubstituteWords(std::string_view text, std::string_view word, std::string_view replacement) {
  return Substitute(text, word, replacement, [text](std::size_t from, std::size_t to) {
    return (from == 0 || !IsWordChar(text[from - 1])) && (to == text.size() || !IsWordChar(text[to]));
  });
}

std::string SubstituteMarks(std::string_view text, std::string_view mark, std::string_view replacement) {
  return Substitute(text, mark, replacement, [](std::size_t, std::size_t) { return true; });
}

bool TryStrToFloat(std::string_view text, double& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  // from_chars also reads "inf" and "nan": they are not numbers here.
  return ec == std::errc() && ptr == end && std::isfinite(value);
}

bool StrIsFloat(std::string_view text) {
  double value;
  return TryStrToFloat(text, value);
}

double StrToFloatE(std::string_view text) {
  double value;
  return TryStrToFloat(text, value) ? value : 0.0;
}

bool StrIsBool(std::string_view text) { return EqualsNoCase(text, "TRUE") || EqualsNoCase(text, "FALSE"); }

bool StrToBool(std::string_view text) { return EqualsNoCase(text, "TRUE"); }

std::string_view BoolToStr(bool value) { return value ? "TRUE" : "FALSE"; }

std::string FloatToText(double value) {
  if (value == 0.0 || !std::isfinite(value)) return "0";
  constexpr int kDigits = 15;
  // "d.dddddddddddddde±xx": the value correctly rounded to 15 digits.
  char buf[40];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, kDigits - 1);
  std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
  bool negative = sci[0] == '-';
  if (negative) sci.remove_prefix(1);
  std::size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e))
    if (c != '.') digits += c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string_view exp = sci.substr(e + 1);
  if (exp[0] == '+') exp.remove_prefix(1);
  int exponent = 0;
  std::from_chars(exp.data(), exp.data() + exp.size(), exponent);

  std::string out = negative ? "-" : "";
  const int n = static_cast<int>(digits.size());
  if (exponent >= -5 && exponent < kDigits) {
    if (exponent >= 0) {
      int whole = exponent + 1;
      out.append(digits, 0, static_cast<std::size_t>(std::min(n, whole)));
      if (n < whole) out.append(static_cast<std::size_t>(whole - n), '0');
      if (n > whole) {
        out += '.';
        out.append(digits, static_cast<std::size_t>(whole));
      }
    } else {
      out += "0.";
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out += digits;
    }
  } else {
    out += digits[0];
    if (n > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += 'E';
    out += std::to_string(exponent);
  }
  return out;
}

}  // namespace kelm::line_parser
