#pragma once
// The text forms of amounts: display pictures, the standard amount text with
// its options, the debit/credit form, the margin display. The separators are
// fixed: "." for the decimal point and "," for thousands. Every table, grid
// and report formats its amounts through StrAmount, so it formats straight
// into a small buffer with integer digits.
#include <string>

#include "foundation/amount_fwd.h"
#include "foundation/output_context.h"

namespace kelm {

// Display pictures ("#" optional digit, "0" required digit, "," grouping,
// "." point) for 0, 1, 3 or 4 decimals; any other value gets two decimals.
std::string FmtPicture(int decimals);
std::string FmtPictureNoSepar(int decimals);

// The amount as text with the picture of FmtPicture(decimals): digits beyond
// the picture's decimals are rounded half away from zero, a negative amount
// gets a leading "-" (not when it rounds to zero: "0.00", never "-0.00").
//   zeroAsEmpty   an amount of exactly zero gives the empty text;
//   noThousandSep no "," grouping (nor when the output is a data file);
//   negInParens   a negative amount is wrapped as "(-1,234.50)";
//   absolute      a negative amount is written without its sign, so with
//                 negInParens it reads "(1,234.50)".
std::string StrAmount(int decimals, TAmount amount, bool zeroAsEmpty = false, bool noThousandSep = false,
                      bool negInParens = false, bool absolute = false,
                      OutputContext output = OutputContext::Screen());

// An integer with the picture "#,##0".
std::string StrNumber(int64_t value);

// StrAmount without the trailing zeros of the decimals (and without the point
// when no decimal is left): 12.5 at 4 decimals gives "12.5", 100 at 2 gives
// "100". keepTrailingZeros leaves them; negInParens wraps a negative amount
// as "(%s)"; with keepMinus off every "-" is removed.
std::string StrAmountRemoveTrailingZeroes(int decimals, TAmount amount, bool keepTrailingZeros = false,
                                          bool negInParens = false, bool keepMinus = true);

// The absolute value, a blank and "DB", "CR" or two blanks: "1,500.00 CR",
// "20.00 DB", "0.00   ". For a data file the plain signed number instead,
// without separators and without DB/CR: "-1500.00".
std::string StrAmountDbCr(int decimals, TAmount amount, bool zeroAsEmpty = false, bool noThousandSep = false,
                          OutputContext output = OutputContext::Screen());

// "CR" for a positive amount, "DB" for a negative one, two blanks for zero.
std::string DBCRofAmount(TAmount amount);

// A profit percentage with two decimals. Unless valueIsMargin, the value is a
// markup on cost and is shown as the margin on the selling price,
// 100 × m / (100 + m); a markup of -100 shows as -999.99.
std::string DispLayMargin(bool valueIsMargin, TAmount percentage);

// The number of decimals the amount really has (0 to 4); atMostFour is kept
// for callers' sake, an amount never has more than four.
int AmountNumberOfDecimals(bool atMostFour, TAmount amount);

}  // namespace kelm
