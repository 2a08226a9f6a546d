// The salesmen of the previous product generation on both engines: the old
// dBase file mapped field by field, the three ways of treating salesmen
// already here, and a stop or a bad value storing nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "accounting/masters/masters_fixture.h"
#include "foundation/dbase_file.h"

namespace kelm::test {
namespace {

struct OldSalesman {
  OldSalesman(std::string code, std::string type, std::string cashing, int rate,
              std::vector<std::pair<int, int>> steps = {}, std::string dueAct = "C2")
      : code(std::move(code)), type(std::move(type)), cashing(std::move(cashing)), rate(rate),
        dueAct(std::move(dueAct)), steps(std::move(steps)) {}
  std::string code, type, cashing;
  int rate = 0;
  std::string commAct = "C1", dueAct = "C2", penaltyAct = "C3";
  std::vector<std::pair<int, int>> steps;
};

class SalesmanPreviousImportTest : public MastersTest {
 protected:
  void SetUp() override {
    MastersTest::SetUp();
    if (IsSkipped()) return;
    folder_ = database().dataRoot() / "OLD";
    std::filesystem::create_directories(folder_);
  }
  std::filesystem::path OldFile() const { return folder_ / "SALMAN.DBF"; }
  void WriteOld(const std::vector<OldSalesman>& salesmen) {
    std::vector<DbfFieldDef> fields{{"CODE", 'C', 20, 0},   {"COMRATE", 'N', 6, 2}, {"COMTYPE", 'C', 1, 0},
                                    {"CASHOPT", 'C', 1, 0}, {"COMMACT", 'C', 8, 0}, {"OPENACT", 'C', 8, 0},
                                    {"PENALACT", 'C', 8, 0}};
    for (int step = 1; step <= 5; ++step) {
      fields.push_back({"DELAY" + std::to_string(step), 'N', 4, 0});
      fields.push_back({"PENALTY" + std::to_string(step), 'N', 6, 2});
    }
    DbfFile file = DbfFile::Create(OldFile(), fields);
    for (const OldSalesman& s : salesmen) {
      std::string record = file.BlankRecord();
      file.SetString(record, 0, s.code);
      file.SetInteger(record, 1, s.rate);
      file.SetString(record, 2, s.type);
      file.SetString(record, 3, s.cashing);
      file.SetString(record, 4, s.commAct);
      file.SetString(record, 5, s.dueAct);
      file.SetString(record, 6, s.penaltyAct);
      for (std::size_t step = 0; step < s.steps.size(); ++step) {
        file.SetInteger(record, 7 + 2 * static_cast<int>(step), s.steps[step].first);
        file.SetInteger(record, 8 + 2 * static_cast<int>(step), s.steps[step].second);
      }
      file.AppendRecord(record);
    }
  }
  bool Import(THowToHandleImportedData mode, int64_t stopAt = -1) {
    errors_.clear();
    return salesmen_->ImportFromKelm1(
        folder_, [&](int64_t count) { return count == stopAt; }, mode, errors_);
  }
  // "code|name|rate|method|cashing|grade|due|delay1:rate1,delay2:rate2" of every salesman.
  std::vector<std::string> Stored() {
    std::vector<std::string> rows;
    auto t = TpCustomTable::CreateCompany<TTblSalesman>(sys(), *company_);
    t->SetOrderPrimary();
    for (t->First(); t->HasRecord() && !t->Eof(); t->Next())
      rows.push_back(t->FldRdString(TTblSalesman::CODE) + "|" + t->FldRdString(TTblSalesman::NAME) + "|" +
                     std::to_string(t->FldRdAmount(TTblSalesman::COMMPCT).raw() / 10000) + "|" +
                     OptionTagChar(t->GetCommMethod()) + "|" + OptionTagChar(t->GetCommCashingMethod()) + "|" +
                     std::to_string(t->FldRdInteger(TTblSalesman::GRADE)) + "|" +
                     t->FldRdString(TTblSalesman::DUEACT) + "|" +
                     std::to_string(t->FldRdInteger(TTblSalesman::PENALITYDELAY1)) + ":" +
                     std::to_string(t->FldRdAmount(TTblSalesman::PENALITYCOMM1).raw() / 10000) + "," +
                     std::to_string(t->FldRdInteger(TTblSalesman::PENALITYDELAY2)) + ":" +
                     std::to_string(t->FldRdAmount(TTblSalesman::PENALITYCOMM2).raw() / 10000));
    return rows;
  }

