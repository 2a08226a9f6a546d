#pragma once
// Moves a rich-text document between the system's own form (foundation,
// written to and read from RTF) and the Qt text document an editor shows.
#include "foundation/rich_text.h"

class QTextDocument;

namespace kelm {

TRichTextDocument FromQTextDocument(const QTextDocument& document);
// Replaces the contents of `document`.
void ToQTextDocument(const TRichTextDocument& rich, QTextDocument& document);

}  // namespace kelm
