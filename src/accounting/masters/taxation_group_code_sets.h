#pragma once
// Option tags of the taxation groups: the extra parameter nothing reads yet,
// and the kind of item a group applies to (the stock items' own kinds).
// Beside each enumerator stands the character that stores it.
#include <cstdint>

#include "data/option_tags.h"

namespace kelm {

enum TExtraParam : uint8_t {
  epNone,  // N
  ep1,     // 0
  ep2,     // 1
};
const TOptionTagSet& OptionTags(TExtraParam);

enum TItemType : uint8_t {
  itItem,     // I: a physical item
  itService,  // S
  itBundle,   // B
};
const TOptionTagSet& OptionTags(TItemType);

}  // namespace kelm
