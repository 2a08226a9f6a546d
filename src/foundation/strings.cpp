#include "foundation/strings.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/utf8.h"

namespace kelm {
namespace {

[[noreturn]] void ThrowPosition(const char* routine, int position) {
  throw TpExceptionProgram(std::string(routine) + ": position " + std::to_string(position) +
                           " is outside the text");
}

// Decodes the character at pos, upper-cased, and advances pos past it.
inline char32_t NextUpper(std::string_view s, std::size_t& pos) {
  unsigned char b = static_cast<unsigned char>(s[pos]);
  if (b < 0x80) {
    ++pos;
    return UpperChr(b);
  }
  return UpperChr(utf8::Next(s, pos));
}

// Byte offset where the last character starts (0 for the empty text).
std::size_t LastCharStart(std::string_view s) {
  std::size_t n = s.size();
  for (std::size_t back = 1; back <= 4 && back <= n; ++back) {
    std::size_t start = n - back;
    if ((static_cast<unsigned char>(s[start]) & 0xC0) != 0x80) {
      std::size_t pos = start;
      utf8::Next(s, pos);
      return pos == n ? start : n - 1;
    }
  }
  return n == 0 ? 0 : n - 1;
}

std::string Encode(char32_t c) {
  std::string s;
  utf8::Append(s, c);
  return s;
}

bool IsBlankOnly(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// Replaces every occurrence, scanning once from left to right.
std::string ReplaceAll(std::string_view text, std::string_view searched, std::string_view replacement) {
  if (searched.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(searched, from)) != std::string_view::npos; from = at + searched.size()) {
    out.append(text, from, at - from);
    out.append(replacement);
  }
  out.append(text, from);
  return out;
}

}  // namespace

// ---- Cutting and padding ------------------------------------------------

std::string StrLeft(std::string_view text, int n) {
  if (n <= 0) return {};
  return std::string(utf8::Left(text, static_cast<std::size_t>(n)));
}

std::string StrRight(std::string_view text, int n) {
  if (n <= 0) return {};
  return std::string(utf8::Right(text, static_cast<std::size_t>(n)));
}

std::string SubStrLeft(std::string_view text, int position) {
  if (position < 1) ThrowPosition("SubStrLeft", position);
  std::size_t offset = utf8::ByteOffset(text, static_cast<std::size_t>(position - 1));
  if (offset == text.size() && utf8::Length(text) + 1 < static_cast<std::size_t>(position))
    ThrowPosition("SubStrLeft", position);
  return std::string(text.substr(offset));
}

std::string StrReplicate(char32_t c, int n) {
  if (n <= 0) return {};
  std::string one = Encode(c);
  std::string out;
  out.reserve(one.size() * static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out += one;
  return out;
}

std::string Space(int n) { return n <= 0 ? std::string() : std::string(static_cast<std::size_t>(n), ' '); }

std::string StrPadRight(std::string_view text, int n, char32_t c) {
  if (n <= 0) return {};
  std::size_t len = utf8::Length(text);
  std::size_t want = static_cast<std::size_t>(n);
  if (len >= want) return std::string(utf8::Left(text, want));
  std::string out(text);
  out += StrReplicate(c, static_cast<int>(want - len));
  return out;
}

std::string StrPadLeft(std::string_view text, int n, char32_t c) {
  if (n <= 0) return {};
  std::size_t len = utf8::Length(text);
  std::size_t want = static_cast<std::size_t>(n);
  if (len >= want) return std::string(utf8::Right(text, want));
  std::string out = StrReplicate(c, static_cast<int>(want - len));
  out += text;
  return out;
}

char32_t StrFirstChar(std::string_view text) {
  if (text.empty()) return U' ';
  std::size_t pos = 0;
  return utf8::Next(text, pos);
}

char32_t StrLastChar(std::string_view text) {
  if (text.empty()) return U' ';
  std::size_t pos = LastCharStart(text);
  return utf8::Next(text, pos);
}

std::string StrDropLast(std::string_view text) { return std::string(text.substr(0, LastCharStart(text))); }

std::string StrLastSection(std::string_view text, char32_t c) {
  std::string sep = Encode(c);
  std::size_t at = text.rfind(sep);
  return std::string(at == std::string_view::npos ? text : text.substr(at + sep.size()));
}

std::string EliminateFirstPartOfTheString(std::string_view text, char32_t c) {
  std::string sep = Encode(c);
  std::size_t at = text.find(sep);
  return std::string(at == std::string_view::npos ? text : text.substr(at + sep.size()));
}

std::string EliminateLastPartOfTheString(std::string_view text, char32_t c) {
  std::size_t at = text.find(Encode(c));
  return std::string(at == std::string_view::npos ? text : text.substr(0, at));
}

std::string StrStripChars(std::string_view text, std::string_view chars) {
  std::u32string set;
  for (std::size_t pos = 0; pos < chars.size();) set += utf8::Next(chars, pos);
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t start = pos;
    char32_t c = utf8::Next(text, pos);
    if (set.find(c) == std::u32string::npos) out.append(text, start, pos - start);
  }
  return out;
}

// ---- Case and characters --------------------------------------------------

std::string UpperStr(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    unsigned char b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {
      out += static_cast<char>(UpperChr(b));
      ++pos;
      continue;
    }
    std::size_t start = pos;
    char32_t c = utf8::Next(text, pos);
    char32_t u = UpperChr(c);
    if (u == c)
      out.append(text, start, pos - start);  // also keeps malformed bytes as they are
    else
      utf8::Append(out, u);
  }
  return out;
}

