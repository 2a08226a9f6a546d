#include "foundation/arabic_reorder.h"

#include "foundation/strings.h"
#include "foundation/text_language.h"
#include "foundation/utf8.h"

namespace kelm {

namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

std::string ArabicReportReassemble(std::string_view translated, std::string_view leading,
                                   std::string_view trailing, bool& colonMoved) {
  colonMoved = false;
  std::string out;
  if (Trimmed(trailing) == ":" && Trimmed(utf8::Left(translated, 2)) == "%s") {
    out = StrTransform(translated, "%s", "%s" + std::string(trailing));
    out += leading;
    out += ' ';
    colonMoved = true;
    return out;
  }
  out.reserve(translated.size() + leading.size() + trailing.size());
  out += trailing;
  out += translated;
  out += leading;
  return out;
}

TRightToLeftArrangement ArrangeRightToLeft(std::string_view text, std::string_view leading, bool colonMoved) {
  TRightToLeftArrangement r{std::string(text), {}, {}};
  const bool startsWithPercent = text.starts_with('%');
  std::size_t position = 0;  // 1-based position of the character just read
  std::size_t lastLatin = 0;
  std::size_t firstLatinAfterArabic = 0;
  bool arabicMet = false;
  std::string ch;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t start = pos;
    char32_t c = utf8::Next(text, pos);
    ++position;
    ch.assign(text.substr(start, pos - start));
    const bool arabic = IsArabicString(ch);
    const bool latin = !startsWithPercent && c != U' ' && c != U'.' && !(colonMoved && c == U':') && !arabic;
    if (latin) {
      if (arabicMet) {
        firstLatinAfterArabic = position;
        break;
      }
      lastLatin = position;
    }
    if (arabic) arabicMet = true;
  }
  const std::size_t length = utf8::Length(text);
  const std::size_t p = firstLatinAfterArabic ? firstLatinAfterArabic : length + 1;

  if (lastLatin >= 1) {
    r.b = std::string(utf8::Left(text, lastLatin));
    std::string rest(Trimmed(StrTransform(text, r.b, "")));
    if (rest != ":" && Trimmed(r.b) != ":") {
      r.a = std::move(rest);
      r.text = std::string(leading) + r.a + " " + r.b;
    }
    return r;
  }
  r.b = std::string(utf8::Substr(text, p - 1));
  // Nothing Latin after the Arabic words: nothing to move (rebuilding would
  // only put a blank in front of the label).
  if (r.b.empty()) return r;
  TSeparatedText parts = SeparateNonChars(r.b);
  if (Trimmed(parts.prefix) == ":" || Trimmed(parts.suffix) == ":") r.b = parts.suffix + parts.core + parts.prefix;
  if (Trimmed(StrTransform(text, r.b, "")) != ":") {
    r.a = std::string(utf8::Left(text, p - 1));
    r.text = r.b + " " + r.a + std::string(leading);
  }
  return r;
}

bool NumbersComeFirst(std::string_view formatted, std::string_view a) {
  if (a.empty()) return false;
  std::string rest = StrTransform(formatted, a, "");
  std::string_view t = Trimmed(rest);
  return !t.empty() && ((t.front() >= '0' && t.front() <= '9') || t.front() == '%');
}

}  // namespace kelm
