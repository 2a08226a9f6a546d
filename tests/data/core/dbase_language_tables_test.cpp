#include "data/dbase_language_tables.h"

#include <gtest/gtest.h>

#include <fstream>

#include "data/dbase_help_table.h"
#include "data/table_system.h"
#include "foundation/codepage.h"
#include "support/recorded_warnings.h"
#include "support/temp_dir.h"

namespace kelm {
namespace {

namespace fs = std::filesystem;

const std::string kNameAr = "\u0627\u0644\u0627\u0633\u0645";  // الاسم

class RecordingServices : public DataServices {
 public:
  void LogProgramError(std::string_view text) override { programErrors.emplace_back(text); }
  void LogEvent(std::string_view code, int, bool, std::string_view text) override {
    events.push_back(std::string(code) + " " + std::string(text));
  }
  test::RecordedWarnings recorded;
  std::vector<std::string>& warnings = recorded.warnings;
  std::vector<std::string> programErrors, events;
};

class Environment : public MultiLanguageEnvironment {
 public:
  explicit Environment(TDbfLanguageTables& tables) : tables_(tables) {}
  UserSettings& Settings() override { return settings; }
  bool IsTranslateModeActive() override { return translateMode; }
  std::string CurrencyLocal() const override { return "EUR"; }
  TranslationStore* LanguageTable() override { return tables_.LanguageTable(); }
  TranslationStore* TranslateTable() override { return tables_.TranslateTable(); }
  InMemoryUserSettings settings;
  bool translateMode = false;

 private:
  TDbfLanguageTables& tables_;
};

class DbfLanguageTablesTest : public ::testing::Test {
 protected:
  void SetUp() override { TpDbfTable::SetSystemFilesFolder(dir_.path()); }
  void TearDown() override { TpDbfTable::SetSystemFilesFolder({}); }
  std::string Folder() const { return dir_.path().string() + "/"; }

  // English, French, Arabic rows, written with the file layer.
  void MakeLanguageTable(const std::vector<std::vector<std::string>>& rows) const {
    DbfFile file = DbfFile::Create(dir_.path() / "Language.dbf", LanguageTableFieldDefs());
    for (const auto& row : rows) {
      std::string record = file.BlankRecord();
      for (int f = 0; f < 3; ++f) file.SetString(record, f, row[f]);
      file.AppendRecord(record);
    }
  }
  void MakeTranslateTable() const {
    DbfFile::Create(dir_.path() / "Translate.dbf", TranslateTableFieldDefs());
  }

