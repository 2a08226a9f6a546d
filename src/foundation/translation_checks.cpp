#include "foundation/translation_checks.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "foundation/strings.h"

namespace kelm {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The conversion letters the formatter knows.
bool IsConversion(char c) { return std::string_view("sdufxXegnmp").find(c) != std::string_view::npos; }

// "%1:s" -> "s" with index 1; answers -1 when not numbered.
int IndexOf(std::string_view placeholder) {
  const std::size_t colon = placeholder.find(':');
  if (colon == std::string_view::npos) return -1;
  int index = 0;
  for (std::size_t i = 1; i < colon; ++i) index = index * 10 + (placeholder[i] - '0');
  return index;
}

// The placeholder without its index ("%1:-10s" -> "%-10s").
std::string WithoutIndex(std::string_view placeholder) {
  const std::size_t colon = placeholder.find(':');
  if (colon == std::string_view::npos) return std::string(placeholder);
  return "%" + std::string(placeholder.substr(colon + 1));
}

std::string Core(std::string_view text) { return SeparateNonChars(text).core; }

}  // namespace

std::vector<std::string> FormatPlaceholders(std::string_view text) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    if (i + 1 < text.size() && text[i + 1] == '%') {
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    // [index:] [-] [width] [.precision] conversion
    std::size_t k = j;
    while (k < text.size() && IsDigit(text[k])) ++k;
    if (k > j && k < text.size() && text[k] == ':') j = k + 1;
    if (j < text.size() && text[j] == '-') ++j;
    while (j < text.size() && IsDigit(text[j])) ++j;
    if (j < text.size() && text[j] == '.') {
      ++j;
      while (j < text.size() && IsDigit(text[j])) ++j;
    }
    if (j < text.size() && IsConversion(text[j])) {
      found.emplace_back(text.substr(i, j - i + 1));
      i = j;
    }
  }
  return found;
}

bool SamePlaceholders(std::string_view english, std::string_view translation) {
  const std::vector<std::string> a = FormatPlaceholders(english);
  const std::vector<std::string> b = FormatPlaceholders(translation);
  if (a == b) return true;
  if (a.size() != b.size() || b.empty()) return false;
  // Reordered: every placeholder of the translation numbered, each number
  // naming the English placeholder of that position with the same form.
  std::vector<bool> used(a.size(), false);
  for (const std::string& p : b) {
    const int index = IndexOf(p);
    if (index < 0 || index >= static_cast<int>(a.size()) || used[index]) return false;
    if (WithoutIndex(a[index]) != WithoutIndex(p)) return false;
    used[index] = true;
  }
  return true;
}

std::vector<TranslationProblem> PlaceholderProblems(const std::vector<TranslationRecord>& records) {
  std::vector<TranslationProblem> problems;
  for (const TranslationRecord& r : records) {
    if (!r.french.empty() && !SamePlaceholders(r.english, r.FrenchText()))
      problems.push_back({r.Place(), r.english, "the French does not keep the placeholders of the English"});
    if (!r.arabic.empty() && !SamePlaceholders(r.english, r.ArabicText()))
      problems.push_back({r.Place(), r.english, "the Arabic does not keep the placeholders of the English"});
  }
  return problems;
}

std::vector<TranslationProblem> MissingTranslations(const std::vector<TranslationRecord>& records) {
  std::vector<TranslationProblem> problems;
  for (const TranslationRecord& r : records) {
    if (r.french.empty()) problems.push_back({r.Place(), r.english, "no French"});
    if (r.arabic.empty()) problems.push_back({r.Place(), r.english, "no Arabic"});
  }
  return problems;
}

std::vector<TranslationProblem> ConflictingTranslations(const std::vector<TranslationRecord>& records) {
  std::vector<TranslationProblem> problems;
  std::map<std::string, const TranslationRecord*> first;
  for (const TranslationRecord& r : records) {
    auto [it, added] = first.emplace(Core(r.english), &r);
    if (added) continue;
    const TranslationRecord& earlier = *it->second;
    if (Core(earlier.FrenchText()) != Core(r.FrenchText()))
      problems.push_back({r.Place(), r.english, "another French than at " + earlier.Place()});
    if (Core(earlier.ArabicText()) != Core(r.ArabicText()))
      problems.push_back({r.Place(), r.english, "another Arabic than at " + earlier.Place()});
  }
  return problems;
}

std::vector<TranslationProblem> UntranslatedTexts(const std::vector<SourceText>& texts,
                                                  const std::vector<TranslationRecord>& records) {
  std::map<std::string, const TranslationRecord*> byCore;
  for (const TranslationRecord& r : records) byCore.emplace(Core(r.english), &r);
  std::vector<TranslationProblem> problems;
  for (const SourceText& t : texts) {
    // Punctuation and numbers alone have nothing to translate.
    if (std::none_of(t.text.begin(), t.text.end(),
                     [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || (c & 0x80) != 0; }))
      continue;
    const auto found = byCore.find(Core(t.text));
    if (found == byCore.end()) {
      problems.push_back({t.place, t.text, "not in the translation source"});
      continue;
    }
    if (found->second->french.empty()) problems.push_back({t.place, t.text, "no French at " + found->second->Place()});
    if (found->second->arabic.empty()) problems.push_back({t.place, t.text, "no Arabic at " + found->second->Place()});
  }
  return problems;
}

}  // namespace kelm
