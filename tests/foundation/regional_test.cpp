#include "foundation/regional.h"

#include <gtest/gtest.h>

#include "foundation/errors.h"

namespace kelm {
namespace {

TEST(IdentifyRegional, EveryCurrencyCodeOfTheTable) {
  struct Case {
    const char* code;
    TUserFiscalRegion region;
  } cases[] = {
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
  for (const auto& c : cases) {
    TUserFiscalRegion region = usrRegionGhana == c.region ? usrRegionLebanon : usrRegionGhana;
    EXPECT_TRUE(IdentifyRegional(c.code, region)) << c.code;
    EXPECT_EQ(region, c.region) << c.code;
  }
}

TEST(IdentifyRegional, UnknownOrMiscasedCodesLeaveTheRegionUntouched) {
  for (const char* code :
       {"USD", "lbp", "Lbp", "eur", "ll", "", "LBP ", " LBP", "LBPX", "CH", "SSPP", "TRY"}) {
    TUserFiscalRegion region = usrRegionSyria;
    EXPECT_FALSE(IdentifyRegional(code, region)) << '"' << code << '"';
    EXPECT_EQ(region, usrRegionSyria) << code;
  }
}

TEST(IsLebanesePounds, ExactCodesOnly) {
  struct Case {
    const char* code;
    bool lebanese;
  } cases[] = {{"LBP", true},   {"LL", true}, {"lbp", false}, {"ll", false},
               {"LBP ", false}, {"L", false}, {"", false},    {"USD", false}};
  for (const auto& c : cases) EXPECT_EQ(IsLebanesePounds(c.code), c.lebanese) << c.code;
}

// Names and locations are kept in positional tables: every region is checked
// so that a row shifted by one shows up.
TEST(FiscalRegion, NamesAndLocations) {
  struct Case {
    TUserFiscalRegion region;
    const char* name;
    const char* location;
  } cases[] = {
      {usrRegionAny, "<any region>", "<any location>"},
      {usrRegionLebanon, "Lebanon", "Beirut"},
      {usrRegionNigeria, "Nigeria", "Lagos"},
      {usrRegionEmirates, "United Arab Emirates", "Dubai"},
      {usrRegionYemen, "Yemen", "Yemen"},
      {usrRegionIran, "Iran", "Tehran"},
      {usrRegionRussia, "Russia", "Moscow"},
      {usrRegionCoteIvoire, "C\u00F4te d\u2019Ivoire", "Abdjan"},
      {usrRegionQatar, "Qatar", "Doha"},
      {usrRegionIraq, "Iraq", "Baghdad"},
      {usrRegionAlgeria, "Algeria", "Algiers"},
      {usrRegionSaudiArabia, "Saudi Arabia", "Riyadh"},
      {usrRegionChina, "China", "Beijing"},
      {usrRegionJordan, "Jordan", "Amman"},
      {usrRegionTurkey, "Turkey", "Istanbul"},
      {usrRegionSwitzerland, "Switzerland", "Geneva"},
      {usrRegionSierraLeone, "Sierra Leone", "Freetown"},
      {usrRegionKuwait, "Kuwait", "Kuwait City"},
      {usrRegionMozambique, "Mozambique", "Maputo"},
      {usrRegionOmman, "Oman", "Muscat"},
      {usrRegionSyria, "Syria", "Damascus"},
      {usrRegionLiberia, "Liberia", "Monrovia"},
      {usrRegionParaguay, "Paraguay", "Asuncion"},
      {usrRegionCongo, "Congo(RD)", "Kinshasa"},
      {usrRegionEgypt, "Egypt", "Cairo"},
      {usrRegionBurkinaFaso, "Burkina Faso", "Ougadougou"},
      {usrRegionSudan, "Sudan", "Khartoum"},
      {usrRegionSouthSudan, "South Sudan", "Juba"},
      {usrRegionGhana, "Ghana", "Accra"},
  };
  static_assert(std::size(cases) == kFiscalRegionCount);
  for (const auto& c : cases) {
    EXPECT_EQ(FiscalRegionName(c.region), c.name) << c.region;
    EXPECT_EQ(FiscalRegionLocation(c.region), c.location) << c.region;
  }
  EXPECT_THROW(FiscalRegionName(static_cast<TUserFiscalRegion>(kFiscalRegionCount)), TpExceptionProgram);
  EXPECT_THROW(FiscalRegionLocation(static_cast<TUserFiscalRegion>(-1)), TpExceptionProgram);
}

TEST(RateDirection, CodesNamesAndSets) {
  struct Case {
    TRateDirection direction;
    char code;
    const char* name;
  } cases[] = {
      {rdCURperUSD, 'N', "xxx <CUR> = 1.0000 USD"},
      {rdUSDperCUR, 'R', "xxx USD = 1.0000 <CUR>"},
      {rdNoRate, 'X', "< no rate applies >"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RateDirectionCodes[c.direction], c.code);
    EXPECT_EQ(RateDirectionNames[c.direction], c.name);
  }
  EXPECT_EQ(RateDirectionCodes.size(), std::size(cases));

  TRateDirectionSet set{rdCURperUSD, rdNoRate};
  EXPECT_TRUE(set.Contains(rdCURperUSD));
  EXPECT_FALSE(set.Contains(rdUSDperCUR));
  set.Exclude(rdCURperUSD);
  set.Include(rdUSDperCUR);
  EXPECT_EQ(set, (TRateDirectionSet{rdUSDperCUR, rdNoRate}));
  EXPECT_TRUE(TRateDirectionSet{}.Empty());
}

}  // namespace
}  // namespace kelm
