#include "accounting/currency_conversion.h"

#include <cmath>

#include "accounting/currency_table.h"
#include "accounting/rate_arithmetic.h"
#include "foundation/amount_rounding.h"
#include "foundation/amount_text.h"
#include "foundation/program_exceptions.h"

namespace kelm {
namespace {

[[noreturn]] void RaiseOverflow(CurrencyRates& rates, std::string_view currency, const std::string& amountText) {
  throw ExceptionProgramFmt("MultiCur: overflow while converting %s %s to %s",
                            {amountText, rates.BaseCurrency(), currency});
}

bool Multiplies(TConvertMode mode, TRateDirection direction) {
  return (mode == cmBaseToCurrency && direction == rdCURperUSD) ||
         (mode == cmCurrencyToBase && direction == rdUSDperCUR);
}

// The direction a single step converts by: USD quoted against a base and a
// local currency that are neither USD counts as direction N going out of base.
TRateDirection StepDirection(CurrencyRates& rates, std::string_view currency, TConvertMode mode) {
  TRateDirection direction = rates.GetCurrencyInfo(currency).Direction;
  if (direction == rdNoRate && currency == "USD" && rates.BaseCurrency() != "USD" &&
      rates.LocalCurrency() != "USD" && mode == cmBaseToCurrency)
    direction = rdCURperUSD;
  return direction;
}

TAmount DisplayRateInForce(CurrencyRates& rates, std::string_view currency, TpDate date) {
  return rates.CalcRate(currency, date).display;
}

// The document-rate conversions exist for exact amounts and for real numbers;
// one set of rules serves both through these two arithmetics.
struct FixedPoint {
  using Value = TAmount;
  static Value From(TAmount a) { return a; }
  static Value Mul(Value a, TAmount rate) { return RateMultiply(a, rate); }
  static Value Div(Value a, TAmount rate) { return RateDivide(a, rate); }
  static Value Round(int decimals, Value a) { return AmountRound(decimals, a); }
  static Value AtRatesInForce(CurrencyRates& r, std::string_view f, std::string_view t, int decimals, Value a,
                              TpDate date) {
    return ConvAmount(r, f, t, decimals, a, date);
  }
  // A document rate that may stand in for the rates in force (last rule).
  static bool DocumentRateUsable(TAmount rate) { return rate.raw() > 0; }
};

struct RealNumber {
  using Value = double;
  static Value From(TAmount a) { return a.toDouble(); }
  static Value Mul(Value a, TAmount rate) { return a * rate.toDouble(); }
  static Value Div(Value a, TAmount rate) { return a / rate.toDouble(); }
  static Value Round(int, Value a) { return a; }
  static Value AtRatesInForce(CurrencyRates& r, std::string_view f, std::string_view t, int, Value a, TpDate date) {
    return ConvAmountofRealType(r, f, t, a, date);
  }
  static bool DocumentRateUsable(TAmount rate) { return rate > TAmount::FromUnits(1); }
};

template <typename A>
typename A::Value ToLocalWithDocumentRates(CurrencyRates& rates, std::string_view from, std::string_view document,
                                           int decimals, TAmount amount, TAmount curr2Base, TAmount base2Local,
                                           TpDate date) {
  using V = typename A::Value;
  const std::string base = rates.BaseCurrency();
  const std::string local = rates.LocalCurrency();
  if (from == local) return A::Round(decimals, A::From(amount));
  V baseAmount{};
  if (from == base) {
    baseAmount = A::From(amount);
  } else if (from == document && document != local && curr2Base.raw() > 0) {
    baseAmount = rates.GetCurrencyInfo(document).Direction == rdUSDperCUR ? A::Mul(A::From(amount), curr2Base)
                                                                          : A::Div(A::From(amount), curr2Base);
  } else {
    baseAmount = A::AtRatesInForce(rates, from, base, decimals, A::From(amount), date);
  }
  baseAmount = A::Round(decimals, baseAmount);
  const TAmount localRate = base2Local.raw() > 0 ? base2Local : DisplayRateInForce(rates, local, date);
  const V localAmount = rates.GetCurrencyInfo(local).Direction == rdUSDperCUR ? A::Div(baseAmount, localRate)
                                                                             : A::Mul(baseAmount, localRate);
  return A::Round(decimals, localAmount);
}

template <typename A>
typename A::Value WithDocumentRates(CurrencyRates& rates, std::string_view from, std::string_view to,
                                    std::string_view document, TAmount amount, TAmount curr2Base, TAmount base2Local,
                                    TpDate date, int decimals) {
  using V = typename A::Value;
  const std::string base = rates.BaseCurrency();
  const std::string local = rates.LocalCurrency();
  const V a = A::From(amount);
  if (to == local)
    return ToLocalWithDocumentRates<A>(rates, from, document, decimals, amount, curr2Base, base2Local, date);
  if (from == local && to == document) {
    V inBase = a;
    if (rates.GetCurrencyInfo(local).Direction == rdUSDperCUR)
      inBase = A::Mul(a, base2Local);
    else if (base2Local.raw() != 0)
      inBase = A::Div(a, base2Local);
    V result = inBase;
    if (rates.GetCurrencyInfo(document).Direction == rdUSDperCUR) {
      if (curr2Base.raw() != 0) result = A::Div(inBase, curr2Base);
    } else {
      result = A::Mul(inBase, curr2Base);
    }
    return A::Round(decimals, result);
  }
  if (from == base && to == document) {
    V result = a;
    if (rates.GetCurrencyInfo(document).Direction != rdUSDperCUR)
      result = A::Mul(a, curr2Base);
    else if (curr2Base.raw() != 0)
      result = A::Div(a, curr2Base);
    return A::Round(decimals, result);
  }
  const TAmount rate = from == local && to == base ? base2Local : curr2Base;
  if (from != document && from != local) return A::AtRatesInForce(rates, from, to, decimals, a, date);
  if (to == base && A::DocumentRateUsable(rate)) {
    const V result =
        rates.GetCurrencyInfo(from).Direction == rdUSDperCUR ? A::Mul(a, rate) : A::Div(a, rate);
    return A::Round(decimals, result);
  }
  return A::AtRatesInForce(rates, from, to, decimals, a, date);
}

std::string DocumentContext(std::string_view serialId, std::string_view ourReference, std::string_view description) {
  std::string text = description.empty() ? std::string("in document") : Format("in %s", {description});
  const bool hasSerial = !serialId.empty() && serialId != "00000000";
  if (hasSerial) text = Format("%s [Serial ID: %s", {text, serialId});
  if (!ourReference.empty())
    text = hasSerial ? text + Format(" / OurRef: %s]", {ourReference}) : Format("%s [OurRef: %s]", {text, ourReference});
  else if (hasSerial)
    text += "]";
  return text;
}

}  // namespace

TAmount CalcRate(CurrencyRates& rates, std::string_view currency, TpDate wanted) {
  return rates.CalcRate(currency, wanted).internal;
}

TAmount CalcRate(CurrencyRates& rates, std::string_view currency, TAmount& displayRate, TpDate& foundDate,
                 TpDate wanted) {
  const TRateInForce found = rates.CalcRate(currency, wanted);
  displayRate = found.display;
  foundDate = found.date;
  return found.internal;
}

TAmount InternalConvertAmount(CurrencyRates& rates, std::string_view currency, TConvertMode mode, TAmount amount,
                              TpDate date, TAmount displayRate) {
  if (currency == rates.BaseCurrency()) return amount;
  const TRateDirection direction = StepDirection(rates, currency, mode);
  if (displayRate.raw() == 0) displayRate = DisplayRateInForce(rates, currency, date);
  TAmount result;
  try {
    result = Multiplies(mode, direction) ? RateMultiply(amount, displayRate) : RateDivide(amount, displayRate);
  } catch (const EAmountOverflow&) {
    RaiseOverflow(rates, currency, StrAmount(2, amount));
  }
  if (result > kMaxConvertedAmount || result < -kMaxConvertedAmount)
    RaiseOverflow(rates, currency, StrAmount(2, amount));
  return result;
}

TAmount ConvAmount(CurrencyRates& rates, std::string_view from, std::string_view to, int decimals, TAmount amount,
                   TpDate date) {
  if (amount.raw() != 0 && from != to) {
    const std::string base = rates.BaseCurrency();
    if (from != base) amount = InternalConvertAmount(rates, from, cmCurrencyToBase, amount, date, TAmount());
    if (to != base) amount = InternalConvertAmount(rates, to, cmBaseToCurrency, amount, date, TAmount());
  }
  return AmountRound(decimals, amount);
}

TAmount ConvAmount(CurrencyRates& rates, std::string_view from, std::string_view to, int decimals, TAmount amount) {
  return ConvAmount(rates, from, to, decimals, amount, rates.SystemDate());
}

TAmount ConvAmountPack(CurrencyRates& rates, const TAmountPack& pack, std::string_view wanted) {
  if (wanted == pack.Currency) return pack.inCUR;
  if (wanted == rates.LocalCurrency()) return pack.inLBP;
  if (wanted == rates.BaseCurrency()) return pack.inUSD;
  if (pack.Currency.empty()) return TAmount();
  return ConvAmount(rates, pack.Currency, wanted, 2, pack.inCUR, rates.SystemDate());
}

TAmount ConvBasetoCURrate(CurrencyRates& rates, std::string_view currency, TAmount baseAmount, TAmount displayRate,
                          TpDate date) {
  return AmountRound(2, InternalConvertAmount(rates, currency, cmBaseToCurrency, baseAmount, date, displayRate));
}

TAmount ConvBasetoCURdate(CurrencyRates& rates, std::string_view currency, TAmount baseAmount, TpDate date) {
  return ConvBasetoCURrate(rates, currency, baseAmount, TAmount(), date);
}

TAmount ConvCURtoBaserate(CurrencyRates& rates, std::string_view currency, TAmount amount, TAmount displayRate,
                          TpDate date) {
  return AmountRound(2, InternalConvertAmount(rates, currency, cmCurrencyToBase, amount, date, displayRate));
}

TAmount ConvCURtoBasedate(CurrencyRates& rates, std::string_view currency, TAmount amount, TpDate date) {
  return ConvCURtoBaserate(rates, currency, amount, TAmount(), date);
}

double InternalConvertAmountRealType(CurrencyRates& rates, std::string_view currency, TConvertMode mode,
                                     double amount, TpDate date, TAmount displayRate) {
  if (currency == rates.BaseCurrency()) return amount;
  const TRateDirection direction = rates.GetCurrencyInfo(currency).Direction;
  if (displayRate.raw() == 0) displayRate = DisplayRateInForce(rates, currency, date);
  if (displayRate.raw() == 0) return 0;
  const double rate = displayRate.toDouble();
  const double result = Multiplies(mode, direction) ? amount * rate : amount / rate;
  if (!std::isfinite(result) || std::fabs(result) > kMaxConvertedAmount.toDouble())
    RaiseOverflow(rates, currency, Format("%.2f", {amount}));
  return result;
}

double ConvAmountofRealType(CurrencyRates& rates, std::string_view from, std::string_view to, double amount,
                            TpDate date) {
  if (amount == 0 || from == to) return amount;
  const std::string base = rates.BaseCurrency();
  if (from != base) amount = InternalConvertAmountRealType(rates, from, cmCurrencyToBase, amount, date, TAmount());
  if (to != base) amount = InternalConvertAmountRealType(rates, to, cmBaseToCurrency, amount, date, TAmount());
  return amount;
}

bool CalcDiffExchange(CurrencyRates& rates, std::string_view currency, TAmount& baseDifference,
                      TAmount& localDifference, TpDate date, TAmount amountInCurrency, TAmount bookedBase,
                      TAmount bookedLocal) {
  const std::string base = rates.BaseCurrency();
  TAmount revalued = amountInCurrency;
  baseDifference = TAmount();
  if (currency != base) {
    const TAmount rate = DisplayRateInForce(rates, currency, date);
    revalued = rates.GetCurrencyInfo(currency).Direction == rdUSDperCUR ? RateMultiply(amountInCurrency, rate)
                                                                        : RateDivide(amountInCurrency, rate);
    baseDifference = bookedBase - AmountRound(2, revalued);
  }
  localDifference = TAmount();
  const std::string local = rates.LocalCurrency();
  if (currency != local)
    localDifference = bookedLocal - AmountRound(2, RateMultiply(revalued, CalcRate(rates, local, date)));
  return baseDifference.raw() != 0 || localDifference.raw() != 0;
}

bool CalcDisplayRate(CurrencyRates& rates, std::string_view currency, TAmount& displayRate,
                     std::string_view serialId, TAmount amountInCurrency, TAmount amountInBase,
                     std::string_view ourReference, std::string_view description) {
  if (amountInCurrency.raw() < 0 || amountInBase.raw() < 0)
    throw ExceptionProgramFmt("CalcDisplayRate: negative amount(s) %s",
                              {DocumentContext(serialId, ourReference, description)});
  displayRate = TAmount();
  TRateDirection direction = rates.GetCurrencyInfo(currency).Direction;
  const std::string base = rates.BaseCurrency();
  if (direction == rdNoRate) {
    if (base != "USD") {
      direction = rates.GetCurrencyInfo(base).Direction;
    } else {
      if (amountInCurrency != amountInBase)
        throw ExceptionProgramFmt(
            "CalcDisplayRate: amount in %s: %n, different from its counter value: %n, while %s is defined with no "
            "rate %s",
            {currency, amountInCurrency, amountInBase, currency, DocumentContext(serialId, ourReference, description)});
      displayRate = TAmount::FromUnits(1);
      return true;
    }
  }
  if (direction == rdCURperUSD && amountInBase.raw() > 0) {
    displayRate = RateDivide(amountInCurrency, amountInBase);
    return true;
  }
  if (direction == rdUSDperCUR && amountInCurrency.raw() > 0) {
    displayRate = RateDivide(amountInBase, amountInCurrency);
    return true;
  }
  return false;
}

TAmount ConvAmountCurToAnotherOneUsingRatesInDoc(CurrencyRates& rates, std::string_view from, std::string_view to,
                                                 std::string_view documentCurrency, TAmount amount,
                                                 TAmount curr2Base, TAmount base2Local, TpDate date, int decimals) {
  if (from.empty() || from == to) return amount;
  return WithDocumentRates<FixedPoint>(rates, from, to, documentCurrency, amount, curr2Base, base2Local, date,
                                       decimals);
}

TAmount ConvAmountCurToLocalUsingXactHistoricalRate(CurrencyRates& rates, std::string_view from,
                                                    std::string_view documentCurrency, int decimals, TAmount amount,
                                                    TAmount curr2Base, TAmount base2Local, TpDate date) {
  return ToLocalWithDocumentRates<FixedPoint>(rates, from, documentCurrency, decimals, amount, curr2Base, base2Local,
                                              date);
}

double ConvAmountCurToAnotherOneUsingRatesInDocofRealType(CurrencyRates& rates, std::string_view from,
                                                          std::string_view to, std::string_view documentCurrency,
                                                          TAmount amount, TAmount curr2Base, TAmount base2Local,
                                                          TpDate date) {
  if (from.empty() || from == to) return amount.toDouble();
  return WithDocumentRates<RealNumber>(rates, from, to, documentCurrency, amount, curr2Base, base2Local, date, 0);
}

double ConvAmountCurToLocalUsingXactHistoricalRateofRealType(CurrencyRates& rates, std::string_view from,
                                                             std::string_view documentCurrency, TAmount amount,
                                                             TAmount curr2Base, TAmount base2Local, TpDate date) {
  return ToLocalWithDocumentRates<RealNumber>(rates, from, documentCurrency, 0, amount, curr2Base, base2Local, date);
}

bool CheckRateInBounds(std::string_view currency, TAmount displayRate) {
  if (currency == "USD") return true;
  auto& currencies = static_cast<TTblCurrency&>(TpCustomTable::PublicTableOf(TTblCurrency::StaticClass()));
  return currencies.RateInBounds(currency, displayRate);
}

}  // namespace kelm
