#pragma once
// Fiscal regions: the country whose rules (payroll, VAT print-outs, official
// forms) apply to an installation, derived from its local currency code. Also
// the direction in which a currency's exchange rate is expressed.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace kelm {

enum TUserFiscalRegion : int {
  usrRegionAny = 0,
  usrRegionLebanon = 1,
  usrRegionNigeria = 2,
  usrRegionEmirates = 3,
  usrRegionYemen = 4,
  usrRegionIran = 5,
  usrRegionRussia = 6,
  usrRegionCoteIvoire = 7,
  usrRegionQatar = 8,
  usrRegionIraq = 9,
  usrRegionAlgeria = 10,
  usrRegionSaudiArabia = 11,
  usrRegionChina = 12,
  usrRegionJordan = 13,
  usrRegionTurkey = 14,
  usrRegionSwitzerland = 15,
  usrRegionSierraLeone = 16,
  usrRegionKuwait = 17,
  usrRegionMozambique = 18,
  usrRegionOmman = 19,
  usrRegionSyria = 20,
  usrRegionLiberia = 21,
  usrRegionParaguay = 22,
  usrRegionCongo = 23,
  usrRegionEgypt = 24,
  usrRegionBurkinaFaso = 25,
  usrRegionSudan = 26,
  usrRegionSouthSudan = 27,
  usrRegionGhana = 28,
};
inline constexpr int kFiscalRegionCount = 29;

inline constexpr std::array<std::string_view, kFiscalRegionCount> FiscalRegionNames = {
    "<any region>", "Lebanon",      "Nigeria",    "United Arab Emirates",
    "Yemen",        "Iran",         "Russia",     "Côte d’Ivoire",
    "Qatar",        "Iraq",         "Algeria",    "Saudi Arabia",
    "China",        "Jordan",       "Turkey",     "Switzerland",
    "Sierra Leone", "Kuwait",       "Mozambique", "Oman",
    "Syria",        "Liberia",      "Paraguay",   "Congo(RD)",
    "Egypt",        "Burkina Faso", "Sudan",      "South Sudan",
    "Ghana",
};

inline constexpr std::array<std::string_view, kFiscalRegionCount> FiscalRegionLocations = {
    "<any location>", "Beirut",      "Lagos",    "Dubai",  "Yemen",    "Tehran",   "Moscow",   "Abdjan",
    "Doha",           "Baghdad",     "Algiers",  "Riyadh", "Beijing",  "Amman",    "Istanbul", "Geneva",
    "Freetown",       "Kuwait City", "Maputo",   "Muscat", "Damascus", "Monrovia", "Asuncion", "Kinshasa",
    "Cairo",          "Ougadougou",  "Khartoum", "Juba",   "Accra",
};

// True for the Lebanese pound's codes "LBP" and "LL" (exact, case-sensitive).
bool IsLebanesePounds(std::string_view currencyCode);

// The region whose local currency is `currencyCode`, and true. A currency of
// no particular region ("EUR", "CHF", ...) gives usrRegionAny. An unknown code
// gives false and leaves `region` unchanged. The test is exact and
// case-sensitive.
bool IdentifyRegional(std::string_view currencyCode, TUserFiscalRegion& region);

std::string_view FiscalRegionName(TUserFiscalRegion region);
std::string_view FiscalRegionLocation(TUserFiscalRegion region);

// How a currency's exchange rate is expressed.
enum TRateDirection : int {
  rdCURperUSD = 0,
  rdUSDperCUR = 1,
  rdNoRate = 2,
};
inline constexpr int kRateDirectionCount = 3;

// Option characters stored in tables, in enumeration order.
inline constexpr std::string_view RateDirectionCodes = "NRX";
inline constexpr std::array<std::string_view, kRateDirectionCount> RateDirectionNames = {
    "xxx <CUR> = 1.0000 USD",
    "xxx USD = 1.0000 <CUR>",
    "< no rate applies >",
};

// A set of rate directions.
class TRateDirectionSet {
 public:
  constexpr TRateDirectionSet() = default;
  constexpr TRateDirectionSet(std::initializer_list<TRateDirection> directions) {
    for (TRateDirection d : directions) Include(d);
  }
  constexpr bool Contains(TRateDirection d) const { return (bits_ >> d) & 1u; }
  constexpr void Include(TRateDirection d) { bits_ = static_cast<std::uint8_t>(bits_ | (1u << d)); }
  constexpr void Exclude(TRateDirection d) { bits_ = static_cast<std::uint8_t>(bits_ & ~(1u << d)); }
  constexpr bool Empty() const { return bits_ == 0; }
  friend constexpr bool operator==(TRateDirectionSet, TRateDirectionSet) = default;

 private:
  std::uint8_t bits_ = 0;
};

}  // namespace kelm
