#include "foundation/translation_source.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "foundation/errors.h"
#include "foundation/translation_checks.h"
#include "support/temp_dir.h"

namespace kelm {
namespace {

namespace fs = std::filesystem;

const std::string kHeader = "english\tfrench\tarabic\twhere\n";

fs::path Write(const fs::path& folder, const std::string& name, const std::string& text) {
  const fs::path file = folder / name;
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

std::string ReadError(const fs::path& file) {
  try {
    ReadTranslationFile(file);
  } catch (const TpExceptionRuntime& e) {
    return e.what();
  }
  return "no error";
}

TEST(TranslationSource, ReadsRecordsWithTheirPlaceSkippingBlankLinesAndCarriageReturns) {
  test::TempDir dir;
  const fs::path file = Write(dir.path(), "menus.tsv",
                              kHeader + "&File\t&Fichier\tملف\tmain menu\r\n\nKELM\t=\t=\tabout box\n" +
                                  "Stop\\r\\nnow \\\\ \\t\tArrêt\\nmaintenant\tتوقف\\nالآن\tx\n");
  const std::vector<TranslationRecord> records = ReadTranslationFile(file);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].english, "&File");
  EXPECT_EQ(records[0].arabic, "ملف");
  EXPECT_EQ(records[0].where, "main menu");
  EXPECT_EQ(records[0].Place(), "menus.tsv:2");
  EXPECT_EQ(records[1].Place(), "menus.tsv:4");
  // The keep-as-is mark is the English in that language.
  EXPECT_EQ(records[1].FrenchText(), "KELM");
  EXPECT_EQ(records[1].ArabicText(), "KELM");
  // Line breaks, tabs and backslashes of a message are written as escapes.
  EXPECT_EQ(records[2].english, "Stop\r\nnow \\ \t");
  EXPECT_EQ(records[2].french, "Arrêt\nmaintenant");
  EXPECT_EQ(records[2].arabic, "توقف\nالآن");
}

TEST(TranslationSource, MalformedFilesNameTheFileAndLine) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"english\tfrench\tarabic\n", "bad.tsv, line 1: the first line must be the header"},
      {"", "bad.tsv, line 1: the file is empty"},
      {"english\tfrench\tarabic\twhere\nSave\tEnregistrer\tحفظ\n", "bad.tsv, line 2: expected 4 tab-separated columns"},
      {"english\tfrench\tarabic\twhere\nA\tB\tC\tD\n\tB\tC\tD\n", "bad.tsv, line 3: the English text is empty"},
      {"english\tfrench\tarabic\twhere\nA\tB\tC\tD\tE\n", "found 5"},
      {"english\tfrench\tarabic\twhere\nA\t\xE9t\xE9\tC\tD\n", "bad.tsv, line 2: the line is not UTF-8 text"},
      {"english\tfrench\tarabic\twhere\nC:\\data\tB\tC\tD\n", "bad.tsv, line 2: a backslash starts no known escape"},
      {"english\tfrench\tarabic\twhere\nA\tB\\\tC\tD\n", "bad.tsv, line 2: a backslash starts no known escape"},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    const std::string error = ReadError(Write(dir.path(), "bad.tsv", c.text));
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(TranslationSource, TheSourceIsEveryTsvFileInNameOrderButTheGlossary) {
  test::TempDir dir;
  Write(dir.path(), "b.tsv", kHeader + "Two\tDeux\tاثنان\tx\n");
  Write(dir.path(), "a.tsv", kHeader + "One\tUn\tواحد\tx\n");
  Write(dir.path(), "glossary.tsv", "english\tfrench\tarabic\nledger\tgrand livre\tدفتر الأستاذ\n");
  Write(dir.path(), "notes.txt", "not a source file");
  const std::vector<TranslationRecord> records = ReadTranslationSource(dir.path());
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].english, "One");
  EXPECT_EQ(records[1].english, "Two");
  EXPECT_THROW(ReadTranslationSource(dir.path() / "missing"), TpExceptionRuntime);
}

TEST(TranslationChecks, PlaceholdersMustSurviveTranslation) {
  const struct {
    const char* english;
    const char* translation;
    bool same;
  } cases[] = {
      {"%d records of %s", "%d enregistrements de %s", true},
      {"%d records of %s", "%s : %d enregistrements", false},         // reordered without numbers
      {"%d records of %s", "%1:s : %0:d enregistrements", true},      // reordered with numbers
      {"%d records of %s", "%1:d : %0:s enregistrements", false},     // numbers naming the wrong forms
      {"%0:s and %0:s", "%0:s et %0:s", true},
      {"total %.2f", "total %.2f", true},
      {"total %.2f", "total %f", false},
      {"%-10s|", "%-10s|", true},
      {"100% sure", "sûr à 100%", true},  // a per cent sign is not a placeholder
      {"%% done: %d", "%d effectués", true},
      {"file %s", "fichier", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SamePlaceholders(c.english, c.translation), c.same) << c.english << " / " << c.translation;
}

TEST(TranslationChecks, FindMissingConflictingAndBrokenTranslations) {
  const std::vector<TranslationRecord> records = {
      {"Save", "Enregistrer", "حفظ", "w", "a.tsv", 2},
      {"Save:", "Enregistrer :", "حفظ:", "w", "a.tsv", 3},  // the same text as looked up
      {"Save", "Sauver", "حفظ", "w", "b.tsv", 2},
      {"Code", "=", "", "w", "b.tsv", 3},
      {"%d lines", "%s lignes", "%d سطر", "w", "b.tsv", 4},
  };
  const auto texts = [](const std::vector<TranslationProblem>& problems) {
    std::vector<std::string> out;
    for (const auto& p : problems) out.push_back(p.Text());
    return out;
  };
  EXPECT_EQ(texts(ConflictingTranslations(records)),
            std::vector<std::string>{"b.tsv:2: \"Save\": another French than at a.tsv:2"});
  EXPECT_EQ(texts(MissingTranslations(records)), std::vector<std::string>{"b.tsv:3: \"Code\": no Arabic"});
  EXPECT_EQ(texts(PlaceholderProblems(records)),
            std::vector<std::string>{
                "b.tsv:4: \"%d lines\": the French does not keep the placeholders of the English"});
}

// The repository's own source: every record translated, formats intact, one
// translation per English text.
TEST(TranslationChecks, TheTranslationSourceIsCompleteAndConsistent) {
  const std::vector<TranslationRecord> records = ReadTranslationSource(KELM_TRANSLATIONS_DIR);
  ASSERT_FALSE(records.empty());
  for (const auto& problem : MissingTranslations(records)) ADD_FAILURE() << problem.Text();
  for (const auto& problem : PlaceholderProblems(records)) ADD_FAILURE() << problem.Text();
  for (const auto& problem : ConflictingTranslations(records)) ADD_FAILURE() << problem.Text();
}

}  // namespace
}  // namespace kelm
