#include "foundation/integer_text.h"

#include "foundation/errors.h"
#include "foundation/format.h"

namespace kelm {

namespace {

constexpr int kMaxZeroLeadWidth = 32;
constexpr uint64_t kMaxLongIntMagnitude = 999'999'999'999'999ULL;  // fifteen digits

}  // namespace

std::string FormatLongInt(int64_t value) {
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  if (magnitude > kMaxLongIntMagnitude)
    throw TpExceptionProgram(Format("FormatLongInt: %d is out of range", {value}));
  char buffer[24];
  char* end = buffer + sizeof buffer;
  char* p = end;
  uint64_t v = magnitude;
  int written = 0;
  do {
    if (written > 0 && written % 3 == 0) *--p = ',';
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
    ++written;
  } while (v != 0);
  if (value < 0) *--p = '-';
  return std::string(p, end);
}

void Int2ZLeadStrBuf(int64_t value, int width, char* buffer) {
  if (width < 0 || width > kMaxZeroLeadWidth)
    throw TpExceptionProgram(Format("Int2ZLeadStr: width %d is out of range", {width}));
  uint64_t v = value > 0 ? static_cast<uint64_t>(value) : 0;
  for (int i = width - 1; i >= 0; --i) {
    buffer[i] = static_cast<char>('0' + v % 10);
    v /= 10;
  }
}

std::string Int2ZLeadStr(int64_t value, int width) {
  char buffer[kMaxZeroLeadWidth];
  Int2ZLeadStrBuf(value, width, buffer);
  return std::string(buffer, static_cast<size_t>(width));
}

}  // namespace kelm
