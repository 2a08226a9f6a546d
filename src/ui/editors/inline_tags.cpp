#include "ui/editors/inline_tags.h"

namespace kelm {
namespace {

// The tags of `first`, then those of `kind`.
std::vector<TLabelTag> Join(TTagsArrayType first, TTagsArrayType kind) {
  const auto a = LabelTags(first);
  const auto b = LabelTags(kind);
  std::vector<TLabelTag> out(a.begin(), a.end());
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

}  // namespace

std::vector<TLabelTag> InlineTagsOf(TTagsArrayType type) {
  switch (type) {
    case taStockTags:
    case taComOperTags:
    case taFxaAssetTags:
      return Join(taXactTags, type);
    case taBankActTags:
      return Join(taBankDefTags, type);
    default: {
      const auto tags = LabelTags(type);
      return {tags.begin(), tags.end()};
    }
  }
}

std::string TagOfCaption(const std::string& caption) {
  std::string tag;
  for (char c : caption) {
    if (c == ':') break;
    if (c != '&') tag += c;
  }
  return tag;
}

}  // namespace kelm
