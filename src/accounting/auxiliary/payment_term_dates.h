#pragma once
// What a term of payment or of quotation validity means: the date a
// document issued on a given day falls due, and the term in words. Shared
// by the auxiliary accounts and their categories.
#include <string>

#include "accounting/auxiliary/auxiliary_options.h"
#include "foundation/date_value.h"

namespace kelm {

// x is NbrWait, y NbrSync. "Day y of month x" takes month x of the start
// date's year (the next year's when that day is already past), the day cut
// to the month's length and the month kept within 1 to 12.
TpDate PaymentTermDueDate(const TInvoicePaymentTerms& terms, TpDate start);
// The kind's text in the interface language with "[x]", "[y]" and "[Monday]"
// filled; with `monthNameForX`, "[y] of [x]" names month x (1 is January).
std::string PaymentTermAsText(const TInvoicePaymentTerms& terms, bool monthNameForX);

}  // namespace kelm
