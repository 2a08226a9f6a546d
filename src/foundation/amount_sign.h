#pragma once
// Signs of amounts as debit and credit: a positive amount is a credit, a
// negative amount a debit, zero is neither.
#include "foundation/amount.h"

namespace kelm {

enum TAmountSign : int {
  asPositive = 0,
  asZero = 1,
  asNegative = 2,
};

enum TDbCrSide : int {
  dcCredit = 0,
  dcNone = 1,
  dcDebit = 2,
};

constexpr TAmountSign SignOfAmount(TAmount amount) {
  return amount.raw() > 0 ? asPositive : (amount.raw() < 0 ? asNegative : asZero);
}

constexpr TDbCrSide AmountDbCr(TAmount amount) {
  return amount.raw() > 0 ? dcCredit : (amount.raw() < 0 ? dcDebit : dcNone);
}

// True only when both are non-zero and their signs differ.
constexpr bool OppositeSigns(TAmount a, TAmount b) {
  return (a.raw() > 0 && b.raw() < 0) || (a.raw() < 0 && b.raw() > 0);
}

// first - second. Netting the credit and debit parts separately and moving a
// negative net of one part into the other always ends at the plain
// difference, which is what is computed.
constexpr TAmount DBCRSubtract(TAmount first, TAmount second) { return first - second; }

}  // namespace kelm
