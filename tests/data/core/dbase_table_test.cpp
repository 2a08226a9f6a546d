#include "data/dbase_table.h"

#include <gtest/gtest.h>

#include "foundation/errors.h"
#include "foundation/system_clock.h"
#include "support/temp_dir.h"

namespace kelm {
namespace {

namespace fs = std::filesystem;

enum { fEnglish, fFrench, fSample, fUsed, fDate, fCheck };

class TTblWords : public TpDbfTable {
 public:
  std::string DBFTableName() const override { return "Words.dbf"; }
  std::vector<std::pair<std::string, std::string>> IndexTags() const override {
    return {{"ENGLISH", "ENGLISH"}, {"FRENCH", "FRENCH"}};
  }
  int posts = 0;

 protected:
  void DoBeforePost() override { ++posts; }
};

class DbfTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TpDbfTable::SetSystemFilesFolder(dir_.path());
    MakeFile(dir_.path() / "Words.dbf");
  }
  void TearDown() override {
    TpDbfTable::SetSystemFilesFolder({});
    TpDbfTable::SetImportFileName("");
  }
  static void MakeFile(const fs::path& path) {
    DbfFile::Create(path, {{"ENGLISH", 'C', 30, 0}, {"FRENCH", 'C', 30, 0}, {"SAMPLE", 'M', 0, 0},
                           {"USEDYYMM", 'N', 4, 0}, {"FRDATE", 'D', 0, 0}, {"TOCHECK", 'L', 0, 0}});
  }
  test::TempDir dir_;
};

TEST_F(DbfTableTest, EmptyTableReadsNeutralValues) {
  auto t = TpDbfTable::Create<TTblWords>();
  EXPECT_FALSE(t->Active());
  EXPECT_EQ(t->FldRdString(fEnglish), "");  // opens on demand
  EXPECT_TRUE(t->Active());
  EXPECT_EQ(t->FldRdMemo(fSample), "");
  EXPECT_EQ(t->FldRdInteger(fUsed), 0);
  EXPECT_FALSE(t->FldRdBoolean(fCheck));
  EXPECT_EQ(t->FldRdTimeStamp(fDate), SystemDate());
  EXPECT_EQ(t->State(), TpDbfState::Browse);
  EXPECT_TRUE(t->IsEmpty());
  // Writing into no record would lose the value.
  EXPECT_THROW(t->FldWrString(fEnglish, "Save"), TpExceptionProgram);
}

TEST_F(DbfTableTest, WritesOnlyChangesAndRepairsMissingValues) {
  auto t = TpDbfTable::Create<TTblWords>();
  t->Append();
  t->FldWrString(fEnglish, "Customer");
  t->FldWrMemo(fSample, "line one  \r\nline two\t\r\n\r\n  ");
  t->Post();
  EXPECT_EQ(t->posts, 1);

  // The same text twice: edit only the first time.
  t->FldWrString(fFrench, "Client");
  EXPECT_EQ(t->State(), TpDbfState::Edit);
  t->Post();
  t->FldWrString(fFrench, "Client");
  EXPECT_EQ(t->State(), TpDbfState::Browse);
  EXPECT_EQ(t->posts, 2);

  // The memo was stored without its trailing blanks and line breaks.
  EXPECT_EQ(t->FldRdMemo(fSample), "line one\r\nline two");

  // Missing integer and logical: the neutral value is answered and stored.
  EXPECT_EQ(t->FldRdInteger(fUsed), 0);
  EXPECT_FALSE(t->FldRdBoolean(fCheck));
  EXPECT_EQ(t->State(), TpDbfState::Browse);
  DbfFile file = DbfFile::Open(dir_.path() / "Words.dbf");
  const std::string record = file.ReadRecord(0);
  EXPECT_FALSE(file.IsBlank(record, fUsed));
  EXPECT_EQ(file.GetLogical(record, fCheck), false);
  EXPECT_EQ(file.GetString(record, fFrench), "Client");

  // Time stamps are always written; integers and Booleans only on change.
  t->FldWrInteger(fUsed, 0);
  t->FldWrBoolean(fCheck, false);
  EXPECT_EQ(t->State(), TpDbfState::Browse);
  t->FldWrTimeStamp(fDate, 0);
  EXPECT_EQ(t->State(), TpDbfState::Edit);
  t->Cancel();
}

TEST_F(DbfTableTest, KeySearchAndNavigation) {
  auto t = TpDbfTable::Create<TTblWords>();
  for (const char* word : {"Save", "Customer", "Amount"}) {
    t->Append();
    t->FldWrString(fEnglish, word);
  }
  t->SetIndex("ENGLISH");  // posts the last append
  EXPECT_TRUE(t->FindKey("Customer"));
  EXPECT_EQ(t->RecNo(), 1u);
  EXPECT_FALSE(t->FindKey("Cust"));
  EXPECT_EQ(t->RecNo(), 1u);

  std::vector<std::string> seen;
  for (t->First(); !t->Eof(); t->Next()) seen.push_back(t->FldRdString(fEnglish));
  EXPECT_EQ(seen, (std::vector<std::string>{"Amount", "Customer", "Save"}));

  ASSERT_TRUE(t->FindKey("Customer"));
  t->Delete();
  EXPECT_EQ(t->FldRdString(fEnglish), "Save");
  EXPECT_FALSE(t->FindKey("Customer"));
  EXPECT_THROW(t->SetIndex("OBJECTID"), TpExceptionProgram);
}

TEST_F(DbfTableTest, ImportFileNameReplacesTheTablesOwnFile) {
  const fs::path imported = dir_.path() / "attendance.dbf";
  MakeFile(imported);
  TpDbfTable::SetImportFileName(imported.string());
  auto t = TpDbfTable::Create<TTblWords>();
  TpDbfTable::SetImportFileName("");
  EXPECT_EQ(t->FilePath(), imported);
  t->Append();
  t->FldWrString(fEnglish, "imported");
  t->Post();
  EXPECT_EQ(DbfFile::Open(imported).RecordCount(), 1u);
  EXPECT_EQ(DbfFile::Open(dir_.path() / "Words.dbf").RecordCount(), 0u);

  auto own = TpDbfTable::Create<TTblWords>();
  EXPECT_EQ(own->FilePath(), dir_.path() / "Words.dbf");
}

TEST_F(DbfTableTest, MissingFileRaisesOnFirstUse) {
  fs::remove(dir_.path() / "Words.dbf");
  auto t = TpDbfTable::Create<TTblWords>();
  EXPECT_THROW(t->FldRdString(fEnglish), TpExceptionRuntime);
  EXPECT_FALSE(t->Active());
}

}  // namespace
}  // namespace kelm
