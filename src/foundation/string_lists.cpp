#include "foundation/string_lists.h"

#include <charconv>

#include "foundation/errors.h"
#include "foundation/strings.h"
#include "foundation/utf8.h"

namespace kelm {
namespace {

// The separator set as a quick test: ASCII separators by table, others by search.
class SeparatorSet {
 public:
  explicit SeparatorSet(std::string_view chars) {
    for (std::size_t pos = 0; pos < chars.size();) {
      char32_t c = utf8::Next(chars, pos);
      if (c < 0x80)
        ascii_[c] = true;
      else
        others_ += c;
    }
  }
  bool Contains(char32_t c) const { return c < 0x80 ? ascii_[c] : others_.find(c) != std::u32string::npos; }

 private:
  bool ascii_[0x80] = {};
  std::u32string others_;
};

bool IsNumberChar(char c) { return c == '-' || (c >= '0' && c <= '9'); }

template <class List>
bool InList(std::string_view text, const List& list) {
  for (const auto& item : list)
    if (text == item) return true;
  return false;
}

template <class List>
bool InListL2S(std::string_view text, const List& keys) {
  for (const auto& key : keys)
    if (StrEqualL2S(text, key)) return true;
  return false;
}

}  // namespace

void StrAppendList(std::string& list, std::string_view item, std::string_view separator) {
  if (!list.empty()) list += separator;
  list += item;
}

std::string StrSmartConcatenateWithSeparator(std::string_view first, std::string_view second,
                                             std::string_view separator) {
  if (first.empty()) return std::string(second);
  if (second.empty()) return std::string(first);
  std::string out;
  out.reserve(first.size() + separator.size() + second.size());
  out.append(first).append(separator).append(second);
  return out;
}

TStringArray StrCutIntoArray(std::string_view text, std::string_view separators) {
  SeparatorSet set(separators);
  TStringArray parts;
  std::size_t begin = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t at = pos;
    if (!set.Contains(utf8::Next(text, pos))) continue;
    if (at > begin) parts.emplace_back(text.substr(begin, at - begin));
    begin = pos;
  }
  if (begin < text.size()) parts.emplace_back(text.substr(begin));
  return parts;
}

TStringArray StrCutIntoArrayAcceptEmpty(std::string_view text, std::string_view separators) {
  SeparatorSet set(separators);
  TStringArray parts;
  std::size_t begin = 0;
  bool quoted = false;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t at = pos;
    char32_t c = utf8::Next(text, pos);
    if (c == U'"') quoted = !quoted;
    if (quoted || !set.Contains(c)) continue;
    parts.emplace_back(text.substr(begin, at - begin));
    begin = pos;
  }
  if (begin < text.size()) parts.emplace_back(text.substr(begin));
  return parts;
}

std::string StrCutArrayToStr(const TStringArray& items, int highestIndex) {
  if (highestIndex >= static_cast<int>(items.size()))
    throw TpExceptionProgram("StrCutArrayToStr: index " + std::to_string(highestIndex) + " is beyond the array");
  std::string out;
  for (int i = 0; i <= highestIndex; ++i) {
    if (i > 0) out += ", ";
    out += '\'';
    out += items[static_cast<std::size_t>(i)];
    out += '\'';
  }
  return out;
}

bool StrInList(std::string_view text, std::initializer_list<std::string_view> list) { return InList(text, list); }
bool StrInList(std::string_view text, const TStringArray& list) { return InList(text, list); }

bool StrInListL2S(std::string_view text, std::initializer_list<std::string_view> keys) {
  return InListL2S(text, keys);
}
bool StrInListL2S(std::string_view text, const TStringArray& keys) { return InListL2S(text, keys); }

bool StrContainsWords(std::string_view text, const TStringArray& words) {
  std::string upper = UpperStr(text);
  for (const auto& word : words)
    if (upper.find(word) == std::string::npos) return false;
  return true;
}

bool StrIncludedInWordList(std::string_view text, const TStringArray& words) {
  std::string upper = UpperStr(text);
  for (const auto& word : words)
    if (upper.find(word) != std::string::npos) return true;
  return false;
}

bool StrListScanInt(std::string_view text, int& position, int& number) {
  if (position < 1) position = 1;
  // Numbers and their separators here are ASCII; the position counts characters.
  std::size_t at = utf8::ByteOffset(text, static_cast<std::size_t>(position - 1));
  std::size_t end = at;
  while (end < text.size() && IsNumberChar(text[end])) ++end;
  bool found = end > at;
  number = -1;
  if (found) {
    auto [ptr, ec] = std::from_chars(text.data() + at, text.data() + end, number);
    // Stray minus signs or an overflowing value read as no number.
    if (ec != std::errc() || ptr != text.data() + end) {
      number = -1;
      found = false;
    }
  }
  std::size_t next = end;
  while (next < text.size() && !IsNumberChar(text[next])) ++next;
  position += static_cast<int>(utf8::Length(text.substr(at, next - at)));
  return found;
}

std::string StrLayoutEncode(int a, int b, int c, int d) {
  std::string out;
  for (int v : {a, b, c, d}) {
    if (!out.empty()) out += ',';
    out += std::to_string(v);
  }
  return out;
}

bool StrLayoutDecode(std::string_view text, int& a, int& b, int& c, int& d) {
  int position = 1;
  bool all = true;
  for (int* v : {&a, &b, &c, &d}) all = StrListScanInt(text, position, *v) && all;
  return all;
}

}  // namespace kelm
