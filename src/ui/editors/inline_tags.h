#pragma once
// The in-line tags the string editor's popup menu offers for a kind of label:
// the data layer's tag tables (data/label_tags.h), some kinds preceded by the
// transaction or bank tags, each with its description (untranslated).
#include <string>
#include <vector>

#include "data/label_tags.h"

namespace kelm {

// The tags a label of this kind offers, in menu order; none for taNone.
std::vector<TLabelTag> InlineTagsOf(TTagsArrayType type);

// The tag a menu caption "tag: description" stands for: the text before
// the first ':' without '&' characters.
std::string TagOfCaption(const std::string& caption);

}  // namespace kelm
