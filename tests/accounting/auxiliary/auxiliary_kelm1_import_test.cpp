// Bringing the third parties of a company over from the previous generation
// of the program: the old dBase files are written here and imported in each
// mode; the accounts, their currency rows, the zones and categories created
// and the company's rebuild mark are read back. A code that does not fit or
// collides, a bad row and a stop leave all of it as it was.
#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../tables/kelm1_old_fields.h"
#include "accounting/auxiliary/auxiliary_kelm1_import.h"
#include "app/core/company_settings.h"
#include "auxiliary_fixture.h"
#include "support/temp_dir.h"

namespace kelm::test {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;
using A = TTblAuxilAct;

struct OldThird {
  std::string code, name, address, address2, comments;
};
struct OldSub {
  std::string third, sub, name, ledger, zone, category, currency;
  std::array<std::string, 6> amounts;  // MS_DB_CUR, MS_CR_CUR, MS_DB_USD, MS_CR_USD, MS_DB_LL, MS_CR_LL
};

struct OldThirdFiles {
  std::vector<OldThird> thirds;
  std::vector<OldSub> subs;

  void Write(const fs::path& folder) const {
    {
      DbfFile third = DbfFile::Create(folder / "THIRD.DBF", {{"THIRD", 'C', 20, 0},
                                                             {"NOM", 'C', 40, 0},
                                                             {"ADRESSE", 'C', 40, 0},
                                                             {"ADRESSE2", 'C', 40, 0},
                                                             {"COMMENTS", 'M', 10, 0}});
      for (const OldThird& t : thirds) {
        std::string r = third.BlankRecord();
        PutField(third, r, 0, t.code);
        PutField(third, r, 1, t.name);
        PutField(third, r, 2, t.address);
        PutField(third, r, 3, t.address2);
        third.SetString(r, 4, t.comments);
        third.AppendRecord(r);
      }
    }
    DbfFile sub = DbfFile::Create(
        folder / "SubThrd.dbf",
        {{"THIRD", 'C', 20, 0},     {"SUBTHRD", 'C', 12, 0},   {"NOM", 'C', 40, 0},       {"LEDGER", 'C', 10, 0},
         {"ZONE", 'C', 24, 0},      {"CATEGORY", 'C', 10, 0},  {"CURRENCY", 'C', 3, 0},   {"MS_DB_CUR", 'N', 20, 6},
         {"MS_CR_CUR", 'N', 20, 6}, {"MS_DB_USD", 'N', 20, 6}, {"MS_CR_USD", 'N', 20, 6}, {"MS_DB_LL", 'N', 20, 6},
         {"MS_CR_LL", 'N', 20, 6}});
    for (const OldSub& s : subs) {
      std::string r = sub.BlankRecord();
      const std::array<const std::string*, 7> texts{&s.third, &s.sub,      &s.name,    &s.ledger,
                                                    &s.zone,  &s.category, &s.currency};
      for (size_t i = 0; i < texts.size(); ++i) PutField(sub, r, int(i), *texts[i]);
      for (size_t i = 0; i < s.amounts.size(); ++i) PutField(sub, r, int(i) + 7, s.amounts[i]);
      sub.AppendRecord(r);
    }
  }
};

class AuxilKelm1ImportTest : public AuxilAccountTest {
 protected:
  void SetUp() override {
    AuxilAccountTest::SetUp();
    if (IsSkipped()) return;
    PutChart("411");
    PutChart("401");
    TpCompanySettings(*company_).SetIsAccountingRebuildNeeded(false);
    PutDefaultFiles();
  }

  // Two parties, three of their sub-accounts and one of no party.
  void PutDefaultFiles() {
    files_.thirds = {{"1.2", "Dupont", "rue A", "Beyrouth", "a good client"}, {"SUP", "Supplies", "", "", ""}};
    files_.subs = {{"1.2", "A.B", "Dupont Achrafieh", "411", "NORTH", "CL", "LL", {"1500000", "", "1000", "", "1500000", ""}},
                   {"SUP", "1", "Supplies Main", "401", "", "", "USD", {"", "12.34567", "", "12.34567", "", ""}},
                   {"1.2", "C", "Dupont Hamra", "411", "", "", "USD", {"5", "", "5", "", "7500", ""}},
                   {"NONE", "1", "a sub-account of no party", "411", "", "", "USD", {}}};
  }