  test::TempDir dir_;
  RecordingServices services_;
};

TEST_F(DbfLanguageTablesTest, TranslatesThroughTheLanguageTable) {
  MakeLanguageTable({{"Name", "Nom", kNameAr}, {"Balance", "", ""}});
  // The Arabic column is code page 1256 on disk.
  {
    const DbfFile file = DbfFile::Open(dir_.path() / "Language.dbf");
    const std::string raw = file.ReadRecord(0);
    EXPECT_NE(raw.find(Utf8ToCp1256(kNameAr)), std::string::npos);
  }
  TDbfLanguageTables tables(services_, Folder(), false);
  Environment env(tables);
  TpMultiLanguage ml(env);

  struct Case {
    TInterfaceLanguage language;
    std::string text, expected;
  } cases[] = {
      {InterfaceLanguageFrench, "Name:", "Nom:"},
      {InterfaceLanguageFrench, "  Name. ", "  Nom. "},
      {InterfaceLanguageArabic, "Name", kNameAr},
      // an empty French column falls back to the English core with its punctuation
      {InterfaceLanguageFrench, "Balance:", "Balance:"},
      {InterfaceLanguageFrench, "Unknown text", "Unknown text"},
  };
  for (const Case& c : cases) {
    ml.SetInterfaceLanguage(c.language);
    EXPECT_EQ(ml.LocalizeTranslate(nullptr, c.text, {}), c.expected) << c.text;
  }
  EXPECT_TRUE(services_.warnings.empty());
  EXPECT_TRUE(services_.events.empty());
}

TEST_F(DbfLanguageTablesTest, OpeningDuringASwitchIntoEnglishIsLogged) {
  MakeLanguageTable({{"Name", "Nom", kNameAr}});
  TDbfLanguageTables tables(services_, Folder(), false);
  ASSERT_NE(tables.LanguageTable(false, true), nullptr);
  ASSERT_NE(tables.LanguageTable(false, true), nullptr);  // kept: logged once
  EXPECT_EQ(services_.events, std::vector<std::string>{
                                  "Language: Language table is about to be accessed and interface is in English-mode"});
}

TEST_F(DbfLanguageTablesTest, TranslateModeAppendsANewTextOnce) {
  MakeLanguageTable({});
  MakeTranslateTable();
  TDbfLanguageTables tables(services_, Folder(), false);
  Environment env(tables);
  env.translateMode = true;
  TpMultiLanguage ml(env);
  const TTextOrigin origin{"FrmInvoice\\BtnSave", false};

  EXPECT_EQ(ml.LocalizeTranslate(&origin, "Save <L>:", {}), "Save EUR:");
  EXPECT_EQ(ml.LocalizeTranslate(&origin, "Save <L>", {}), "Save EUR");  // found now: nothing appended

  auto table = TpDbfTable::Create<TpDBFTranslateTable>();
  table->SetOrderPrimary();
  table->First();
  ASSERT_FALSE(table->Eof());
  EXPECT_EQ(table->FldRdString(TranslateFieldEnglish), "Save <L>");
  EXPECT_EQ(table->FldRdString(TranslateFieldSample), "Save LBP");
  EXPECT_EQ(table->FldRdString(TranslateFieldObjectId), "FrmInvoice\\BtnSave");
  EXPECT_EQ(table->FldRdInteger(TranslateFieldUsedYYMM), table->CurrentYearMonth());
  table->Next();
  EXPECT_TRUE(table->Eof());

  // A French interface in translate mode collects nothing.
  ml.SetInterfaceLanguage(InterfaceLanguageFrench);
  EXPECT_EQ(ml.LocalizeTranslate(nullptr, "Delete", {}), "Delete");
  table->Close();
  EXPECT_EQ(DbfFile::Open(dir_.path() / "Translate.dbf").RecordCount(), 1u);
}

TEST_F(DbfLanguageTablesTest, ChangedTranslationClearsItsDate) {
  MakeTranslateTable();
  auto table = TpDbfTable::Create<TpDBFTranslateTable>();
  TDbfTranslationStore store(*table);
  TranslationEntry added = store.Append({0, "Name", "", "", "", 0, ""});
  table->FldWrTimeStamp(TranslateFieldFrDate, 46000);
  table->FldWrTimeStamp(TranslateFieldArDate, 46000);
  table->Post();

  std::optional<TranslationEntry> found = store.Find(InterfaceLanguageEnglish, "Name");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->id, added.id);
  found->french = "Nom";
  store.Update(*found);
  EXPECT_EQ(table->FldRdTimeStamp(TranslateFieldFrDate), 0);
  EXPECT_EQ(table->FldRdTimeStamp(TranslateFieldArDate), 46000);
}

TEST_F(DbfLanguageTablesTest, MissingLanguageTableIsReportedOncePerRun) {
  TDbfLanguageTables tables(services_, Folder(), false);
  Environment env(tables);
  TpMultiLanguage ml(env);
  ml.SetInterfaceLanguage(InterfaceLanguageFrench);
  EXPECT_EQ(ml.LocalizeTranslate(nullptr, "Name:", {}), "Name:");
  EXPECT_EQ(ml.LocalizeTranslate(nullptr, "Name:", {}), "Name:");
  const std::string table = Folder() + "Language.dbf";
  // No index file is needed: the tags are built when the table opens.
  const std::string expected = "Language table file: [" + table + "] is missing ";
  EXPECT_EQ(services_.programErrors, std::vector<std::string>{expected});
  EXPECT_EQ(services_.warnings, std::vector<std::string>{expected});
}

TEST_F(DbfLanguageTablesTest, MissingTranslateTableTurnsTranslateModeOff) {
  InMemoryUserSettings settings;
  settings.WriteInteger("TranslateMode", 1);
  TpTranslateMode mode(settings, &TpDBFTranslateTable::CheckTranslateTableExists);
  EXPECT_FALSE(mode.IsTranslateModeActive());
  EXPECT_FALSE(settings.ReadInteger("TranslateMode"));
  EXPECT_EQ(services_.warnings,
            std::vector<std::string>{"file [Translate.dbf] not available, Translate-Mode deactivated"});
  services_.warnings.clear();

  TDbfLanguageTables tables(services_, Folder(), false);
  EXPECT_EQ(tables.TranslateTable(), nullptr);
  EXPECT_EQ(tables.TranslateTable(), nullptr);  // not asked again
  EXPECT_EQ(services_.warnings, std::vector<std::string>{"Translate table missing"});
  EXPECT_TRUE(services_.programErrors.empty());
}

TEST_F(DbfLanguageTablesTest, FindsAHelpEntryByItsKey) {
  {
    DbfFile file = DbfFile::Create(dir_.path() / "KELMhelp.dbf", HelpTableFieldDefs());
    for (const char* key : {"$FRMINVOICE.0012", "#VAT"}) {
      std::string record = file.BlankRecord();
      file.SetString(record, HelpFieldHelpKey, key);
      file.SetString(record, HelpFieldKeyword, "VAT");
      file.SetString(record, HelpFieldSubjectEng, std::string("Subject ") + key);
      file.SetString(record, HelpFieldTextEng, "Body");
      file.SetString(record, HelpFieldSubjectAr, kNameAr);
      file.AppendRecord(record);
    }
  }
  auto table = TpDbfTable::Create<TpDbfHelpTable>();
  TDbfHelpEntryStore store(*table);
  const std::optional<THelpRecord> found = store.FindEntry("$FRMINVOICE.0012");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->subjectEng, "Subject $FRMINVOICE.0012");
  EXPECT_EQ(found->textEng, "Body");
  EXPECT_EQ(found->keyword, "VAT");
  EXPECT_EQ(found->subjectAr, kNameAr);
  EXPECT_FALSE(store.FindEntry("$FRMINVOICE.0013"));
  EXPECT_TRUE(table->CheckIfAllFieldsExistInTableUsed().empty());
  // The tag is built in memory: a failed look-up never blames an index file.
  EXPECT_TRUE(store.IndexFileExists());

  TpDbfHelpTable editing(true, "PC12");
  EXPECT_EQ(editing.DBFTableName(), "KELMhelpPC12.dbf");
}

TEST_F(DbfLanguageTablesTest, MissingHelpFileAnswersNoEntry) {
  auto table = TpDbfTable::Create<TpDbfHelpTable>();
  TDbfHelpEntryStore store(*table);
  EXPECT_FALSE(store.FindEntry("$FRMINVOICE.0012"));
  EXPECT_FALSE(table->Active());
}

}  // namespace
}  // namespace kelm
