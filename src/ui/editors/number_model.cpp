#include "ui/editors/number_model.h"

#include <algorithm>

#include "foundation/amount_text.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"

namespace kelm {

namespace {

constexpr int64_t kPow10[] = {1,
                              10,
                              100,
                              1'000,
                              10'000,
                              100'000,
                              1'000'000,
                              10'000'000,
                              100'000'000,
                              1'000'000'000,
                              10'000'000'000,
                              100'000'000'000,
                              1'000'000'000'000,
                              10'000'000'000'000,
                              100'000'000'000'000,
                              1'000'000'000'000'000,
                              10'000'000'000'000'000,
                              100'000'000'000'000'000,
                              1'000'000'000'000'000'000};

// Raw weight of a digit place: 10^(k-1) units for k > 0, 10^p for p < 0.
int64_t PlaceWeight(int place) {
  const int exponent = place > 0 ? place - 1 + 4 : place + 4;
  if (exponent < 0 || exponent > 18) return 0;
  return kPow10[exponent];
}

bool IsDecimalDigit(char ch) { return ch >= '0' && ch <= '9'; }

std::string Trimmed(std::string_view text) {
  size_t b = 0;
  size_t e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t' || text[b] == '\n' || text[b] == '\r')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\n' || text[e - 1] == '\r')) --e;
  return std::string(text.substr(b, e - b));
}

}  // namespace

TNumberReading ReadDecimalText(std::string_view text, TAmount& value) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  Int128 raw = 0;
  int decimals = 0;
  bool point = false;
  bool anyDigit = false;
  bool roundUp = false;
  for (; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == '.') {
      if (point) return TNumberReading::NotANumber;
      point = true;
      continue;
    }
    if (!IsDecimalDigit(ch)) return TNumberReading::NotANumber;
    anyDigit = true;
    if (point && decimals >= 4) {
      // Beyond the fourth decimal only the fifth decides the rounding.
      if (decimals == 4) roundUp = ch >= '5';
      ++decimals;
      continue;
    }
    raw = raw * 10 + (ch - '0');
    if (point) ++decimals;
    if (raw > INT64_MAX) return TNumberReading::NotANumber;
  }
  if (!anyDigit) return TNumberReading::NotANumber;
  for (int d = std::min(decimals, 4); d < 4; ++d) raw *= 10;
  if (roundUp) ++raw;
  if (raw > INT64_MAX) return TNumberReading::NotANumber;
  const int64_t r = static_cast<int64_t>(raw);
  value = TAmount::FromRaw(negative ? -r : r);
  return TNumberReading::Read;
}

std::string ExtractPrecedingAndTrailingNonNumerals(std::string_view text) {
  if (text.empty()) return {};
  size_t first = text.size();
  size_t last = 0;
  bool found = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsDecimalDigit(text[i])) {
      if (!found) first = i;
      last = i;
      found = true;
    }
  }
  std::string result;
  if (found) {
    for (size_t i = first; i <= last; ++i)
      if (text[i] != ' ') result += text[i];
  } else {
    // No digit: at most all but the last character go.
    if (text.back() != ' ') result += text.back();
  }
  result = Trimmed(result);
  return result.empty() ? Trimmed(text) : result;
}

TNumberModel::TNumberModel() { PrepareDecimalsPicture(defaultDecimals_); }

// ---- Decimals -------------------------------------------------------------

void TNumberModel::PrepareDecimalsPicture(int decimals) {
  if (OnSetDecimals) OnSetDecimals(decimals);
  if (decimals < 0 || decimals > 4) return;
  if (decimals != decimals_ || picture_.empty()) {
    decimals_ = decimals;
    picture_ = decimals > 0 ? "#,##0." + std::string(static_cast<size_t>(decimals), '0') : "#,##0";
  }
}

void TNumberModel::SetDecimals(int decimals) { PrepareDecimalsPicture(decimals); }

void TNumberModel::SetDefaultDecimals(int decimals) {
  defaultDecimals_ = decimals;
  if (decimalsKind_ == dkAutoDefault) SetDecimals(decimals);
}

