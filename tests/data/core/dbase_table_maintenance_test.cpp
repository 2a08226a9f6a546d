#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "data/dbase_help_table.h"
#include "data/dbase_language_tables.h"
#include "data/table_system.h"
#include "foundation/system_clock.h"
#include "support/recorded_warnings.h"
#include "support/temp_dir.h"

namespace kelm {
namespace {

namespace fs = std::filesystem;

class RecordingServices : public DataServices {
 public:
  bool AskYesNo(std::string_view question) override {
    questions.emplace_back(question);
    return answer;
  }
  void LogProgramError(std::string_view text) override { programErrors.emplace_back(text); }
  bool answer = false;
  test::RecordedWarnings recorded;
  std::vector<std::string>& warnings = recorded.warnings;
  std::vector<std::string> questions, programErrors;
};

class DbfTableMaintenanceTest : public ::testing::Test {
 protected:
  void SetUp() override { TpDbfTable::SetSystemFilesFolder(dir_.path()); }
  void TearDown() override { TpDbfTable::SetSystemFilesFolder({}); }
  std::string Folder() const { return dir_.path().string() + "/"; }

  // One record per key in the first field of a new file.
  void MakeTable(const std::string& name, const std::vector<DbfFieldDef>& fields,
                 const std::vector<std::string>& keys) const {
    DbfFile file = DbfFile::Create(dir_.path() / name, fields);
    for (const std::string& key : keys) {
      std::string record = file.BlankRecord();
      file.SetString(record, 0, key);
      file.AppendRecord(record);
    }
  }
  static std::vector<std::string> Keys(TpDbfTable& table) {
    std::vector<std::string> keys;
    for (table.First(); !table.Eof(); table.Next()) keys.push_back(table.FldRdString(0));
    return keys;
  }

