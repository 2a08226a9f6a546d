#pragma once
// Amounts and numbers: the bounds and editor types shared by the number
// editors, amount displays and amounts in words, and the routines that round
// amounts, turn them into text and read them back. Include a single concept
// header where only one is needed.
#include <cstdint>
#include <functional>

#include "foundation/amount.h"
#include "foundation/amount_parsing.h"
#include "foundation/amount_rounding.h"
#include "foundation/amount_sign.h"
#include "foundation/amount_text.h"
#include "foundation/integer_text.h"
#include "foundation/min_max.h"
#include "foundation/numeric_text.h"

namespace kelm {

// The widest bound the number editors allow (negated, the lowest).
inline constexpr TAmount MaxAmountValue = TAmount::FromUnits(99'999'999'999'999);
inline constexpr int64_t MaxIntegerValue = 999'999'999;
// The largest amount written in words.
inline constexpr TAmount MaxLetteredAmount = TAmount::FromUnits(999'999'999'999);

// Decimals of a number editor or amount display: fixed 0 to 4, or the
// control's own default.
enum TDecimalsKind : int { dk0, dk1, dk2, dk3, dk4, dkAutoDefault };

// The pending operation of the number editor's pocket calculator.
enum TCalculatorOperations : int { opCalcAdd, opCalcSubstract, opCalcMultiply, opCalcDivide, opCalcNone };

// Lets an editor's owner choose the decimals to use: (sender, decimals in and out).
using TOnSetDecimals = std::function<void(void* sender, int& decimals)>;

}  // namespace kelm