void TNumberModel::SetDecimalsKind(TDecimalsKind kind) {
  decimalsKind_ = kind;
  SetDecimals(kind == dkAutoDefault ? defaultDecimals_ : static_cast<int>(kind));
}

void TNumberModel::ApplyDecimalsHooks(bool& forced) {
  if (FieldDecimalsProc) SetDecimals(FieldDecimalsProc(decimals_));
  if (OnSetDecimals) {
    PrepareDecimalsPicture(decimals_);
    forced = true;
  }
}

// ---- Limits ---------------------------------------------------------------

TAmount TNumberModel::MinNumber() const {
  if (calculatorActive_) return -MaxAmountValue;
  switch (minType_) {
    case nmSystem:
      return -MaxAmountValue;
    case nmZero:
      return TAmount();
    case nmZeroExcluded:
      return Epsilon(decimals_);
    case nmSpecified:
      return minNumber_;
  }
  return TAmount();
}

TAmount TNumberModel::MaxNumber() const {
  if (calculatorActive_) return MaxAmountValue;
  switch (maxType_) {
    case nmSystem:
      return MaxAmountValue;
    case nmZero:
      return TAmount();
    case nmZeroExcluded:
      return -Epsilon(decimals_);
    case nmSpecified:
      return maxNumber_;
  }
  return TAmount();
}

void TNumberModel::SetMinNumber(TAmount value) {
  value = std::max(value, -MaxAmountValue);
  if (value.isZero()) {
    minType_ = nmZero;
  } else {
    minType_ = nmSpecified;
    minNumber_ = AmountRound(decimals_, value);
  }
  UserSetAmountNumber(number_);
}

void TNumberModel::SetMaxNumber(TAmount value) {
  value = std::min(value, MaxAmountValue);
  if (value.isZero()) {
    maxType_ = nmZero;
  } else {
    maxType_ = nmSpecified;
    maxNumber_ = AmountRound(decimals_, value);
  }
  UserSetAmountNumber(number_);
}

TAmount TNumberModel::InternalAmountRound(int decimals, TAmount value) const {
  const TAmount one = TAmount::FromUnits(1);
  if (roundMethod_ == armRoundUp)
    value = AmountCeil(value, one);
  else if (roundMethod_ == armRoundDown)
    value = AmountFloor(value, one);
  return AmountRound(decimals, value);
}

// ---- Check and value ------------------------------------------------------

TAmount TNumberModel::CheckValidNumber(TAmount value) {
  const TAmount minimum = MinNumber();
  const TAmount maximum = MaxNumber();
  if (value < minimum) {
    ErrorMessage = XFormat("cannot be less than %s", {StrAmount(decimals_, minimum)});
    DataStatus = dsOutOfRange;
    return minimum;
  }
  if (value > maximum) {
    ErrorMessage = XFormat("cannot be more than %s", {StrAmount(decimals_, maximum)});
    DataStatus = dsOutOfRange;
    return maximum;
  }
  if (OnValidate) OnValidate(value, DataStatus, ErrorMessage);
  return value;
}

void TNumberModel::CheckControlData() {
  DataStatus = dsAllFine;
  ErrorMessage.clear();
  checkedNumber_ = CheckValidNumber(number_);
}

void TNumberModel::SetFNumber(TDataChangeBy action, TAmount number) {
  bool forced = false;
  ApplyDecimalsHooks(forced);
  const TAmount n = InternalAmountRound(decimals_, number);
  const bool optimize = !(action == ChangeProgrammatic && DisableOptimizeOnProgrammaticChange);
  if (optimize && n == number_ && !forced) return;
  if (BeforeChange && !BeforeChange(action)) return;
  const TAmount before = number_;
  number_ = n;
  if (AfterChange) {
    cascade_.Run([&] { AfterChange(action, before, n); });
  }
}

void TNumberModel::UserSetAmountNumber(TAmount number) {
  if (cascade_.Running()) return;
  SetFNumber(ChangeProgrammatic, CheckValidNumber(number));
}

void TNumberModel::UserSetIntegerNumber(int64_t value) {
  if (value > INT32_MAX || value < INT32_MIN)
    throw TpExceptionProgram(Format("GetNumber: integer %d beyond 32 bits", {static_cast<long long>(value)}));
  UserSetAmountNumber(TAmount::FromUnits(value));
}

