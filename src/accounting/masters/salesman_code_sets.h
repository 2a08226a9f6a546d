#pragma once
// Option tags of the salesmen: how a commission is computed and when it is
// paid. Beside each enumerator stands the character that stores it.
#include <cstdint>

#include "data/option_tags.h"

namespace kelm {

enum TSalesmanCommMethod : uint8_t {
  cmPerItemOrDept,         // I
  cmInvoiceTotal,          // T
  cmInvoiceTotalMinPrice,  // M
  cmSpecifiedAmount,       // S: not for salesmen, hidden in their editors
};
const TOptionTagSet& OptionTags(TSalesmanCommMethod);

enum TCommCashingMethod : uint8_t {
  caManually,                   // M
  caUponInvoicing,              // I
  caProportionalToCashing,      // P
  caUponTotalCashingofInvoice,  // U
};
const TOptionTagSet& OptionTags(TCommCashingMethod);

}  // namespace kelm
