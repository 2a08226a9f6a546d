#pragma once
// What the fiscal region of the installation fixes for every company: local
// currency, country, capital, social-security fund and whether VAT applies.
#include <string>
#include <string_view>

namespace kelm {

struct TFiscalRegionParams {
  std::string LocalCurrency;  // three characters
  std::string CountryID;
  std::string Capital;
  std::string SocialSecurityName;
  bool VATApplicable = false;
  bool DefaultActInterface = false;
  bool operator==(const TFiscalRegionParams&) const = default;
};

// Fills `params` for the region that `localCurrency` identifies. A currency of
// no region gives the neutral values ("N/A", "???", VAT applicable); a
// currency that identifies nothing, and the regions without a fiscal
// profile, leave `params` as it was.
void GetFiscalRegionParams(std::string_view localCurrency, TFiscalRegionParams& params);

}  // namespace kelm