  TAuxilImportOutcome Import(THowToHandleImportedData mode, const TAuxilImportProgress& progress = {}) {
    files_.Write(old_.path());
    TAuxilKelm1Import import(session_->system(), *company_);
    prepared_ = import.PrepareForKELM1Import(old_.path(), buffer_.path());
    return import.ImportFromKelm1(mode, false, progress);
  }
  // Every account as "code|father|name|administrative|administrative name|smart name|grouping|zone|category".
  Texts Accounts() {
    Texts out;
    aux_->Refresh();
    aux_->SetOrderPrimary();
    for (aux_->First(); aux_->HasRecord() && !aux_->Eof(); aux_->Next())
      out.push_back(aux_->FldRdString(A::CODE) + "|" + aux_->FldRdString(A::TREEFATHER) + "|" + aux_->GetActName() +
                    "|" + (aux_->GetIsAdministrative() ? "adm" : "") + "|" + aux_->FldRdString(A::ADMINSTRATIVENAME) +
                    "|" + aux_->FldRdString(A::SMARTNAME) + "|" + aux_->FldRdString(A::CHARTACT) + "|" +
                    aux_->FldRdString(A::ZONE) + "|" + aux_->FldRdString(A::CATEGORY));
    return out;
  }
  // Every currency row with its openings in ten-thousandths.
  Texts Rows() {
    Texts out;
    rows_->Refresh();
    rows_->SetOrderPrimary();
    for (rows_->First(); rows_->HasRecord() && !rows_->Eof(); rows_->Next()) {
      std::string row = rows_->FldRdString(TTblAuxilCur::CODE) + "|" + rows_->FldRdString(TTblAuxilCur::CURRENCY);
      for (int f = TTblAuxilCur::OPDBCUR; f <= TTblAuxilCur::OPCRLBP; ++f)
        row += "|" + std::to_string(rows_->FldRdAmount(f).raw());
      out.push_back(row);
    }
    return out;
  }
  template <class Table>
  Texts Masters(int nameField, int extraField = -1) {
    Texts out;
    auto t = TpCustomTable::CreateCompany<Table>(session_->system(), *company_);
    t->SetOrderPrimary();
    for (t->First(); t->HasRecord() && !t->Eof(); t->Next())
      out.push_back(t->FldRdString(0) + "|" + t->FldRdString(nameField) +
                    (extraField >= 0 ? "|" + t->FldRdString(extraField) : std::string()));
    return out;
  }
  bool RebuildNeeded() { return TpCompanySettings(*company_).GetIsAccountingRebuildNeeded(); }
  // The whole state the import may touch.
  Texts Everything() {
    Texts all = Accounts();
    for (const Texts& part : {Rows(), Masters<TTblZone>(TTblZone::NAME),
                              Masters<TTblAuxCategory>(TTblAuxCategory::NAME, TTblAuxCategory::CHARTACT)})
      all.insert(all.end(), part.begin(), part.end());
    all.push_back(RebuildNeeded() ? "rebuild" : "no rebuild");
    return all;
  }

