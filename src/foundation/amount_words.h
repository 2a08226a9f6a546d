#pragma once
// Amounts in words ("lettering") for cheques, receipts, invoices and
// statements, in English, French and Arabic, and the same with the currency's
// name. Each language follows its own fixed rules and word tables; the texts
// are kept exactly as printed documents have always shown them, odd spellings
// and double blanks included, so that reprints match.
//
// Common to the three lettering routines: an amount above MaxLetteredAmount
// gives "amount <amount with four decimals> (too large for lettering"; zero
// gives "zero" ("صفر" in Arabic); a negative amount gives the empty text. The
// hundredths are the first two decimals, truncated, written as "NN/100".
#include <string>
#include <string_view>

#include "foundation/amount_fwd.h"

namespace kelm {

std::string EnglishTafqit(TAmount amount);
std::string FrenchTafqit(TAmount amount);
// With `ordinal` set, the whole part of the amount is a day number written as
// an Arabic ordinal (above 31: "number of days exceeds 31"; below 1: empty).
std::string ArabicTafqit(bool ordinal, TAmount amount);

// "<currency name> <English words> <closing word>"; an unknown currency is
// written as its code.
std::string EnglishTafqitCur(std::string_view currency, std::string_view closingWord, TAmount amount);
// "<French words> <French name, else name, else code> <closing word>".
std::string FrenchTafqitCur(std::string_view currency, std::string_view closingWord, TAmount amount);
// With the Arabic name (else name, else code): framed, "فقط <words> <name> لا غير";
// otherwise "<name> <words>".
std::string ArabicTafqitCur(std::string_view currency, bool framed, TAmount amount);
// In the interface language: French with "seulement", Arabic framed, English
// with "only".
std::string LangTafqitCur(std::string_view currency, TAmount amount);
// The amount rounded to the currency's number of decimals; an unknown
// currency raises a run-time error.
TAmount AmountRoundCur(std::string_view currency, TAmount amount);

}  // namespace kelm
