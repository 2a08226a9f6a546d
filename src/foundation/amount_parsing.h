#pragma once
// Reading typed amounts. The digits go straight into ten-thousandths, so the
// result is exact; a fifth and further decimals round half away from zero.
#include <string_view>

#include "foundation/amount_fwd.h"

namespace kelm {

// The amount written in the text: "," anywhere is skipped, digits and one "."
// make the number ("1,234.5" is 1234.5, ".5" and "5." are read). The empty
// text is zero. A text with any other character gives -1 (the amount
// -1.0000), so callers never use it for texts that may hold -1. A text of
// kept characters that is no number (only commas, two points) raises
// TpExceptionRuntime; a number beyond the amount range raises EAmountOverflow.
TAmount Str2Amount(std::string_view text);

// As Str2Amount, and a "-" in front of the number makes it negative; a "-"
// anywhere else (after a digit or point, or a second one) is no number.
TAmount Str2AmountWithSign(std::string_view text);

}  // namespace kelm
