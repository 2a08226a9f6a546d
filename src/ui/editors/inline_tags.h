#pragma once
// The in-line tags a label of a document may hold ("<OURREF>" and the like),
// which the string editor's popup menu inserts: which tags each kind of
// label offers, with their descriptions (untranslated).
#include <string>
#include <vector>

namespace kelm {

enum TTagsArrayType {
  taNone,
  taXactTags,
  taComOperTags,
  taStockTags,
  taFxaAssetTags,
  taBankDefTags,
  taBankActTags,
  taReportExpTags,
};

struct TInlineTag {
  const char* tag;
  const char* description;
};

// The tags of a kind of label, in menu order; none for taNone.
std::vector<TInlineTag> InlineTagsOf(TTagsArrayType type);

// The tag a menu caption "tag: description" stands for: the text before
// the first ':' without '&' characters.
std::string TagOfCaption(const std::string& caption);

}  // namespace kelm
