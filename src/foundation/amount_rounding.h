#pragma once
// Rounding of amounts to decimals and to steps, and the few integer helpers
// that go with them. Everything is exact integer arithmetic on the
// ten-thousandths of TAmount; a result that does not fit raises EAmountOverflow.
#include <cstdint>
#include <string_view>

#include "foundation/amount_fwd.h"

namespace kelm {

// How a computed amount (VAT, for one) is brought to its decimals. The company
// setting stores the method as one character of AmountRoundMthdCodes.
enum TAmountRoundMthd : int {
  armRegularRound = 0,
  armRoundUp = 1,
  armRoundDown = 2,
};
inline constexpr std::string_view AmountRoundMthdNames[] = {"round midway", "round up", "round down"};
inline constexpr std::string_view AmountRoundMthdCodes = "MUD";

// 10 to the exponent, for exponents -4 (0.0001) to 13; any other exponent is
// a programming fault (TpExceptionProgram).
TAmount Power10(int exponent);
// The smallest step at that many decimals (-13 to 4): Power10(-decimals).
TAmount Epsilon(int decimals);

// Rounds half away from zero to the decimals (-4 to 13; -1 rounds to tens,
// -4 to ten-thousands). A zero amount is returned at once, whatever the
// decimals; otherwise decimals out of range raise as Power10 does.
TAmount AmountRound(int decimals, TAmount amount);

// The smallest multiple of the step not below the amount (towards plus
// infinity). Multiples of a negative step are those of its absolute value.
// A zero step or a zero amount returns the amount unchanged.
TAmount AmountCeil(TAmount amount, TAmount step);
// The largest multiple of the step not above the amount (towards minus infinity).
TAmount AmountFloor(TAmount amount, TAmount step);
// The nearest multiple of the step; exactly half-way goes to the upper one
// (towards plus infinity, negative amounts too).
TAmount AmountNearest(TAmount amount, TAmount step);

// dividend / divisor rounded to four decimals (half to even, as every stored
// amount); zero when the divisor is zero.
TAmount AmountDivide(TAmount dividend, TAmount divisor);

// Integer division in one step. A zero divisor or a quotient of 65,536 or more
// is a programming fault.
void DivMod(uint32_t dividend, uint16_t divisor, uint16_t& result, uint16_t& remainder);

}  // namespace kelm
