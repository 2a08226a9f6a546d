#pragma once
// Comparisons and exchanges of integers and amounts.
#include <cstdint>
#include <utility>

#include "foundation/amount.h"

namespace kelm {

constexpr int64_t MinInteger(int64_t a, int64_t b) { return a < b ? a : b; }
constexpr int64_t MaxInteger(int64_t a, int64_t b) { return a > b ? a : b; }
// The maximum when the value is above it, else the minimum when the value is
// below it, else the value (tested in that order).
constexpr int64_t MinMaxInteger(int64_t value, int64_t minimum, int64_t maximum) {
  return value > maximum ? maximum : (value < minimum ? minimum : value);
}

constexpr TAmount MinAmount(TAmount a, TAmount b) { return a < b ? a : b; }
constexpr TAmount MaxAmount(TAmount a, TAmount b) { return a > b ? a : b; }
constexpr TAmount Min2Numbers(TAmount a, TAmount b) { return MinAmount(a, b); }
constexpr TAmount Max2Numbers(TAmount a, TAmount b) { return MaxAmount(a, b); }

constexpr void SwapAmount(TAmount& a, TAmount& b) { std::swap(a, b); }
constexpr void SwapInteger(int& a, int& b) { std::swap(a, b); }
constexpr void SwapInteger(int64_t& a, int64_t& b) { std::swap(a, b); }

// low <= value <= high.
constexpr bool IntBetween(int64_t value, int64_t low, int64_t high) { return low <= value && value <= high; }
constexpr bool AmtBetween(TAmount value, TAmount low, TAmount high) { return low <= value && value <= high; }

}  // namespace kelm