int32_t TNumberModel::AsInteger() const {
  const int64_t whole = static_cast<int64_t>(TAmount::RoundedDivide(number_.raw(), TAmount::kScale));
  if (whole > INT32_MAX || whole < INT32_MIN)
    throw TpExceptionProgram(Format("GetNumber: value %s beyond 32 bits", {StrAmount(0, number_)}));
  return static_cast<int32_t>(whole);
}

// ---- Display --------------------------------------------------------------

std::string TNumberModel::Text(bool hasFocus) const {
  if (!hasFocus && number_.isZero() && ShowZeroAs != "0") return ShowZeroAs;
  return StrAmount(decimals_, number_);
}

bool TNumberModel::OutOfLimits() const { return number_ < MinNumber() || number_ > MaxNumber(); }

std::string TNumberModel::CopyText() const { return StrAmount(decimals_, number_, false, true); }

// ---- Cursor ---------------------------------------------------------------

TTextSelection TNumberModel::SelectionFor(int place) const {
  const int length = static_cast<int>(Text(true).size());
  if (firstKeyPress_) return {0, length};
  const int d = decimals_ > 0 ? decimals_ + 1 : 0;
  const int offset = place > 0 ? place + (place - 1) / 3 : place;
  return {length - offset - d, place > 0 ? 1 : 0};
}

TTextSelection TNumberModel::SetCursorPos(int place) {
  if (firstKeyPress_) {
    cursorPos_ = 0;
  } else {
    const int length = static_cast<int>(Text(true).size());
    const int d = decimals_ > 0 ? decimals_ + 1 : 0;
    const int integerChars = length - d;
    const int places = integerChars - integerChars / 4;
    cursorPos_ = std::clamp(place, -d, places);
  }
  return SelectionFor(cursorPos_);
}

TTextSelection TNumberModel::Selection() const { return SelectionFor(cursorPos_); }

void TNumberModel::Enter() {
  firstKeyPress_ = true;
  SetCursorPos(0);
}

int TNumberModel::DigitAt(int place) const {
  const int64_t weight = PlaceWeight(place);
  if (weight == 0) return 0;
  const uint64_t magnitude = number_.raw() < 0 ? 0 - static_cast<uint64_t>(number_.raw())
                                               : static_cast<uint64_t>(number_.raw());
  return static_cast<int>((magnitude / static_cast<uint64_t>(weight)) % 10);
}

// ---- Keys -----------------------------------------------------------------

bool TNumberModel::KeyDown(TEditKey key) {
  int place = cursorPos_;
  switch (key) {
    case TEditKey::End:
      if (decimals_ == 0) {
        place = 0;
      } else {
        place = -(decimals_ + 1);
        while (place < -1 && DigitAt(place + 1) == 0) ++place;
      }
      break;
    case TEditKey::Home:
      place = 0;
      break;
    case TEditKey::Left:
      place = cursorPos_ + 1;
      break;
    case TEditKey::Right:
      place = cursorPos_ - 1;
      break;
    case TEditKey::Up:
    case TEditKey::Down:
    case TEditKey::Insert:
      break;
    case TEditKey::Delete:
      firstKeyPress_ = true;
      SetCursorPos(0);
      return true;
    default:
      return false;
  }
  firstKeyPress_ = false;
  SetCursorPos(place);
  return true;
}

TNumberKeyEffect TNumberModel::KeyPress(char ch) {
  TNumberKeyEffect effect;
  switch (ch) {
    case '+':
      nextCalcOp_ = opCalcAdd;
      effect.OpenCalculator = true;
      return effect;
    case '*':
      nextCalcOp_ = opCalcMultiply;
      effect.OpenCalculator = true;
      return effect;
    case '/':
      nextCalcOp_ = opCalcDivide;
      effect.OpenCalculator = true;
      return effect;
    case '-':
      if (!number_.isZero()) {
        nextCalcOp_ = opCalcSubstract;
        effect.OpenCalculator = true;
      }
      return effect;
    case ' ':
      if (!ReadOnly && !IsSpin) {
        nextCalcOp_ = opCalcNone;
        effect.OpenCalculator = true;
      }
      return effect;
    default:
      return PressKey(ch);
  }
}

