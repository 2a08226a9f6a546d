#include "accounting/auxiliary/invoice_payment_terms.h"

#include <string_view>

#include "foundation/date_names.h"
#include "foundation/multi_language.h"

namespace kelm {
namespace {

void ReplaceEvery(std::string& text, std::string_view what, std::string_view with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

std::string PaymentTermsAsText(const TInvoicePaymentTerms& terms, bool monthNameForX) {
  std::string text = XFormat(OptionTagText(terms.Kind));
  std::string x = std::to_string(terms.NbrWait);
  // A month outside the year keeps its number rather than failing the text.
  if (monthNameForX && terms.Kind == ptNDaysNmth && terms.NbrWait >= 1 && terms.NbrWait <= 12)
    x = DateMonthNamesLong(static_cast<TpMonth>(terms.NbrWait - 1));
  ReplaceEvery(text, "[x]", x);
  ReplaceEvery(text, "[y]", std::to_string(terms.NbrSync));
  ReplaceEvery(text, "[Monday]", XFormat(OptionTagText(terms.DayOfWeek)));
  return text;
}

}  // namespace kelm
