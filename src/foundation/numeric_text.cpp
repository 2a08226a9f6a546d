#include "foundation/numeric_text.h"

namespace kelm {

namespace {

// Blanks and control characters, as trimming treats them.
constexpr bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

bool IsNumericStr(std::string_view text) {
  if (text.empty()) return false;
  const bool longEnough = text.size() >= 2;
  bool minus = false;
  bool point = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) continue;
    if (!longEnough) return false;
    if (c == '-') {
      if (i != 0 || minus) return false;
      minus = true;
    } else if (c == ',' || c == '.') {
      if (i == 0) return false;
      if (c == '.') {
        if (point) return false;
        point = true;
      }
    } else {
      return false;
    }
  }
  return true;
}

bool IsAllDigits(std::string_view text) {
  for (const char c : text)
    if (IsDigit(c)) return true;
  return false;
}

bool CertifyFormualToEvalue(std::string& formula) {
  size_t first = 0;
  size_t last = formula.size();
  while (first < last && IsBlank(formula[first])) ++first;
  while (last > first && IsBlank(formula[last - 1])) --last;
  if (first == last) return false;

  std::string kept;
  kept.reserve(last - first);
  bool inNumber = false;
  bool gap = false;
  for (size_t i = first; i < last; ++i) {
    const char c = formula[i];
    if (IsDigit(c) || c == '.' || c == '|') {
      // A number resumed after a stray character without an operator between.
      if (gap) return false;
      inNumber = true;
      kept += c;
    } else if (c == '*' || c == '+' || c == '-' || c == '/' || c == ':' || c == 'x') {
      kept += c;
      gap = false;
      inNumber = false;
    } else if (IsBlank(c)) {
      // Blanks never separate numbers: "1 2" is 12.
    } else if (!kept.empty() && inNumber) {
      gap = true;
    }
  }
  if (kept.empty()) return false;
  formula = std::move(kept);
  return true;
}

}  // namespace kelm
