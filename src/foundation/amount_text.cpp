#include "foundation/amount_text.h"

#include <cstring>

#include "foundation/amount.h"
#include "foundation/amount_rounding.h"

namespace kelm {

namespace {

// Longest text: "(-922,337,203,685,477.5808)" is 27 characters.
constexpr int kBufferSize = 40;

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The writers below fill a buffer from its end towards its start and return
// the new start.
inline char* PutPair(char* p, unsigned v) {
  p -= 2;
  std::memcpy(p, kDigitPairs + 2 * v, 2);
  return p;
}

inline char* PutDigit(char* p, unsigned v) {
  *--p = static_cast<char>('0' + v);
  return p;
}

// v < 1000, without leading zeros.
inline char* PutShort(char* p, unsigned v) {
  if (v >= 100) {
    p = PutPair(p, v % 100);
    return PutDigit(p, v / 100);
  }
  return v >= 10 ? PutPair(p, v) : PutDigit(p, v);
}

char* PutInteger(char* p, uint64_t v, bool group) {
  if (group) {
    while (v >= 1000) {
      const uint64_t q = v / 1000;
      const auto r = static_cast<unsigned>(v - q * 1000);
      p = PutPair(p, r % 100);
      p = PutDigit(p, r / 100);
      *--p = ',';
      v = q;
    }
  } else {
    while (v >= 1000) {
      const uint64_t q = v / 100;
      p = PutPair(p, static_cast<unsigned>(v - q * 100));
      v = q;
    }
  }
  return PutShort(p, static_cast<unsigned>(v));
}

// Decimals of the picture: 0, 1, 3 and 4 stand, anything else means 2.
inline int PictureDecimals(int decimals) {
  return (decimals >= 0 && decimals <= 4) ? decimals : 2;
}

inline uint64_t Magnitude(int64_t raw) {
  return raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
}

// Writes the amount with the picture's decimals (rounded half away from zero),
// its sign and the options. Each case divides by a constant so that the
// compiler turns the divisions into multiplications.
char* PutAmount(char* end, int decimals, TAmount amount, bool group, bool negInParens, bool absolute) {
  const bool negative = amount.raw() < 0;
  const uint64_t tenThousandths = Magnitude(amount.raw());
  uint64_t units = 0;
  char* p = end;
  if (negative && negInParens) *--p = ')';
  bool nonZero = true;
  switch (PictureDecimals(decimals)) {
    case 0:
      units = (tenThousandths + 5000) / 10000;
      nonZero = units != 0;
      break;
    case 1: {
      const uint64_t v = (tenThousandths + 500) / 1000;
      units = v / 10;
      p = PutDigit(p, static_cast<unsigned>(v - units * 10));
      *--p = '.';
      nonZero = v != 0;
      break;
    }
    case 2: {
      const uint64_t v = (tenThousandths + 50) / 100;
      units = v / 100;
      p = PutPair(p, static_cast<unsigned>(v - units * 100));
      *--p = '.';
      nonZero = v != 0;
      break;
    }
    case 3: {
      const uint64_t v = (tenThousandths + 5) / 10;
      units = v / 1000;
      const auto frac = static_cast<unsigned>(v - units * 1000);
      p = PutPair(p, frac % 100);
      p = PutDigit(p, frac / 100);
      *--p = '.';
      nonZero = v != 0;
      break;
    }
    default: {
      units = tenThousandths / 10000;
      const auto frac = static_cast<unsigned>(tenThousandths - units * 10000);
      p = PutPair(p, frac % 100);
      p = PutPair(p, frac / 100);
      *--p = '.';
      nonZero = tenThousandths != 0;
      break;
    }
  }
  p = PutInteger(p, units, group);
  // An amount that rounds to zero shows no sign.
  if (negative && !absolute && nonZero) *--p = '-';
  if (negative && negInParens) *--p = '(';
  return p;
}

// A positive amount is a credit, a negative one a debit.
inline const char* SideText(TAmount amount) {
  if (amount.raw() > 0) return "CR";
  if (amount.raw() < 0) return "DB";
  return "  ";
}

}  // namespace

std::string FmtPicture(int decimals) {
  switch (PictureDecimals(decimals)) {
    case 0:
      return "#,##0";
    case 1:
      return "#,##0.0";
    case 3:
      return "#,##0.000";
    case 4:
      return "#,##0.0000";
    default:
      return "#,##0.00";
  }
}

std::string FmtPictureNoSepar(int decimals) {
  switch (PictureDecimals(decimals)) {
    case 0:
      return "0";
    case 1:
      return "0.0";
    case 3:
      return "0.000";
    case 4:
      return "0.0000";
    default:
      return "0.00";
  }
}

std::string StrAmount(int decimals, TAmount amount, bool zeroAsEmpty, bool noThousandSep, bool negInParens,
                      bool absolute, OutputContext output) {
  if (zeroAsEmpty && amount.isZero()) return std::string();
  char buffer[kBufferSize];
  char* end = buffer + kBufferSize;
  const char* start =
      PutAmount(end, decimals, amount, !(noThousandSep || output.dataFile), negInParens, absolute);
  return std::string(start, static_cast<size_t>(end - start));
}

std::string StrNumber(int64_t value) {
  char buffer[kBufferSize];
  char* end = buffer + kBufferSize;
  char* start = PutInteger(end, Magnitude(value), true);
  if (value < 0) *--start = '-';
  return std::string(start, static_cast<size_t>(end - start));
}

std::string StrAmountRemoveTrailingZeroes(int decimals, TAmount amount, bool keepTrailingZeros, bool negInParens,
                                          bool keepMinus) {
  char buffer[kBufferSize];
  char* end = buffer + kBufferSize;
  const char* start = PutAmount(end, decimals, amount, true, false, false);
  // Fewer decimals only drop zeros: rounding to d - 1 decimals an amount whose
  // d-th decimal rounds to 0 gives the same digits. A picture without a point
  // (0 decimals, or a negative count that keeps two) is left as it is.
  if (!keepTrailingZeros && decimals > 0) {
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
  }
  std::string text;
  text.reserve(static_cast<size_t>(end - start) + 2);
  const bool parens = negInParens && amount.raw() < 0;
  if (parens) text += '(';
  for (const char* c = start; c != end; ++c)
    if (keepMinus || *c != '-') text += *c;
  if (parens) text += ')';
  return text;
}

std::string StrAmountDbCr(int decimals, TAmount amount, bool zeroAsEmpty, bool noThousandSep,
                          OutputContext output) {
  if (zeroAsEmpty && amount.isZero()) return std::string();
  char buffer[kBufferSize];
  char* end = buffer + kBufferSize;
  if (output.dataFile) {
    const char* start = PutAmount(end, decimals, amount, false, false, false);
    return std::string(start, static_cast<size_t>(end - start));
  }
  char* valueEnd = end - 3;
  valueEnd[0] = ' ';
  std::memcpy(valueEnd + 1, SideText(amount), 2);
  const char* start = PutAmount(valueEnd, decimals, amount, !noThousandSep, false, true);
  return std::string(start, static_cast<size_t>(end - start));
}

std::string DBCRofAmount(TAmount amount) { return SideText(amount); }

std::string DispLayMargin(bool valueIsMargin, TAmount percentage) {
  if (!valueIsMargin) {
    const TAmount hundred = TAmount::FromUnits(100);
    if (percentage == -hundred)
      percentage = TAmount::FromRaw(-9999900);
    else
      percentage = AmountRound(2, (percentage * int64_t{100}) / (hundred + percentage));
  }
  return StrAmount(2, percentage);
}

int AmountNumberOfDecimals(bool /*atMostFour*/, TAmount amount) {
  int64_t fraction = amount.fraction();
  if (fraction == 0) return 0;
  int decimals = 4;
  while (fraction % 10 == 0) {
    fraction /= 10;
    --decimals;
  }
  return decimals;
}

}  // namespace kelm
