#pragma once
// Fixed rules of the currencies: which rate directions a code may take, the
// built-in names, first rates and face values written when a currency or the
// bills table is created, the split of an amount into bills and coins, the
// decimals of a converted amount under smart decimal conversion, and the rate
// printed on a document.
#include <string>
#include <string_view>
#include <vector>

#include "accounting/currency_rates.h"

namespace kelm {

struct TValidRateDirections {
  bool n = false, r = false, x = false;  // the directions allowed
  TRateDirection defaultDirection = rdCURperUSD;
  bool mayEdit = false;
  std::string comment;
};
TValidRateDirections ValidRateDirection(std::string_view code);

// The built-in name of a currency created automatically; empty when unknown.
std::string GetCurrencyDefaultName(std::string_view code);
// The first rate written when one of a few currencies is created automatically.
struct TBuiltInRate {
  std::string_view currency;
  TpDate date;
  TAmount rate;
};
const std::vector<TBuiltInRate>& BuiltInFirstRates();
// The face values written when the bills table is created.
std::vector<TAmount> BuiltInBillsCoins(std::string_view currency);

struct TAmountInBillsValue {
  TAmount BillsCoins;  // face value
  TAmount Amount;      // how many, a whole number
};
// One entry per face value, largest first, with the count that fits; the
// residue is what is left. Without face values the list is empty and the
// residue untouched.
void ReturnAmountInBills(std::vector<TAmount> faceValues, std::vector<TAmountInBillsValue>& bills, TAmount amount,
                         TAmount& residue);

// Decimals of an amount converted between the local pound and USD or EUR when
// the company converts decimals smartly; otherwise unchanged.
int GetCurrDecimalEquivalent(int decimals, std::string_view from, std::string_view to, bool smartDecimals);

// The rate line printed on a document in `currency` for a reader counting in
// `counterCurrency`, from the document's BASE2LOCAL and CURR2BASE.
std::string ReturnCurRateAsString(CurrencyRates& rates, std::string_view currency, std::string_view counterCurrency,
                                  TAmount base2Local, TAmount curr2Base);

}  // namespace kelm