bool StrConvertUpper(std::string& text) {
  std::string upper = UpperStr(text);
  if (upper == text) return false;
  text = std::move(upper);
  return true;
}

std::string StrCapitalWords(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool inWord = false;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t start = pos;
    char32_t c = utf8::Next(text, pos);
    char32_t u = inWord ? c : UpperChr(c);
    if (u == c)
      out.append(text, start, pos - start);
    else
      utf8::Append(out, u);
    if (!IsCombiningMark(c)) inWord = IsLetterChar(c);
  }
  return out;
}

std::string StrBoolean(bool value) { return value ? "T" : "F"; }

std::string StrCreateGUID() {
  unsigned char b[16];
  std::size_t got = 0;
  while (got < sizeof b) {
    ssize_t n = getrandom(b + got, sizeof b - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw TpExceptionRuntime(std::string("cannot create a GUID: ") + std::strerror(errno));
    }
    got += static_cast<std::size_t>(n);
  }
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4 (random)
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "{";
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += kHex[b[i] >> 4];
    out += kHex[b[i] & 0x0F];
  }
  out += '}';
  return out;
}

std::string StrPluralName(std::string_view name, bool plural) {
  if (!plural || name.empty()) return std::string(name);
  char32_t last = StrLastChar(name);
  if (last == U's' || last == U'S') return std::string(name);
  if (last == U'y' || last == U'Y') {
    std::string_view before = name.substr(0, name.size() - 1);
    char32_t prev = UpperChr(StrLastChar(before));
    if (before.empty() || (prev != U'E' && prev != U'A')) return std::string(before) + "ies";
  }
  bool capital = IsUpperCaseChar(last) || !IsLetterChar(last);
  return std::string(name) + (capital ? "S" : "s");
}

std::string StrPluralName(std::string_view name, int count) { return StrPluralName(name, count > 1); }

// ---- Comparisons ----------------------------------------------------------

bool StrInRange(std::string_view text, std::string_view bound1, std::string_view bound2) {
  if (bound2 < bound1) std::swap(bound1, bound2);
  return bound1 <= text && text <= bound2;
}

bool StrEqualX2X(std::string_view a, std::string_view b) {
  std::size_t pa = 0, pb = 0;
  while (pa < a.size() && pb < b.size())
    if (NextUpper(a, pa) != NextUpper(b, pb)) return false;
  return true;
}

int StrMatchLength(std::string_view a, std::string_view b) {
  int count = 0;
  std::size_t pa = 0, pb = 0;
  while (pa < a.size() && pb < b.size() && NextUpper(a, pa) == NextUpper(b, pb)) ++count;
  return count;
}

int StrCompareL2S(std::string_view longText, std::string_view shortText) {
  if (longText == shortText) return 1;
  if (longText.empty()) return 0;
  if (shortText.empty()) return 2;
  std::size_t pl = 0, ps = 0;
  while (ps < shortText.size()) {
    if (pl >= longText.size()) return 0;
    char32_t l = NextUpper(longText, pl);
    char32_t s = NextUpper(shortText, ps);
    if (l < s) return 0;
    if (l > s) return 2;
  }
  return 1;
}

bool StrEqualL2S(std::string_view longText, std::string_view shortText) {
  return StrCompareL2S(longText, shortText) == 1;
}

bool StrInRangeL2S(std::string_view text, std::string_view lowKey, std::string_view highKey) {
  return StrCompareL2S(text, lowKey) != 0 && StrCompareL2S(text, highKey) != 2;
}

bool Str1IsPartOfStr2(std::string_view first, std::string_view second) {
  return !first.empty() && !second.empty() && second.starts_with(first);
}

// ---- Cleaning and transforming ---------------------------------------------

std::string StrTransform(std::string_view text, std::string_view searched, std::string_view replacement) {
  if (!replacement.empty() || searched.empty()) return ReplaceAll(text, searched, replacement);
  // Deleting can join the pieces around a deletion into a new occurrence,
  // which must start less than one searched length before the deletion.
  std::string out(text);
  std::size_t from = 0;
  for (std::size_t at; (at = out.find(searched, from)) != std::string::npos;) {
    out.erase(at, searched.size());
    from = at >= searched.size() - 1 ? at - (searched.size() - 1) : 0;
  }
  return out;
}

