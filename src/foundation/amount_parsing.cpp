#include "foundation/amount_parsing.h"

#include <cstdint>

#include "foundation/amount.h"
#include "foundation/format.h"

namespace kelm {

namespace {

// Whole units beyond this cannot be an amount; reading stops growing there.
constexpr uint64_t kUnitsCap = 1'000'000'000'000'000ULL;
constexpr uint64_t kFractionScale[] = {10000, 1000, 100, 10, 1};

[[noreturn]] void NotAnAmount(std::string_view text) {
  throw TpExceptionRuntime(Format("'%s' is not a valid amount", {text}));
}

TAmount ParseAmount(std::string_view text, bool keepMinus) {
  if (text.empty()) return TAmount();
  uint64_t units = 0;
  uint64_t fraction = 0;
  int fractionDigits = 0;
  bool roundUp = false;
  bool point = false;
  bool minus = false;
  bool anyDigit = false;
  bool malformed = false;
  bool anyKept = false;
  for (const char c : text) {
    const auto digit = static_cast<unsigned>(c - '0');
    if (digit <= 9) {
      anyDigit = true;
      if (!point) {
        if (units < kUnitsCap) units = units * 10 + digit;
      } else if (fractionDigits < 4) {
        fraction = fraction * 10 + digit;
        ++fractionDigits;
      } else if (fractionDigits == 4) {
        // Only the fifth decimal decides: anything after it is below a half.
        roundUp = digit >= 5;
        ++fractionDigits;
      }
    } else if (c == ',') {
      continue;
    } else if (c == '.') {
      malformed |= point;
      point = true;
    } else if (c == '-' && keepMinus) {
      malformed |= anyKept;
      minus = true;
    } else {
      return TAmount::FromRaw(-TAmount::kScale);
    }
    anyKept = true;
  }
  if (malformed || !anyDigit) NotAnAmount(text);
  if (units >= kUnitsCap) throw EAmountOverflow();
  const uint64_t magnitude =
      units * TAmount::kScale + fraction * kFractionScale[fractionDigits < 4 ? fractionDigits : 4] + roundUp;
  const uint64_t limit = minus ? uint64_t{1} << 63 : static_cast<uint64_t>(INT64_MAX);
  if (magnitude > limit) throw EAmountOverflow();
  return TAmount::FromRaw(minus ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude));
}

}  // namespace

TAmount Str2Amount(std::string_view text) { return ParseAmount(text, false); }

TAmount Str2AmountWithSign(std::string_view text) { return ParseAmount(text, true); }

}  // namespace kelm
