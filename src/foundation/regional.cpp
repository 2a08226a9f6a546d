#include "foundation/regional.h"

#include "foundation/errors.h"

namespace kelm {
namespace {

struct RegionalCurrency {
  std::string_view code;
  TUserFiscalRegion region;
};

// The local currency codes that select each region. Switzerland and South
// Sudan have none of their own ("CHF" is a currency of no particular region).
constexpr RegionalCurrency kRegionalCurrencies[] = {
    {"EUR", usrRegionAny},         {"DM", usrRegionAny},          {"CYP", usrRegionAny},
    {"GEL", usrRegionAny},         {"BHD", usrRegionAny},         {"FF", usrRegionAny},
    {"FRF", usrRegionAny},         {"CHF", usrRegionAny},         {"KWZ", usrRegionAny},
    {"PHP", usrRegionAny},         {"SSP", usrRegionAny},         {"LBP", usrRegionLebanon},
    {"LL", usrRegionLebanon},      {"NGN", usrRegionNigeria},     {"AED", usrRegionEmirates},
    {"DH", usrRegionEmirates},     {"YR", usrRegionYemen},        {"YER", usrRegionYemen},
    {"IRR", usrRegionIran},        {"RUB", usrRegionRussia},      {"XOF", usrRegionCoteIvoire},
    {"QAR", usrRegionQatar},       {"IQD", usrRegionIraq},        {"DZD", usrRegionAlgeria},
    {"SAR", usrRegionSaudiArabia}, {"CNY", usrRegionChina},       {"JOD", usrRegionJordan},
    {"YTL", usrRegionTurkey},      {"SLL", usrRegionSierraLeone}, {"KWD", usrRegionKuwait},
    {"MZM", usrRegionMozambique},  {"OMR", usrRegionOmman},       {"SYP", usrRegionSyria},
    {"LRD", usrRegionLiberia},     {"PYG", usrRegionParaguay},    {"CDF", usrRegionCongo},
    {"EGP", usrRegionEgypt},       {"CFA", usrRegionBurkinaFaso}, {"SDG", usrRegionSudan},
    {"GHS", usrRegionGhana},
};

int CheckedIndex(TUserFiscalRegion region) {
  if (region < 0 || region >= kFiscalRegionCount) throw TpExceptionProgram("Fiscal region out of range");
  return region;
}

}  // namespace

bool IsLebanesePounds(std::string_view currencyCode) { return currencyCode == "LBP" || currencyCode == "LL"; }

bool IdentifyRegional(std::string_view currencyCode, TUserFiscalRegion& region) {
  for (const auto& entry : kRegionalCurrencies) {
    if (entry.code == currencyCode) {
      region = entry.region;
      return true;
    }
  }
  return false;
}

std::string_view FiscalRegionName(TUserFiscalRegion region) {
  return FiscalRegionNames[CheckedIndex(region)];
}

std::string_view FiscalRegionLocation(TUserFiscalRegion region) {
  return FiscalRegionLocations[CheckedIndex(region)];
}

}  // namespace kelm