std::string StrTransformWildCharsIntoRegularChars(std::string_view text, std::string_view wildcard,
                                                  std::string_view replacement) {
  return ReplaceAll(text, wildcard, replacement);
}

std::string CaterForApostrophes(std::string_view text) { return ReplaceAll(text, "'", "''"); }

std::string StrUnQuote(std::string_view text) {
  auto trim = [](std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
  };
  std::string_view s = trim(text);
  if (s.size() < 2) return std::string(s);
  static constexpr std::string_view kOpen = "'\"[{";
  static constexpr std::string_view kClose = "'\"]}";
  std::size_t kind = kOpen.find(s.front());
  if (kind != std::string_view::npos && s.back() == kClose[kind]) return std::string(trim(s.substr(1, s.size() - 2)));
  return std::string(s);
}

std::string StrKeepExcelStringFormat(std::string_view value, bool keep) {
  if (!keep || value.starts_with("=\"")) return std::string(value);
  return "=\"" + ReplaceAll(value, "\"", "\"\"") + "\"";
}

TSeparatedText SeparateNonChars(std::string_view text) {
  auto isSpecial = [](char32_t c) {
    return c < 0x80 && std::string_view("#%&<>?[").find(static_cast<char>(c)) != std::string_view::npos;
  };
  auto isWordChar = [&](char32_t c) { return IsLetterChar(c) || IsRightToLeftChar(c) || isSpecial(c); };
  auto isDigit = [](char32_t c) { return (c >= U'0' && c <= U'9') || IsArabicIndicDigit(c); };

  TSeparatedText r;
  std::size_t begin = 0;
  for (std::size_t pos = 0;;) {
    if (pos >= text.size()) {  // nothing but decoration
      r.core = std::string(text);
      return r;
    }
    begin = pos;
    char32_t c = utf8::Next(text, pos);
    if (isDigit(c) || isWordChar(c)) break;
  }
  std::size_t end = text.size();
  while (end > begin) {
    std::size_t start = LastCharStart(text.substr(0, end));
    std::size_t pos = start;
    if (isWordChar(utf8::Next(text, pos))) break;
    end = start;
  }
  r.prefix = std::string(text.substr(0, begin));
  r.core = std::string(text.substr(begin, end - begin));
  r.suffix = std::string(text.substr(end));
  return r;
}

std::string MemoTrimTrail(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pending = 0;  // trailing blanks, tabs and zeros of the line so far
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\0') {
      ++pending;
      out += c;
    } else if (IsLineBreak(c)) {
      out.resize(out.size() - pending);
      pending = 0;
      out += c;
    } else {
      pending = 0;
      out += c;
    }
  }
  out.resize(out.size() - pending);
  while (!out.empty() && (IsLineBreak(out.back()) || out.back() == ' ' || out.back() == '\t' || out.back() == '\0'))
    out.pop_back();
  return out;
}

std::string StrOneLine(std::string_view text, bool firstLineOnly) {
  if (firstLineOnly) return std::string(text.substr(0, text.find_first_of("\r\n")));
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t begin = text.find_first_not_of("\r\n", pos);
    if (begin == std::string_view::npos) break;
    std::size_t end = text.find_first_of("\r\n", begin);
    if (end == std::string_view::npos) end = text.size();
    if (!out.empty()) out += ", ";
    out.append(text, begin, end - begin);
    pos = end;
  }
  return out;
}

std::string LimitRange(std::string_view name, std::string_view defaultFrom, std::string_view from,
                       std::string_view to, std::string_view defaultTo) {
  bool fromDefault = from == defaultFrom;
  bool toDefault = to == defaultTo;
  if (fromDefault && toDefault) return {};
  if (from == to) return Format("%s equal to %s", {name, from});
  if (fromDefault) return Format("%s up until %s", {name, to});
  if (toDefault) return Format("%s starting from %s", {name, from});
  return Format("%s ranging from %s to %s", {name, from, to});
}

// ---- Void values ---------------------------------------------------------------

std::string NormalizedVoidDisplay(std::string_view text) {
  if (text.empty()) return "<default>";
  if (IsBlankOnly(text)) return "<empty>";
  return std::string(text);
}

int KindOfVoidDisplay(std::string_view text) {
  if (text.empty() || text == "<default>") return 1;
  if (IsBlankOnly(text) || text == "<empty>") return 2;
  return 0;
}

// ---- Small wrappers -------------------------------------------------------------

uint16_t pStrToWord(std::string_view text) {
  std::size_t pos = 0;
  if (pos >= text.size()) return 0;
  char32_t first = utf8::Next(text, pos);
  if (pos >= text.size()) return 0;
  char32_t second = utf8::Next(text, pos);
  if (first > 0xFF || second > 0xFF) throw TpExceptionProgram("pStrToWord: character beyond one byte");
  return static_cast<uint16_t>(first | (second << 8));
}

bool TypableChar(char32_t c, int fontCharset) { return fontCharset == 204 || !IsControlChar(c); }

bool SameIdentifier(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace kelm
