#pragma once
// Option tags of the purchase expense types: the cost category an expense
// is filed under and how its amount is spread over a purchase's items.
// Beside each enumerator stands the character that stores it.
#include <cstdint>

#include "data/option_tags.h"

namespace kelm {

enum TExpCategoryType : uint8_t {
  ctFreight,    // F
  ctCustoms,    // C
  ctInsurance,  // I
  ctBanking,    // B
  ctOthers,     // O
};
const TOptionTagSet& OptionTags(TExpCategoryType);

enum TExpDistribMethod : uint8_t {
  dmPrice,        // P
  dmCustoms,      // C
  dmVAT,          // T: offered only to companies subject to VAT
  dmVolume,       // V
  dmWeight,       // W
  dmSpecificItm,  // S
};
const TOptionTagSet& OptionTags(TExpDistribMethod);

}  // namespace kelm
