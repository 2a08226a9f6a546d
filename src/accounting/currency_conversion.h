#pragma once
// Conversions of the three-amount model: between a document's currency, the
// base currency and the local currency, at the rates in force on a date or at
// the rates stored on a document (CURR2BASE: the document currency against the
// base; BASE2LOCAL: the local currency against the base, each in its own
// currency's direction). Fixed-point routines are exact (rate_arithmetic.h)
// and round at the end to the decimals asked; the "RealType" twins work on
// real numbers without rounding, for item costs.
#include <string_view>

#include "accounting/currency_rates.h"

namespace kelm {

// The internal rate in force (units of the currency per unit of base).
TAmount CalcRate(CurrencyRates& rates, std::string_view currency, TpDate wanted);
// The same, with the display rate and the date of the rate used.
TAmount CalcRate(CurrencyRates& rates, std::string_view currency, TAmount& displayRate, TpDate& foundDate,
                 TpDate wanted);

// One step through the base currency: mode 0 currency to base, 1 base to
// currency; a display rate of 0 takes the rate in force. Not rounded.
enum TConvertMode { cmCurrencyToBase = 0, cmBaseToCurrency = 1 };
TAmount InternalConvertAmount(CurrencyRates& rates, std::string_view currency, TConvertMode mode, TAmount amount,
                              TpDate date, TAmount displayRate);
// From one currency to another through the base, rounded to the decimals.
TAmount ConvAmount(CurrencyRates& rates, std::string_view from, std::string_view to, int decimals, TAmount amount,
                   TpDate date);
TAmount ConvAmount(CurrencyRates& rates, std::string_view from, std::string_view to, int decimals, TAmount amount);
TAmount ConvAmountPack(CurrencyRates& rates, const TAmountPack& pack, std::string_view wanted);
// Base to currency and back with a given display rate (0: in force), to 2 decimals.
TAmount ConvBasetoCURrate(CurrencyRates& rates, std::string_view currency, TAmount baseAmount, TAmount displayRate,
                          TpDate date);
TAmount ConvBasetoCURdate(CurrencyRates& rates, std::string_view currency, TAmount baseAmount, TpDate date);
TAmount ConvCURtoBaserate(CurrencyRates& rates, std::string_view currency, TAmount amount, TAmount displayRate,
                          TpDate date);
TAmount ConvCURtoBasedate(CurrencyRates& rates, std::string_view currency, TAmount amount, TpDate date);

double InternalConvertAmountRealType(CurrencyRates& rates, std::string_view currency, TConvertMode mode,
                                     double amount, TpDate date, TAmount displayRate);
double ConvAmountofRealType(CurrencyRates& rates, std::string_view from, std::string_view to, double amount,
                            TpDate date);

// The difference of exchange of a balance held in `currency` and booked at
// `bookedBase` and `bookedLocal`, against the rates in force at the date.
// True when either difference is not zero.
bool CalcDiffExchange(CurrencyRates& rates, std::string_view currency, TAmount& baseDifference,
                      TAmount& localDifference, TpDate date, TAmount amountInCurrency, TAmount bookedBase,
                      TAmount bookedLocal);

// A display rate derived from an amount and its base counter-value; false (and
// a rate of 0) when none can be derived. The document's serial ID,
// our-reference and description name the document in the messages.
bool CalcDisplayRate(CurrencyRates& rates, std::string_view currency, TAmount& displayRate,
                     std::string_view serialId, TAmount amountInCurrency, TAmount amountInBase,
                     std::string_view ourReference, std::string_view description);

// With the document's rates (see above), rounded to the decimals.
TAmount ConvAmountCurToAnotherOneUsingRatesInDoc(CurrencyRates& rates, std::string_view from, std::string_view to,
                                                 std::string_view documentCurrency, TAmount amount,
                                                 TAmount curr2Base, TAmount base2Local, TpDate date, int decimals);
TAmount ConvAmountCurToLocalUsingXactHistoricalRate(CurrencyRates& rates, std::string_view from,
                                                    std::string_view documentCurrency, int decimals, TAmount amount,
                                                    TAmount curr2Base, TAmount base2Local, TpDate date);
double ConvAmountCurToAnotherOneUsingRatesInDocofRealType(CurrencyRates& rates, std::string_view from,
                                                          std::string_view to, std::string_view documentCurrency,
                                                          TAmount amount, TAmount curr2Base, TAmount base2Local,
                                                          TpDate date);
double ConvAmountCurToLocalUsingXactHistoricalRateofRealType(CurrencyRates& rates, std::string_view from,
                                                             std::string_view documentCurrency, TAmount amount,
                                                             TAmount curr2Base, TAmount base2Local, TpDate date);

// A display rate typed for a currency lies within its recent bounds (always
// for USD), on the shared currency table of the current session.
bool CheckRateInBounds(std::string_view currency, TAmount displayRate);

}  // namespace kelm
