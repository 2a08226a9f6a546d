#pragma once
// Makes the shipped language table ("Language.dbf") from the translation
// source. The source is the truth and the table is derived: the program's
// folder holds a table made by the build, and an installation's own
// translators' table ("Translate.dbf") is a file this never touches.
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/translation_source.h"

namespace kelm {

// One record of the table: the texts as the lookup reads them, without the
// blanks and punctuation around them (the program's text keeps its own).
struct LanguageTableRow {
  std::string english;
  std::string french;
  std::string arabic;
};

// A source text the table cannot hold whole: where it stays English and why
// ("stays English in French: the French is longer than ...").
struct LanguageTableLeftOut {
  std::string place;
  std::string english;
  std::string why;
};

struct LanguageTableContent {
  std::vector<LanguageTableRow> rows;  // in source order, one per English text
  std::vector<LanguageTableLeftOut> leftOut;
};

// The rows made from the source records. An English text met again adds
// nothing (the checks of the source report a different translation). A text
// with no code page 1256 form or wider than the table's columns is left out:
// an English one with its record, a French or Arabic one from its column, so
// that the lookup gives the English in that language only.
// French capitals with accents, which the code page lacks, are written
// without their accent.
LanguageTableContent LanguageTableRecords(const std::vector<TranslationRecord>& records);

// Writes the table file: made beside it under another name and then renamed
// over it, so a reader never sees half a table. Raises TpExceptionRuntime
// when the file cannot be written.
void WriteLanguageTable(const std::filesystem::path& file, const LanguageTableContent& content);

}  // namespace kelm
