#pragma once
// The translation source: the French and Arabic of every interface text, kept
// in the repository as tab-separated UTF-8 files (one text a line: english,
// french, arabic, where). The shipped language table is made from it.
//
// A text broken over lines is written with "\n" and "\r" for its line
// breaks, "\t" for a tab and "\\" for a backslash.
//
// A french or arabic column holding only "=" means the text stays as it is in
// that language (codes, file names, format-only texts): it is a translation,
// not a missing one.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kelm {

inline constexpr std::string_view kTranslationSourceHeader = "english\tfrench\tarabic\twhere";
// The mark of a text that stays as the English in that language.
inline constexpr std::string_view kSameAsEnglish = "=";

struct TranslationRecord {
  std::string english;
  std::string french;  // as written in the source: may be kSameAsEnglish or empty
  std::string arabic;
  std::string where;
  std::string file;  // the source file's name, for messages
  int line = 0;      // 1-based line in that file

  // The text shown in that language: the English for the keep-as-is mark,
  // empty when not translated.
  std::string FrenchText() const { return french == kSameAsEnglish ? english : french; }
  std::string ArabicText() const { return arabic == kSameAsEnglish ? english : arabic; }
  // "menus.tsv:12"
  std::string Place() const { return file + ":" + std::to_string(line); }
};

// Reads one source file. A file without the header line, a line that is not
// four tab-separated columns, an empty English text, an unknown escape or
// bytes that are not UTF-8 raise TpExceptionRuntime naming the file and the line. Blank lines
// are skipped; a CR before the line end is ignored.
std::vector<TranslationRecord> ReadTranslationFile(const std::filesystem::path& file);
// Every "*.tsv" of the folder in the order of their names. A missing folder
// raises. "glossary.tsv", the translators' list of terms, is not part of it.
std::vector<TranslationRecord> ReadTranslationSource(const std::filesystem::path& folder);

}  // namespace kelm
