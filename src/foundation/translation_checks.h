#pragma once
// The rules every record of the translation source keeps, so that the shipped
// language table never gives a text the formatter refuses or one that differs
// from the same English elsewhere, and a missing translation is caught in the
// repository rather than seen as English in a French or Arabic window.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/message_text_scan.h"
#include "foundation/translation_source.h"

namespace kelm {

// The format placeholders of a text in order ("%s", "%d", "%0:s", "%-10s",
// "%.2f"...), without "%%". A "%" not followed by a placeholder's form (a
// plain per cent sign) is not one.
std::vector<std::string> FormatPlaceholders(std::string_view text);

// Whether a translation may be formatted with the English text's arguments:
// the same placeholders in the same order, or, when the translation numbers
// every placeholder ("%1:s %0:d"), the same set by number.
bool SamePlaceholders(std::string_view english, std::string_view translation);

// One finding, "file:line: what", in the system's words.
struct TranslationProblem {
  std::string place;
  std::string english;
  std::string what;
  std::string Text() const { return place + ": \"" + english + "\": " + what; }
};

// Translations whose placeholders differ from the English.
std::vector<TranslationProblem> PlaceholderProblems(const std::vector<TranslationRecord>& records);
// Records with no French or no Arabic (the keep-as-is mark counts as one).
std::vector<TranslationProblem> MissingTranslations(const std::vector<TranslationRecord>& records);
// English texts met twice with another French or Arabic. Texts are compared
// as the language table looks them up: without the blanks and punctuation
// around them.
std::vector<TranslationProblem> ConflictingTranslations(const std::vector<TranslationRecord>& records);
// Texts of the program's sources that have no record, or a record with no
// French or no Arabic, found as the language table finds them (without the
// blanks and punctuation around them). The place is the text's in the code.
std::vector<TranslationProblem> UntranslatedTexts(const std::vector<SourceText>& texts,
                                                  const std::vector<TranslationRecord>& records);

}  // namespace kelm