TNumberKeyEffect TNumberModel::PressKey(char ch) {
  TNumberKeyEffect effect;
  const int p = cursorPos_;
  int cursor = p;
  TAmount n = number_;
  const int64_t raw = n.raw();
  if (ch == '\b') {
    if (firstKeyPress_ && !calculatorActive_) {
      firstKeyPress_ = false;
    } else if (p == 0) {
      const int64_t whole = raw / TAmount::kScale;
      n = TAmount::FromRaw(whole / 10 * TAmount::kScale + raw % TAmount::kScale);
    } else if (p == -1) {
      cursor = 0;
    } else if (p < -1) {
      cursor = p + 1;
      const int64_t weight = PlaceWeight(cursor);
      const int64_t old = DigitAt(cursor);
      n = TAmount::FromRaw(raw < 0 ? raw + old * weight : raw - old * weight);
    }
  } else if (ch == '.' || ch == ',') {
    if (firstKeyPress_) n = TAmount();
    firstKeyPress_ = false;
    if (decimals_ == 0) {
      effect.Warning = XFormat("decimals not allowed");
      cursor = 0;
    } else {
      cursor = -1;
    }
  } else if (IsDecimalDigit(ch)) {
    const int digit = ch - '0';
    const TAmount minimum = MinNumber();
    const TAmount maximum = MaxNumber();
    if (firstKeyPress_) {
      n = TAmount();
      firstKeyPress_ = false;
    }
    if (p < -decimals_) {
      effect.Warning = XFormat("you have reached the maximum number of decimals allowed");
      return effect;
    }
    TAmount m = n;
    if (p == 0) {
      if (n > maximum / 10) {
        effect.Beep = true;
      } else {
        try {
          const int64_t whole = n.raw() / TAmount::kScale;
          const int64_t signedDigit = n.raw() < 0 ? -digit : digit;
          m = TAmount::FromUnits(whole) * 10 + TAmount::FromUnits(signedDigit) +
              TAmount::FromRaw(n.raw() % TAmount::kScale);
        } catch (const EAmountOverflow&) {
          effect.Beep = true;
          m = n;
        }
      }
    } else {
      const int64_t weight = PlaceWeight(p);
      const int64_t change = (digit - DigitAt(p)) * weight;
      try {
        m = n.raw() < 0 ? n - TAmount::FromRaw(change) : n + TAmount::FromRaw(change);
      } catch (const EAmountOverflow&) {
        m = n;
      }
      cursor = p == 1 ? -1 : p - 1;
    }
    const bool refused = (m < TAmount() && m < minimum) || (m > TAmount() && m > maximum);
    if (refused) {
      cursor = p;
    } else {
      n = m;
    }
  } else {
    return effect;
  }
  SetFNumber(ChangeByEdit, n);
  SetCursorPos(cursor);
  return effect;
}

// ---- Paste ----------------------------------------------------------------

bool TNumberModel::Paste(std::string_view text, std::string& problem) {
  std::string cleaned;
  for (const char ch : text)
    if (ch != ',') cleaned += ch;
  TAmount value;
  TNumberReading reading = ReadDecimalText(cleaned, value);
  if (reading != TNumberReading::Read)
    reading = ReadDecimalText(ExtractPrecedingAndTrailingNonNumerals(cleaned), value);
  if (reading != TNumberReading::Read) {
    problem = XFormat("clipboard contents are not a valid number");
    return false;
  }
  if (value < TAmount()) value = -value;
  try {
    value = InternalAmountRound(decimals_, value);
  } catch (const EAmountOverflow&) {
    problem = XFormat("clipboard contents are not a valid number");
    return false;
  }
  const TAmount minimum = MinNumber();
  const TAmount maximum = MaxNumber();
  if (value < minimum || value > maximum) {
    problem = XFormat("%s is not between %s and %s", {StrAmount(decimals_, value), StrAmount(decimals_, minimum),
                                                      StrAmount(decimals_, maximum)});
    return false;
  }
  SetFNumber(ChangeByEdit, value);
  firstKeyPress_ = true;
  SetCursorPos(0);
  return true;
}

}  // namespace kelm
