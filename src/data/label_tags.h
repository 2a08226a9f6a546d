#pragma once
// The tags that an accounting label (or a report export file name) may
// contain, by kind, each with the caption shown to the user who composes the
// label. The posting code replaces each tag with its value.
#include <cstdint>
#include <span>
#include <string_view>

namespace kelm {

enum TTagsArrayType : uint8_t {
  taNone,
  taXactTags,
  taComOperTags,
  taStockTags,
  taFxaAssetTags,
  taBankDefTags,
  taBankActTags,
  taReportExpTags,
};

struct TLabelTag {
  std::string_view Tag;      // as written in the label, e.g. "<OURREF>"
  std::string_view Caption;  // what the tag stands for
};

// The tags of one kind, in the order they are offered; none for taNone. A
// value outside the enumeration is a programming fault (TpExceptionProgram).
std::span<const TLabelTag> LabelTags(TTagsArrayType kind);

}  // namespace kelm
