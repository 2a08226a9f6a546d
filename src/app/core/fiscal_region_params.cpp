#include "app/core/fiscal_region_params.h"

#include <array>

#include "foundation/country_list.h"
#include "foundation/regional.h"
#include "foundation/strings.h"
#include "foundation/utf8.h"

namespace kelm {

namespace {

struct RegionFiscal {
  TUserFiscalRegion region;
  std::string_view fund;
  bool vat;
};

constexpr std::array<RegionFiscal, 25> kRegions = {{
    {usrRegionLebanon, "NSSF", true},   {usrRegionSaudiArabia, "GOSI", false}, {usrRegionNigeria, "NSITF", true},
    {usrRegionChina, "???", true},      {usrRegionEmirates, "???", false},     {usrRegionJordan, "???", true},
    {usrRegionYemen, "???", true},      {usrRegionTurkey, "???", true},        {usrRegionIran, "???", true},
    {usrRegionSwitzerland, "???", true}, {usrRegionRussia, "???", true},       {usrRegionSierraLeone, "???", false},
    {usrRegionCoteIvoire, "???", true}, {usrRegionKuwait, "???", false},       {usrRegionQatar, "???", false},
    {usrRegionMozambique, "???", true}, {usrRegionIraq, "???", false},         {usrRegionOmman, "???", true},
    {usrRegionAlgeria, "CNAS", true},   {usrRegionSyria, "NSSF", true},        {usrRegionLiberia, "???", true},
    {usrRegionCongo, "???", true},      {usrRegionEgypt, "???", true},         {usrRegionBurkinaFaso, "???", true},
    {usrRegionSudan, "NSAF", true},
}};

// Two region names are spelled otherwise in the country list; looked up by
// their region name they would fall back to the list's first country.
std::string_view CountryListName(TUserFiscalRegion region) {
  if (region == usrRegionCoteIvoire) return "Côte d'Ivoire";
  if (region == usrRegionCongo) return "Congo, The Democratic Republic of the";
  return FiscalRegionName(region);
}

std::string CountryIdOfRegion(TUserFiscalRegion region) {
  static const TCountryList countries = [] {
    TCountryList list;
    FillCountryList(list, false);
    return list;
  }();
  const std::string name = UpperStr(CountryListName(region));
  for (const TCountryInfo& c : countries)
    if (UpperStr(c.CountryName) == name) return c.CountryID;
  return {};  // never a neighbour's identifier
}

}  // namespace

void GetFiscalRegionParams(std::string_view localCurrency, TFiscalRegionParams& params) {
  TUserFiscalRegion region = usrRegionAny;
  if (!IdentifyRegional(localCurrency, region)) return;
  if (region == usrRegionAny) {
    params.LocalCurrency.clear();
    params.CountryID.clear();
    params.Capital = "N/A";
    params.SocialSecurityName = "???";
    params.VATApplicable = true;
    return;
  }
  for (const RegionFiscal& r : kRegions) {
    if (r.region != region) continue;
    params.LocalCurrency = utf8::Left(localCurrency, 3);
    params.CountryID = CountryIdOfRegion(region);
    params.Capital = FiscalRegionLocation(region);
    params.SocialSecurityName = r.fund;
    params.VATApplicable = r.vat;
    return;
  }
}

}  // namespace kelm
