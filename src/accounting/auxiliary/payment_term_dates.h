#pragma once
// When a term of payment or of quotation validity falls due for a document
// issued on a given day. Shared by the auxiliary accounts and their
// categories (the term in words is beside the term, PaymentTermsAsText).
#include "accounting/auxiliary/invoice_payment_terms.h"
#include "foundation/date_value.h"

namespace kelm {

// x is NbrWait, y NbrSync. "Day y of month x" takes month x of the start
// date's year (the next year's when that day is already past), the day cut
// to the month's length and the month kept within 1 to 12.
TpDate PaymentTermDueDate(const TInvoicePaymentTerms& terms, TpDate start);

}  // namespace kelm
