#pragma once
// Writes a rich-text document as RTF that the reader and other editors
// read back with its formats. Characters beyond ASCII are written as \uN
// followed by their code page 1256 byte (\'xx) for readers without Unicode,
// "?" when that code page has none.
#include <string>

#include "foundation/rich_text.h"

namespace kelm {

std::string WriteRtf(const TRichTextDocument& document);

}  // namespace kelm
