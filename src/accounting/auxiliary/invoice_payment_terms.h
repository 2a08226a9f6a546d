#pragma once
// A payment term (or the validity of a quotation) as auxiliary accounts and
// their categories keep it: the kind, its x (days or months to wait), its y
// (a day of the month) and its weekday. A term nothing was found for is all
// zero: due immediately, 0, 0, Monday.
#include <string>

#include "data/auxiliary_code_sets.h"
#include "foundation/dates.h"

namespace kelm {

struct TInvoicePaymentTerms {
  TPaymentTermsKind Kind = ptImmediate;
  int NbrWait = 0;
  int NbrSync = 0;
  TDayOfWeek DayOfWeek = dwMonday;
  bool operator==(const TInvoicePaymentTerms&) const = default;
};

// The term in words: the translated text of its kind with "[x]", "[y]" and
// "[Monday]" filled in. With `monthNameForX`, the kind "[y] of [x]" names
// month x (1 for January, the month its due date falls in) in place of the
// number, in the interface language.
std::string PaymentTermsAsText(const TInvoicePaymentTerms& terms, bool monthNameForX);

}  // namespace kelm
