#include "data/language_table_maker.h"

#include <set>

#include "data/dbase_language_tables.h"
#include "foundation/codepage.h"
#include "foundation/dbase_file.h"
#include "foundation/errors.h"
#include "foundation/strings.h"

namespace kelm {

namespace {

// Capitals French writes with accents that code page 1256 has no form for;
// French print often leaves capitals unaccented, so they lose the accent.
std::string WithoutCapitalAccents(std::string text) {
  static constexpr std::pair<std::string_view, std::string_view> kCapitals[] = {
      {"À", "A"}, {"Â", "A"}, {"Ä", "A"}, {"Ç", "C"}, {"É", "E"}, {"È", "E"}, {"Ê", "E"}, {"Ë", "E"},
      {"Î", "I"}, {"Ï", "I"}, {"Ô", "O"}, {"Ö", "O"}, {"Ù", "U"}, {"Û", "U"}, {"Ü", "U"}, {"Ÿ", "Y"}};
  for (const auto& [accented, plain] : kCapitals) text = StrTransform(text, accented, plain);
  return text;
}

// The reason a text does not fit the table, or nothing.
std::string FitProblem(std::string_view column, const std::string& text, std::size_t width) {
  std::string bytes;
  try {
    bytes = Utf8ToCp1256(text);
  } catch (const TpExceptionRuntime& e) {
    return std::string(column) + " has no code page 1256 form (" + e.what() + ")";
  }
  if (bytes.size() > width)
    return std::string(column) + " is longer than the table's " + std::to_string(width) + " characters";
  return {};
}

}  // namespace

LanguageTableContent LanguageTableRecords(const std::vector<TranslationRecord>& records) {
  const std::size_t width = LanguageTableFieldDefs()[TranslateFieldEnglish].Length;
  LanguageTableContent content;
  std::set<std::string> seen;
  for (const TranslationRecord& record : records) {
    LanguageTableRow row{SeparateNonChars(record.english).core,
                         SeparateNonChars(WithoutCapitalAccents(record.FrenchText())).core,
                         SeparateNonChars(record.ArabicText()).core};
    if (seen.count(row.english)) continue;
    // Without its English the record cannot be found at all; a translation
    // that does not fit is left empty, which the lookup answers with the
    // English, and the other language keeps its own.
    if (std::string why = FitProblem("the English", row.english, width); !why.empty()) {
      content.leftOut.push_back({record.Place(), record.english, "stays English: " + why});
      continue;
    }
    if (std::string why = FitProblem("the French", row.french, width); !why.empty()) {
      content.leftOut.push_back({record.Place(), record.english, "stays English in French: " + why});
      row.french.clear();
    }
    if (std::string why = FitProblem("the Arabic", row.arabic, width); !why.empty()) {
      content.leftOut.push_back({record.Place(), record.english, "stays English in Arabic: " + why});
      row.arabic.clear();
    }
    seen.insert(row.english);
    content.rows.push_back(std::move(row));
  }
  return content;
}

void WriteLanguageTable(const std::filesystem::path& file, const LanguageTableContent& content) {
  std::filesystem::path made = file;
  made += ".new";
  {
    DbfFile table = DbfFile::Create(made, LanguageTableFieldDefs());
    for (const LanguageTableRow& row : content.rows) {
      std::string record = table.BlankRecord();
      table.SetString(record, TranslateFieldEnglish, row.english);
      table.SetString(record, TranslateFieldFrench, row.french);
      table.SetString(record, TranslateFieldArabic, row.arabic);
      table.AppendRecord(record);
    }
  }
  std::error_code error;
  std::filesystem::rename(made, file, error);
  if (error) {
    const std::string why = error.message();
    std::filesystem::remove(made, error);
    throw TpExceptionRuntime("the language table " + file.string() + " could not be written: " + why);
  }
}

}  // namespace kelm
