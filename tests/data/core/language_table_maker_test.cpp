#include "data/language_table_maker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/dbase_language_tables.h"
#include "data/table_system.h"
#include "foundation/dbase_file.h"
#include "data/core/language_tables_environment.h"
#include "support/temp_dir.h"

namespace kelm {
namespace {

using test::LanguageTablesEnvironment;
using test::RecordingLanguageServices;

TranslationRecord Record(std::string english, std::string french, std::string arabic, int line) {
  return {std::move(english), std::move(french), std::move(arabic), "test", "menus.tsv", line};
}

class LanguageTableMakerTest : public ::testing::Test {
 protected:
  void SetUp() override { TpDbfTable::SetSystemFilesFolder(dir_.path()); }
  void TearDown() override { TpDbfTable::SetSystemFilesFolder({}); }
  std::string Translated(TInterfaceLanguage language, std::string_view text) {
    TDbfLanguageTables tables(services_, dir_.path().string() + "/", false);
    LanguageTablesEnvironment environment(tables);
    TpMultiLanguage multiLanguage(environment);
    multiLanguage.SetInterfaceLanguage(language);
    return multiLanguage.LocalizeTranslate(nullptr, text, {});
  }
  test::TempDir dir_;
  RecordingLanguageServices services_;
};

TEST_F(LanguageTableMakerTest, TheProgramFindsTheSourceTextsInTheTableMade) {
  const std::vector<TranslationRecord> source = {
      Record("Company:", "Société :", "الشركة:", 2),
      Record("&Stock", "&Stock", "المخزون", 3),
      Record("About KELM", "À propos de KELM", "حول KELM", 4),
      Record("KELM2", "=", "=", 5),
      Record("Journal entry", "", "", 6),
      Record("%d invoices", "%d factures", "%d فواتير", 7),
  };
  const LanguageTableContent content = LanguageTableRecords(source);
  EXPECT_TRUE(content.leftOut.empty());
  WriteLanguageTable(dir_.path() / "Language.dbf", content);

  const struct {
    TInterfaceLanguage language;
    const char* text;
    const char* expected;
  } cases[] = {
      {InterfaceLanguageFrench, "Company:", "Société:"},  // the program's punctuation stays
      {InterfaceLanguageArabic, "Company:", "الشركة:"},
      {InterfaceLanguageArabic, "&Stock", "المخزون"},
      {InterfaceLanguageFrench, "About KELM", "A propos de KELM"},  // no capital À in the code page
      {InterfaceLanguageArabic, "KELM2", "KELM2"},
      {InterfaceLanguageFrench, "Journal entry", "Journal entry"},  // not translated: English
      {InterfaceLanguageFrench, "%d invoices", "%d factures"},
  };
  for (const auto& c : cases) EXPECT_EQ(Translated(c.language, c.text), c.expected) << c.text;
  EXPECT_TRUE(services_.faults.empty());
}

TEST_F(LanguageTableMakerTest, TextsTheTableCannotHoldAreListedWithTheirPlaceAndStayEnglish) {
  const std::string tooLong(300, 'x');
  const std::string longFrench = "Enregistrer " + std::string(250, 'e');
  const std::vector<TranslationRecord> source = {
      Record("Save", "Enregistrer", "حفظ", 2),
      Record("Save", "Sauver", "حفظ", 3),  // met again: the first one counts
      Record(tooLong, "=", "=", 4),
      Record("Check all", "Vérifier ✓ tout", "تحقق", 5),
      Record("Save all", longFrench, "حفظ الكل", 6),
  };
  const LanguageTableContent content = LanguageTableRecords(source);
  ASSERT_EQ(content.rows.size(), 3u);
  EXPECT_EQ(content.rows[0].french, "Enregistrer");
  const struct {
    const char* place;
    const char* why;
  } listed[] = {
      {"menus.tsv:4", "stays English: the English is longer than the table's 254 characters"},
      {"menus.tsv:5", "stays English in French: the French has no code page 1256 form"},
      {"menus.tsv:6", "stays English in French: the French is longer than the table's 254 characters"},
  };
  ASSERT_EQ(content.leftOut.size(), std::size(listed));
  for (std::size_t i = 0; i < std::size(listed); ++i) {
    EXPECT_EQ(content.leftOut[i].place, listed[i].place);
    EXPECT_NE(content.leftOut[i].why.find(listed[i].why), std::string::npos) << content.leftOut[i].why;
  }

  // The program looks them up as usual: English where the table holds no
  // translation, the other language as translated.
  WriteLanguageTable(dir_.path() / "Language.dbf", content);
  const struct {
    TInterfaceLanguage language;
    std::string text;
    std::string expected;
  } cases[] = {
      {InterfaceLanguageFrench, tooLong, tooLong},         {InterfaceLanguageArabic, tooLong, tooLong},
      {InterfaceLanguageFrench, "Check all", "Check all"}, {InterfaceLanguageArabic, "Check all", "تحقق"},
      {InterfaceLanguageFrench, "Save all:", "Save all:"}, {InterfaceLanguageArabic, "Save all:", "حفظ الكل:"},
      {InterfaceLanguageFrench, "Save", "Enregistrer"},
  };
  for (const auto& c : cases) EXPECT_EQ(Translated(c.language, c.text), c.expected) << c.text.substr(0, 20);
  EXPECT_TRUE(services_.faults.empty());
}

TEST_F(LanguageTableMakerTest, ANewTableReplacesTheOldOneWhole) {
  const auto path = dir_.path() / "Language.dbf";
  WriteLanguageTable(path, LanguageTableRecords({Record("Old", "Ancien", "قديم", 2), Record("Gone", "Parti", "ذهب", 3)}));
  WriteLanguageTable(path, LanguageTableRecords({Record("New", "Nouveau", "جديد", 2)}));
  const DbfFile table = DbfFile::Open(path);
  ASSERT_EQ(table.RecordCount(), 1u);
  EXPECT_EQ(table.GetString(table.ReadRecord(0), TranslateFieldEnglish), "New");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "Language.dbf.new"));
}

}  // namespace
}  // namespace kelm
