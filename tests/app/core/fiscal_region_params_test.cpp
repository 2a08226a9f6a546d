#include "app/core/fiscal_region_params.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelm {
namespace {

TEST(FiscalRegionParams, TheLocalCurrencyChoosesTheRegion) {
  struct Case {
    const char* currency;
    TFiscalRegionParams expected;
  };
  const TFiscalRegionParams untouched{"XYZ", "1", "somewhere", "fund", false, true};
  const std::vector<Case> cases = {
      {"LBP", {"LBP", "961", "Beirut", "NSSF", true, true}},
      {"LL", {"LL", "961", "Beirut", "NSSF", true, true}},
      {"SAR", {"SAR", "966", "Riyadh", "GOSI", false, true}},
      {"NGN", {"NGN", "234", "Lagos", "NSITF", true, true}},
      {"AED", {"AED", "971", "Dubai", "???", false, true}},
      {"DZD", {"DZD", "213", "Algiers", "CNAS", true, true}},
      {"SDG", {"SDG", "249", "Khartoum", "NSAF", true, true}},
      {"OMR", {"OMR", "968", "Muscat", "???", true, true}},
      // Region names spelled otherwise in the country list still find their country.
      {"XOF", {"XOF", "225", "Abdjan", "???", true, true}},
      {"CDF", {"CDF", "243", "Kinshasa", "???", true, true}},
      // A currency of no particular region.
      {"EUR", {"", "", "N/A", "???", true, true}},
      // Regions without a fiscal profile, and unknown currencies, change nothing.
      {"PYG", untouched},
      {"GHS", untouched},
      {"lbp", untouched},
      {"", untouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currency);
    TFiscalRegionParams params = untouched;
    GetFiscalRegionParams(c.currency, params);
    EXPECT_EQ(params, c.expected);
  }
}

}  // namespace
}  // namespace kelm
