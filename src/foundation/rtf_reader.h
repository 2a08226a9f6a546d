#pragma once
// Reads RTF into a rich-text document. The reader is lenient, as editors
// are: unknown control words and destinations are skipped, unbalanced
// braces and a cut-off text end the reading quietly, and no input can make
// it fail. Bytes written as \'xx and raw bytes above 127 are read in the
// text's code page (\ansicpg; 1252 when none is named, 1256 for a font of
// the Arabic character set); \uN gives the character N and skips its
// replacement (\ucN characters, 1 by default).
#include <string_view>

#include "foundation/rich_text.h"

namespace kelm {

// A text that is not rich text (IsRichText false) gives one paragraph per line.
TRichTextDocument ReadRtf(std::string_view rtf);

}  // namespace kelm
