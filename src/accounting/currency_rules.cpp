#include "accounting/currency_rules.h"

#include <algorithm>
#include <array>
#include <utility>

#include "accounting/rate_arithmetic.h"
#include "foundation/amount_text.h"
#include "foundation/civil_calendar.h"
#include "foundation/format.h"

namespace kelm {

TValidRateDirections ValidRateDirection(std::string_view code) {
  TValidRateDirections valid;
  if (code == "USD") {
    valid.x = true;
    valid.defaultDirection = rdNoRate;
    valid.comment = "USD cannot have rates";
  } else if (code == "EUR") {
    valid.r = true;
    valid.defaultDirection = rdUSDperCUR;
    valid.comment = "EUR rates always against USD";
  } else {
    valid.n = valid.r = true;
    valid.mayEdit = true;
    valid.comment = "currency must accept rates";
    // Pound-like currencies are quoted as USD per unit (a code that occurs,
    // followed by ";", in the list counts, as it always has).
    const std::string probe = std::string(code) + ";";
    valid.defaultDirection =
        std::string_view("GBP;CYP;EUR").find(probe) != std::string_view::npos ? rdUSDperCUR : rdCURperUSD;
  }
  return valid;
}

std::string GetCurrencyDefaultName(std::string_view code) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 33> kNames{{
      {"CAN", "Canadian Dollar"},  {"CDF", "Congolese franc"},    {"CYP", "Cypriot Pound"},
      {"DC", "Danish Crown"},      {"DF", "Dutch Florin"},        {"DM", "Deutsche Mark"},
      {"EP", "Portugese Escudo"},  {"EUR", "Euro"},               {"FB", "Belgian Franc"},
      {"FF", "French Franc"},      {"LRD", "Liberian Dollar"},    {"FS", "Swiss Franc"},
      {"QAR", "Qatari Riyal"},     {"GEL", "Georgian Lari"},      {"GBP", "Sterling Pound"},
      {"GRE", "Greek Drachmae"},   {"IQD", "Iraqi Dinar"},        {"JOD", "Jordanian Dinar"},
      {"LBP", "Lebanease Pounds"}, {"LIT", "Italian Lira"},       {"LS", "Syrian Pound"},
      {"PYG", "Guarani"},          {"PTS", "Spanish Peseta"},     {"RUR", "Russian Ruble"},
      {"SAR", "Saudi Arabian Riyal"}, {"SC", "Swedish Crown"},    {"TRL", "Turkish Lira"},
      {"USD", "US Dollar"},        {"YEN", "Japanese Yen"},       {"YTL", "Turkish Liras"},
      {"KWD", "Kuwaiti dinar"},    {"OMR", "Omani Riyal"},        {"SSP", "South Sudanese pounds"},
  }};
  for (const auto& [c, name] : kNames)
    if (c == code) return std::string(name);
  return {};
}

const std::vector<TBuiltInRate>& BuiltInFirstRates() {
  static const std::vector<TBuiltInRate> kRates{
      {"YTL", civil::SerialFromCivil(2006, 6, 1), TAmount::FromRaw(15659)},
      {"SLL", civil::SerialFromCivil(2006, 6, 1), TAmount::FromRaw(23500000)},
      {"KWD", civil::SerialFromCivil(2007, 1, 1), TAmount::FromRaw(34453)},
      {"OMR", civil::SerialFromCivil(2008, 6, 30), TAmount::FromRaw(26000)},
  };
  return kRates;
}

std::vector<TAmount> BuiltInBillsCoins(std::string_view currency) {
  std::vector<int64_t> units;
  if (currency == "USD") units = {1, 5, 10, 20, 50, 100};
  if (currency == "LBP") units = {100, 250, 500, 1000, 5000, 10000, 20000, 50000, 100000};
  std::vector<TAmount> values;
  for (int64_t u : units) values.push_back(TAmount::FromUnits(u));
  return values;
}

void ReturnAmountInBills(std::vector<TAmount> faceValues, std::vector<TAmountInBillsValue>& bills, TAmount amount,
                         TAmount& residue) {
  bills.clear();
  if (faceValues.empty()) return;
  std::sort(faceValues.begin(), faceValues.end(), [](TAmount a, TAmount b) { return a > b; });
  TAmount remaining = amount;
  for (TAmount face : faceValues) {
    const int64_t count = face.raw() > 0 ? remaining.raw() / face.raw() : 0;
    bills.push_back(TAmountInBillsValue{face, TAmount::FromUnits(count)});
    remaining -= face * count;
  }
  residue = remaining;
}

int GetCurrDecimalEquivalent(int decimals, std::string_view from, std::string_view to, bool smartDecimals) {
  if (!smartDecimals) return decimals;
  const bool fromPound = from == "LBP" || from == "LL";
  const bool toPound = to == "LBP" || to == "LL";
  const bool fromDollarOrEuro = from == "USD" || from == "EUR";
  const bool toDollarOrEuro = to == "USD" || to == "EUR";
  if (fromPound && toDollarOrEuro) return decimals == 0 ? 2 : decimals == 1 ? 3 : 4;
  if (fromDollarOrEuro && toPound) return decimals < 3 ? 0 : decimals == 3 ? 1 : 2;
  return decimals;
}

std::string ReturnCurRateAsString(CurrencyRates& rates, std::string_view currency, std::string_view counterCurrency,
                                  TAmount base2Local, TAmount curr2Base) {
  const std::optional<TCurrencyInfo> info = rates.FindCurrencyInfo(currency);
  if (!info) return {};
  const std::string base = rates.BaseCurrency();
  const std::string local = rates.LocalCurrency();
  auto text = [](TAmount a) { return StrAmount(2, a); };
  if (currency == local) {
    if (info->Direction == rdCURperUSD) return Format("%s %s = 1 %s", {text(base2Local), currency, base});
    if (info->Direction == rdUSDperCUR) return Format("1 %s = %s %s", {base, text(curr2Base), currency});
    return {};
  }
  if (currency == base)
    return info->Direction == rdNoRate ? Format("%s %s = 1 USD", {text(base2Local), local}) : std::string();
  if (counterCurrency == base) return Format("%s %s = 1 %s", {text(curr2Base), base, currency});
  TAmount cross;
  if (info->Direction == rdUSDperCUR)
    cross = RateMultiply(curr2Base, base2Local);
  else if (curr2Base.raw() > 0)
    cross = RateDivide(base2Local, curr2Base);
  return Format("%s %s = 1 %s", {text(cross), local, currency});
}

}  // namespace kelm