  test::TempDir dir_;
  RecordingServices services_;
};

TEST_F(DbfTableMaintenanceTest, DeleteEntryDeletesOnlyOnYes) {
  MakeTable("Translate.dbf", TranslateTableFieldDefs(), {"Name", "Price"});
  MakeTable("KELMhelp.dbf", HelpTableFieldDefs(), {"$A", "$B"});
  auto translate = TpDbfTable::Create<TpDBFTranslateTable>();
  auto help = TpDbfTable::Create<TpDbfHelpTable>();
  help->SetEditor(&services_, "ADM", "PC1");

  struct Case {
    bool answer;
    std::vector<std::string> translateLeft, helpLeft;
  } cases[] = {
      {false, {"Name", "Price"}, {"$A", "$B"}},
      {true, {"Price"}, {"$B"}},
  };
  for (const Case& c : cases) {
    services_.answer = c.answer;
    services_.questions.clear();
    translate->First();
    EXPECT_EQ(translate->DeleteEntry(services_), c.answer);
    help->First();
    EXPECT_EQ(help->DeleteEntry(), c.answer);
    EXPECT_EQ(services_.questions,
              (std::vector<std::string>{"delete this record", "Are you sure you want to delete this record"}));
    EXPECT_EQ(Keys(*translate), c.translateLeft);
    EXPECT_EQ(Keys(*help), c.helpLeft);
  }
  // The help file is packed; the translate file keeps its deleted record.
  EXPECT_EQ(help->File().RecordCount(), 1u);
  EXPECT_EQ(translate->File().RecordCount(), 2u);
  EXPECT_TRUE(services_.warnings.empty());
}

TEST_F(DbfTableMaintenanceTest, HelpPostStampsOperatorComputerAndDate) {
  MakeTable("KELMhelp.dbf", HelpTableFieldDefs(), {"$A"});
  struct Case {
    bool withServices;
    std::string operatorCode, lastOper, pcName;
    bool dated;
  } cases[] = {
      {true, "ADM", "ADM", "PC1", true},
      // no operator logged in: the last one stays
      {true, "", "ADM", "PC1", true},
      // no running system: nothing is checked or stamped
      {false, "ZED", "OLD", "", false},
  };
  for (const Case& c : cases) {
    MakeTable("KELMhelp.dbf", HelpTableFieldDefs(), {"$A"});
    if (c.operatorCode.empty()) {
      DbfFile file = DbfFile::Open(dir_.path() / "KELMhelp.dbf");
      std::string record = file.ReadRecord(0);
      file.SetString(record, HelpFieldLastOper, "ADM");
      file.WriteRecord(0, record);
    }
    if (!c.withServices) {
      DbfFile file = DbfFile::Open(dir_.path() / "KELMhelp.dbf");
      std::string record = file.ReadRecord(0);
      file.SetString(record, HelpFieldLastOper, "OLD");
      file.WriteRecord(0, record);
    }
    auto help = TpDbfTable::Create<TpDbfHelpTable>();
    help->SetEditor(c.withServices ? &services_ : nullptr, c.operatorCode, "PC1");
    help->First();
    help->FldWrString(HelpFieldSubjectEng, "Stock");
    help->Post();
    help->Close();

    const DbfFile file = DbfFile::Open(dir_.path() / "KELMhelp.dbf");
    const std::string record = file.ReadRecord(0);
    EXPECT_EQ(file.GetString(record, HelpFieldSubjectEng), "Stock");
    EXPECT_EQ(file.GetString(record, HelpFieldLastOper), c.lastOper) << c.operatorCode;
    EXPECT_EQ(file.GetString(record, HelpFieldPcName), c.pcName);
    EXPECT_EQ(file.GetDate(record, HelpFieldLastModif), c.dated ? SystemDate() : 0);
  }
  EXPECT_TRUE(services_.warnings.empty());
}

TEST_F(DbfTableMaintenanceTest, HelpTableLackingFieldsIsNotWritten) {
  std::vector<DbfFieldDef> fields = HelpTableFieldDefs();
  fields.erase(std::remove_if(fields.begin(), fields.end(),
                              [](const DbfFieldDef& f) { return f.Name == "PCNAME" || f.Name == "LASTMODIF"; }),
               fields.end());
  MakeTable("KELMhelp.dbf", fields, {"$A"});
  auto help = TpDbfTable::Create<TpDbfHelpTable>();
  help->SetEditor(&services_, "ADM", "PC1");
  help->First();
  help->FldWrString(HelpFieldSubjectEng, "Stock");
  help->Post();
  // Abandoned quietly: still editing, nothing written.
  EXPECT_EQ(help->State(), TpDbfState::Edit);
  EXPECT_EQ(services_.warnings,
            std::vector<std::string>{"The following field(s) are missing from table help [" + Folder() +
                                     "KELMhelp.dbf]:\n- PCNAME\n- LASTMODIF\n\nyou cannot continue."});
  // Moving on drops the change that cannot be written.
  help->First();
  EXPECT_EQ(help->State(), TpDbfState::Browse);
  EXPECT_EQ(help->FldRdString(HelpFieldSubjectEng), "");
  help->Close();
  const DbfFile file = DbfFile::Open(dir_.path() / "KELMhelp.dbf");
  EXPECT_EQ(file.GetString(file.ReadRecord(0), HelpFieldSubjectEng), "");
}

TEST_F(DbfTableMaintenanceTest, ReindexRebuildsTheTablesAndMakesFilesWritable) {
  MakeTable("Language.dbf", LanguageTableFieldDefs(), {"Name"});
  MakeTable("Translate.dbf", TranslateTableFieldDefs(), {"Price"});
  MakeTable("KELMhelp.dbf", HelpTableFieldDefs(), {"$A"});
  const fs::path language = dir_.path() / "Language.dbf";
  const fs::path languageIndex = dir_.path() / "Language.cdx";
  { std::ofstream(languageIndex) << "x"; }
  for (const fs::path& p : {language, languageIndex})
    fs::permissions(p, fs::perms::owner_read | fs::perms::group_read, fs::perm_options::replace);

  TDbfLanguageTables tables(services_, Folder(), false);
  auto help = TpDbfTable::Create<TpDbfHelpTable>();
  ASSERT_TRUE(help->OpenIfPresent());
  struct Case {
    bool onlyLanguage, tell;
    int steps;
    std::vector<std::string> warnings;
  } cases[] = {
      // dropped tags (three at least) and built tags: translate 4 + 4, help 3 + 1, language 3 + 3
      {false, true, 18, {"Reindex completed successfully"}},
      {true, false, 10, {}},
  };
  for (const Case& c : cases) {
    services_.warnings.clear();
    int steps = 0;
    EXPECT_TRUE(tables.ReindexLanguageTables(c.onlyLanguage, c.tell, help.get(), [&] { ++steps; }));
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(services_.warnings, c.warnings);
  }
  for (const fs::path& p : {language, languageIndex})
    EXPECT_NE(fs::status(p).permissions() & fs::perms::owner_write, fs::perms::none) << p;
  EXPECT_EQ(help->IndexName(), "HELPKEY");
  EXPECT_TRUE(help->FindKey("$A"));
  TranslationStore* store = tables.LanguageTable();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->Find(InterfaceLanguageEnglish, "Name"));
}

TEST_F(DbfTableMaintenanceTest, ReindexAsksAgainForALanguageTableMissingEarlier) {
  TDbfLanguageTables tables(services_, Folder(), false);
  EXPECT_EQ(tables.LanguageTable(), nullptr);
  MakeTable("Language.dbf", LanguageTableFieldDefs(), {"Name"});
  EXPECT_EQ(tables.LanguageTable(), nullptr);  // not asked again in this run
  EXPECT_TRUE(tables.ReindexLanguageTables(true, true, nullptr));
  EXPECT_EQ(services_.warnings.back(), "Reindex completed successfully");
  EXPECT_NE(tables.LanguageTable(), nullptr);
}

TEST_F(DbfTableMaintenanceTest, FailedReindexTellsNothing) {
  TDbfLanguageTables tables(services_, Folder(), false);
  EXPECT_FALSE(tables.ReindexLanguageTables(true, true, nullptr));
  EXPECT_EQ(std::count(services_.warnings.begin(), services_.warnings.end(), "Reindex completed successfully"), 0);
  // A table object whose file is gone answers false without a message.
  auto help = TpDbfTable::Create<TpDbfHelpTable>();
  const size_t warnings = services_.warnings.size();
  EXPECT_FALSE(ReindexTable(*help));
  EXPECT_EQ(services_.warnings.size(), warnings);
}

}  // namespace
}  // namespace kelm