  OldThirdFiles files_;
  TempDir old_, buffer_;
  int64_t prepared_ = -1;
};

const Texts kImportedAccounts = {
    "1-2||Dupont|adm|Dupont|Dupont|||",
    "1-2.A-B|1-2|Dupont Achrafieh||Dupont|Dupont Achrafieh|411|NORTH|CL",
    "1-2.C|1-2|Dupont Hamra||Dupont|Dupont Hamra|411||",
    "SUP||Supplies|adm|Supplies|Supplies|||",
    "SUP.1|SUP|Supplies Main||Supplies|Supplies Main|401||",
};
// Amounts read exactly and kept to the two decimals of the totals; "LL" is LBP.
const Texts kImportedRows = {
    "1-2.A-B|LBP|15000000000|0|10000000|0|15000000000|0",
    "1-2.C|USD|50000|0|50000|0|75000000|0",
    "SUP.1|USD|0|123500|0|123500|0|0",
};

TEST_P(AuxilKelm1ImportTest, PartiesBecomeAdministrativeAccountsOverTheirSubAccounts) {
  const TAuxilImportOutcome outcome = Import(hdDeleteKELM2Data);
  ASSERT_TRUE(outcome.Imported) << ::testing::PrintToString(outcome.Errors);
  EXPECT_EQ(prepared_, 4);  // twice the two parties
  EXPECT_EQ(Accounts(), kImportedAccounts);
  EXPECT_EQ(Rows(), kImportedRows);
  EXPECT_EQ(Masters<TTblZone>(TTblZone::NAME), Texts{"NORTH|Zone NORTH"});
  const Texts categories = Masters<TTblAuxCategory>(TTblAuxCategory::NICKNAME, TTblAuxCategory::CHARTACT);
  EXPECT_NE(std::find(categories.begin(), categories.end(), "CL|CL|411"), categories.end())
      << ::testing::PrintToString(categories);
  EXPECT_EQ(At("1-2").FldRdMemo(A::ADDRESSMEMO), "rue A\rBeyrouth");
  EXPECT_EQ(At("1-2.A-B").FldRdMemo(A::ADDRESSMEMO), "rue A\rBeyrouth");
  EXPECT_EQ(At("1-2").FldRdMemo(A::COMMENTS), "a good client");
  EXPECT_EQ(At("SUP.1").FldRdString(A::RCPMBALCUR), "USD");
  EXPECT_EQ(At("SUP.1").FldRdString(A::PRICELIST), "STANDARD");
  EXPECT_TRUE(RebuildNeeded());
  EXPECT_TRUE(fs::is_empty(buffer_.path())) << "the copies are gone";
}

TEST_P(AuxilKelm1ImportTest, TheModesTreatTheAccountsAlreadyThere) {
  const struct {
    THowToHandleImportedData mode;
    const char* name;     // of "1-2.C" afterwards
    const char* father;   // of "1-2" afterwards
    bool keepsOwn;        // "OWN", an account of the company only, is still there
  } cases[] = {
      {hdDeleteKELM2Data, "Dupont Hamra", "Dupont", false},
      {hdAddandOnDupliKeepKelm2, "here before", "here before", true},
      {hdAddandOnDupliKeepKelm1, "Dupont Hamra", "Dupont", true},
  };
  for (const auto& c : cases) {
    Sql("delete from " + TpCustomTable::TablePhysicalName(TTblAuxilCur::StaticClass(), company_));
    Sql("delete from " + TpCustomTable::TablePhysicalName(TTblAuxilAct::StaticClass(), company_));
    aux_->Refresh();
    Put("OWN", {}, "own", [](A& t) { t.FldWrString(A::CHARTACT, "411"); });
    Put("1-2", {}, "here before");
    Put("1-2.C", "1-2", "here before", [](A& t) { t.FldWrString(A::CHARTACT, "411"); });
    ASSERT_TRUE(Import(c.mode).Imported) << c.mode;
    EXPECT_EQ(At("1-2.C").GetActName(), c.name) << c.mode;
    EXPECT_EQ(At("1-2").GetActName(), c.father) << c.mode;
    aux_->SetOrderPrimary();
    EXPECT_EQ(aux_->SeekExact({TpKey("OWN")}), c.keepsOwn) << c.mode;
    // A second run in the keeping mode adds nothing, also for codes that held points.
    const Texts before = Everything();
    ASSERT_TRUE(Import(hdAddandOnDupliKeepKelm2).Imported);
    EXPECT_EQ(Everything(), before) << c.mode << ": imported twice";
  }
}

TEST_P(AuxilKelm1ImportTest, ARefusedOrStoppedImportWritesNothing) {
  Put("OWN", {}, "own", [](A& t) { t.FldWrString(A::CHARTACT, "411"); });
  const Texts before = Everything();
  const std::string third = "Third.Dbf", sub = "Subthrd.Dbf";
  const struct {
    const char* what;
    std::function<void(OldThirdFiles&)> spoil;
    int64_t stopAt;  // the progress asks to stop at that count
    std::string error;
  } cases[] = {
      {"a party code too long", [](OldThirdFiles& f) { f.thirds[1].code = "ABCDEFGHIJKLMNOPQ"; }, -1,
       third + ", record 2: the code ABCDEFGHIJKLMNOPQ does not fit in 16 characters"},
      {"a sub-account that does not fit after its cut",
       [](OldThirdFiles& f) {
         f.thirds[1].code = "ABCDEFGHIJ";
         f.subs[1].third = "ABCDEFGHIJ";
         f.subs[1].sub = "KLMNOPQ";
       },
       -1, sub + ", record 2: the code ABCDEFGHIJ.KLMNOPQ does not fit in 16 characters"},
      {"two sub-accounts the cut makes one",
       [](OldThirdFiles& f) {
         f.thirds[1].code = "CLIENT12";
         f.subs[1].third = "CLIENT12";
         f.subs[1].sub = "BRANCH0001";
         f.subs.push_back({"CLIENT12", "BRANCH0002", "second", "401", "", "", "USD", {}});
       },
       -1, sub + ", record 5: the code CLIENT12.BRANCH0 is already the code of " + sub + ", record 2"},
      {"a party and a party with a point", [](OldThirdFiles& f) { f.thirds[1].code = "1-2"; }, -1,
       third + ", record 2: the code 1-2 is already the code of " + third + ", record 1"},
      {"an unknown currency", [](OldThirdFiles& f) { f.subs[2].currency = "XYZ"; }, -1,
       sub + ", record 3: the currency XYZ is unknown"},
      {"a stop after the first party", [](OldThirdFiles&) {}, 1, ""},
  };
  for (const auto& c : cases) {
    PutDefaultFiles();
    c.spoil(files_);
    services_.events.clear();
    const TAuxilImportOutcome outcome = Import(hdDeleteKELM2Data, [&](int64_t count) { return count == c.stopAt; });
    EXPECT_FALSE(outcome.Imported) << c.what;
    EXPECT_EQ(outcome.Stopped, c.stopAt > 0) << c.what;
    if (!c.error.empty()) {
      EXPECT_NE(std::find(outcome.Errors.begin(), outcome.Errors.end(), c.error), outcome.Errors.end())
          << c.what << ": " << ::testing::PrintToString(outcome.Errors);
    }
    EXPECT_EQ(Everything(), before) << c.what;
    EXPECT_EQ(services_.events, Texts{}) << c.what;
    EXPECT_TRUE(fs::is_empty(buffer_.path())) << c.what;
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(AuxilKelm1ImportTest);

}  // namespace
}  // namespace kelm::test