  std::filesystem::path folder_;
  std::vector<std::string> errors_;
};

TEST_P(SalesmanPreviousImportTest, OldSalesmenAreMappedFieldByField) {
  EXPECT_EQ(TTblSalesman::PrepareForKELM1Import(folder_), 0);
  EXPECT_FALSE(Import(hdDeleteKELM2Data));
  EXPECT_EQ(errors_.size(), 1u);
  WriteOld({{"S1", "I", "P", 3, {{10, 2}, {20, 5}}},
            {"S2", "X", "C", 4, {}, "D2"},
            {"S3", "T", "I", 0},
            {"S4", "I", "Z", 0}});
  std::ifstream in(OldFile(), std::ios::binary);
  const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  EXPECT_EQ(TTblSalesman::PrepareForKELM1Import(folder_), 4);
  ASSERT_TRUE(Import(hdDeleteKELM2Data)) << (errors_.empty() ? "" : errors_[0]);
  EXPECT_EQ(Stored(), (std::vector<std::string>{"S1|S1|3|I|P|10|C2|10:2,20:5", "S2|S2|4|T|U|10|D2|0:0,0:0",
                                                "S3|S3|0|T|I|10|C2|0:0,0:0", "S4|S4|0|I|M|10|C2|0:0,0:0"}));
  EXPECT_TRUE(Salesman("S1").FldRdBoolean(TTblSalesman::ISDUEAUXIL));
  std::ifstream again(OldFile(), std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), before)
      << "the old file is read through a copy";
}

TEST_P(SalesmanPreviousImportTest, SalesmenAlreadyHereAreReplacedKeptOrOverwrittenAsAsked) {
  WriteOld({{"S1", "I", "P", 3}, {"S2", "I", "P", 4}});
  const struct {
    const char* what;
    THowToHandleImportedData mode;
    std::vector<std::string> stored;
  } cases[] = {
      {"replaced", hdDeleteKELM2Data, {"S1|S1|3|I|P|10|C2|0:0,0:0", "S2|S2|4|I|P|10|C2|0:0,0:0"}},
      {"kept on a duplicate", hdAddandOnDupliKeepKelm2,
       {"S1|mine|0|I|M|0||0:0,0:0", "S2|S2|4|I|P|10|C2|0:0,0:0", "S9|mine|0|I|M|0||0:0,0:0"}},
      {"overwritten on a duplicate", hdAddandOnDupliKeepKelm1,
       {"S1|S1|3|I|P|10|C2|0:0,0:0", "S2|S2|4|I|P|10|C2|0:0,0:0", "S9|mine|0|I|M|0||0:0,0:0"}},
  };
  for (const auto& c : cases) {
    salesmen_->SetOrderPrimary();
    while (salesmen_->HasRecords()) salesmen_->Delete();
    for (const char* code : {"S1", "S9"}) {
      PutSalesman(code);
      ChangeSalesman(code, [](TTblSalesman& t) { t.FldWrString(TTblSalesman::NAME, "mine"); });
    }
    ASSERT_TRUE(Import(c.mode)) << c.what;
    EXPECT_EQ(Stored(), c.stored) << c.what;
  }
}

TEST_P(SalesmanPreviousImportTest, AStopOrABadValueStoresNothing) {
  PutSalesman("S9");
  const std::vector<std::string> before = Stored();
  WriteOld({{"S1", "I", "P", 3}, {"S2", "I", "P", 4}});
  EXPECT_FALSE(Import(hdDeleteKELM2Data, 2));
  EXPECT_EQ(Stored(), before);
  const struct {
    const char* what;
    OldSalesman bad;
    std::string error;
  } cases[] = {
      {"a rate above 100", {"S2", "I", "P", 101}, "invalid value [101.00] of field COMRATE for salesman [S2]"},
      {"a penalty rate above 100", {"S2", "I", "P", 1, {{5, 120}}},
       "invalid value [120.00] of field PENALTY1 for salesman [S2]"},
      {"a delay above 999", {"S2", "I", "P", 1, {{1000, 1}}},
       "invalid value [1000] of field DELAY1 for salesman [S2]"},
      {"a code too long", {std::string(17, 'L'), "I", "P", 1},
       "salesman code [" + std::string(17, 'L') + "] is longer than 16 characters"},
  };
  for (const auto& c : cases) {
    WriteOld({{"S1", "I", "P", 3}, c.bad});
    EXPECT_FALSE(Import(hdDeleteKELM2Data)) << c.what;
    EXPECT_EQ(errors_, std::vector<std::string>{c.error}) << c.what;
    EXPECT_EQ(Stored(), before) << c.what;
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(SalesmanPreviousImportTest);

}  // namespace
}  // namespace kelm::test
