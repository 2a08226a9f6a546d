// The company branches on both engines: codes, tags and ranks of new
// branches, the flag position a reused rank resets, refusals that write
// nothing, deletion checks, the class operations, certification and the
// operator's usual branch at login.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "accounting/branch_flag_fields.h"
#include "accounting/branch_neighbours.h"
#include "accounting/branch_table.h"
#include "app/core/company.h"
#include "app/core/operator_company_table.h"
#include "app/core/operator_group_table.h"
#include "app/core/operator_table.h"
#include "data/certification.h"
#include "data/core/table_test_support.h"
#include "data/query.h"
#include "data/registry_tables.h"
#include "data/table_register.h"
#include "foundation/errors.h"

namespace kelm::test {
namespace {

// Records that travel between branches, as the exchanged tables of other
// subsystems keep them.
class TTstBranchExported : public TpCompanyTable {
  KELM_TABLE_CLASS(TTstBranchExported, TpCompanyTable)

 public:
  enum : int { CODE, EXPORTNEEDED };

 protected:
  TTstBranchExported() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "BrExp";
    props.Persistence = TblPrsCustom;
  }
  void DefineField(int fieldNo, const CompanyContext*) override {
    if (fieldNo == CODE) DefFldString("CODE", 8);
    if (fieldNo == EXPORTNEEDED) DefFldString("EXPORTNEEDED", 36);
  }
};

class BranchServices : public TestServices {
 public:
  std::string operatorCode = "CLERK";
  TCertifySwitches switches;
  std::vector<TCertifyFinding> findings;
  std::string CurrentOperatorCode() const override { return operatorCode; }
  TCertifySwitches CertifySwitches() const override { return switches; }
  void ReportCertification(const TCertifyFinding& finding) override { findings.push_back(finding); }
  bool Found(std::string_view message, TCertifyStatus status) const {
    for (const auto& f : findings)
      if (f.Message == message && f.Status == status) return true;
    return false;
  }
};

class RecordingBranchNeighbours : public BranchNeighbours {
 public:
  std::vector<std::string> branches;
  void CreateMissingBranchDepartments(TableSystem&, const CompanyContext& company, std::string_view code) override {
    branches.push_back(company.Code() + ":" + std::string(code));
  }
};

class BranchTableTest : public TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    coA_ = MakeCompany("COA", 1);
    coB_ = MakeCompany("COB", 2);
    session_ = NewSession({&TTblRegistryGlobal::StaticClass(), &TTblRegistryCompany::StaticClass(),
                           &TTblOperGroup::StaticClass(), &TTblOperator::StaticClass(), &TTblOperComp::StaticClass(),
                           &TTblBranch::StaticClass(), &TTstBranchExported::StaticClass()},
                          {coA_.get(), coB_.get()});
    sys().SetServices(services_);
    RegisterBranchFlagField(TTstBranchExported::StaticClass(), "EXPORTNEEDED");
  }
  void TearDown() override {
    UnregisterBranchFlagField(TTstBranchExported::StaticClass(), "EXPORTNEEDED");
    session_.reset();
    TableFrameworkTest::TearDown();
  }

  std::unique_ptr<TpCompany> MakeCompany(const std::string& code, int number) {
    auto folder = database().dataRoot() / code;
    std::filesystem::create_directories(folder);
    return std::make_unique<TpCompany>(code, folder, number);
  }
  TableSystem& sys() { return session_->system(); }
  std::unique_ptr<TTblBranch> Branches(TpCompany& company) {
    return TpCustomTable::CreateCompany<TTblBranch>(sys(), company);
  }
  void AddBranch(TpCompany& company, const std::string& code, const std::string& tag = {}) {
    auto table = Branches(company);
    table->Insert();
    table->FldWrString(TTblBranch::CODE, code);
    table->FldWrString(TTblBranch::NAME, "branch " + code);
    if (!tag.empty()) table->FldWrString(TTblBranch::BRANCHTAG, tag);
    table->Post();
  }
  void DeleteBranch(TpCompany& company, const std::string& code) {
    auto table = Branches(company);
    table->SetOrderPrimary();
    ASSERT_TRUE(table->SeekExact({TpKey(code)})) << code;
    table->Delete();
  }
  // "code|tag|rank" of every branch, in code order.
  std::vector<std::string> Stored(TpCompany& company) {
    auto table = Branches(company);
    std::vector<std::string> rows;
    table->SetOrderPrimary();
    for (table->First(); !table->Eof(); table->Next())
      rows.push_back(table->FldRdString(TTblBranch::CODE) + "|" + table->FldRdString(TTblBranch::BRANCHTAG) + "|" +
                     table->FldRdString(TTblBranch::BRANCHRANK));
    return rows;
  }
  // Changes stored values behind the table's rules, as an outside edit would.
  void Sql(TpCompany& company, const std::string& setClause, const std::string& code) {
    TpQuery query(sys());
    query.Add("update " + TpCustomTable::TablePhysicalName(TTblBranch::StaticClass(), &company) + " set " + setClause +
              " where code = ?");
    query.SetParams({code});
    query.ExecSQL();
  }
  void PutExported(TpCompany& company, const std::string& code, const std::string& flags) {
    auto table = TpCustomTable::CreateCompany<TTstBranchExported>(sys(), company);
    table->Insert();
    table->FldWrString(TTstBranchExported::CODE, code);
    table->FldWrString(TTstBranchExported::EXPORTNEEDED, flags);
    table->Post();
  }
  std::string Exported(TpCompany& company, const std::string& code) {
    auto table = TpCustomTable::CreateCompany<TTstBranchExported>(sys(), company);
    table->SetOrderPrimary();
    EXPECT_TRUE(table->SeekExact({TpKey(code)})) << code;
    return table->FldRdString(TTstBranchExported::EXPORTNEEDED);
  }
  void GiveUsualBranch(const std::string& oper, const std::string& company, const std::string& branch) {
    auto access = TpCustomTable::Create<TTblOperComp>(sys());
    if (!access->FindAccess(oper, company)) {
      access->Insert();
      access->FldWrString(TTblOperComp::OPERCODE, oper);
      access->FldWrString(TTblOperComp::COMPCODE, company);
    }
    access->FldWrString(TTblOperComp::DEFAULTBRANCH, branch);
    access->Post();
  }
  // One certification run over the company's branches.
  void Certify(TpCompany& company) {
    auto table = Branches(company);
    table->SetCertifyStage(csBeforeRecords);
    table->BeforeCertifyTable();
    table->SetCertifyStage(csWithinRecords);
    for (table->First(); table->HasRecord() && !table->Eof();) {
      table->BeforeCertifyRecord();
      if (table->CertifyRecord()) {
        table->AfterCertifyRecord();
        table->Next();
      }
    }
    table->SetCertifyStage(csAfterRecords);
    table->AfterCertifyTable();
    table->SetCertifyStage(csNotCertified);
  }
  std::string Refusal(TpCompany& company, const std::function<void(TTblBranch&)>& fill) {
    auto table = Branches(company);
    table->Insert();
    fill(*table);
    try {
      table->Post();
    } catch (const TpExceptionRuntime& e) {
      table->Cancel();
      return e.what();
    }
    return "posted";
  }

  BranchServices services_;
  std::unique_ptr<TpCompany> coA_, coB_;
  std::unique_ptr<TestSession> session_;
};

TEST(BranchCodes, TwoDigitsOrCapitalLetters) {
  for (const char* code : {"00", "A1", "Z9", "7Q"}) EXPECT_TRUE(TTblBranch::IsBranchCodeValid(code)) << code;
  for (const char* code : {"a1", "0", "000", "-1", "", " 1", "Ä1"}) EXPECT_FALSE(TTblBranch::IsBranchCodeValid(code)) << code;
  EXPECT_TRUE(TTblBranch::IsMainBranch("00"));
  EXPECT_FALSE(TTblBranch::IsMainBranch("01"));
  std::string key;
  EXPECT_TRUE(TTblBranch::ClassDefaultKeyValue(key, nullptr));
  EXPECT_EQ(key, "00");
}

TEST_P(BranchTableTest, NewBranchesTakeTheFirstFreeTagAndRankAndTheCompanyCountsThem) {
  AddBranch(*coA_, "00");
  AddBranch(*coA_, "01");
  AddBranch(*coA_, "02", "Q");
  AddBranch(*coA_, "03");
  EXPECT_EQ(Stored(*coA_), (std::vector<std::string>{"00|A|1", "01|B|2", "02|Q|3", "03|C|4"}));
  EXPECT_EQ(coA_->BranchCount(), 4);
  EXPECT_TRUE(coA_->IsMultiBranch());
  EXPECT_EQ(coA_->ValidateBranchCode("03"), "03");
  EXPECT_EQ(coB_->BranchCount(), 0);

  // Ranks 1, 2 and 4 held: the next branch takes 3.
  DeleteBranch(*coA_, "02");
  EXPECT_EQ(coA_->BranchCount(), 3);
  EXPECT_EQ(coA_->ValidateBranchCode("02"), "00");
  AddBranch(*coA_, "09");
  EXPECT_EQ(Stored(*coA_), (std::vector<std::string>{"00|A|1", "01|B|2", "03|C|4", "09|D|3"}));
  auto table = Branches(*coA_);
  EXPECT_EQ(table->GetMaxBranchRank(), 5);
  EXPECT_EQ(Branches(*coB_)->GetMaxBranchRank(), 1);
}

TEST_P(BranchTableTest, ABranchTakingAFreedRankStartsWithEveryRecordToBeExported) {
  AddBranch(*coA_, "00");
  AddBranch(*coA_, "01");
  AddBranch(*coA_, "02");
  const std::string allSent(36, 'o');
  PutExported(*coA_, "FULL", allSent);
  PutExported(*coA_, "SHORT", "oo");
  PutExported(*coA_, "ONE", "o");
  PutExported(*coA_, "EMPTY", "");
  PutExported(*coB_, "OTHER", allSent);
  // Branch 01 (rank 2) goes; the records keep what they say at its position
  // until a new branch takes it.
  DeleteBranch(*coA_, "01");
  EXPECT_EQ(Exported(*coA_, "FULL"), allSent);
  AddBranch(*coA_, "05");
  EXPECT_EQ(Stored(*coA_), (std::vector<std::string>{"00|A|1", "02|C|3", "05|B|2"}));
  EXPECT_EQ(Exported(*coA_, "FULL"), "oT" + std::string(34, 'o'));
  EXPECT_EQ(Exported(*coA_, "SHORT"), "oT");
  EXPECT_EQ(Exported(*coA_, "ONE"), "o");  // position 2 already reads "T"
  EXPECT_EQ(Exported(*coA_, "EMPTY"), "");
  EXPECT_EQ(Exported(*coB_, "OTHER"), allSent);  // another company's records
  EXPECT_EQ(ExportFlagAtRank(Exported(*coA_, "ONE"), TTblBranch::RankOfBranch("05", *coA_)), efToBeExported);
  // Editing a branch without touching its rank leaves the records alone.
  {
    auto table = Branches(*coA_);
    ASSERT_TRUE(table->SeekExact({TpKey("02")}));
    table->FldWrString(TTblBranch::NAME, "renamed");
    table->Post();
  }
  EXPECT_EQ(Exported(*coA_, "FULL"), "oT" + std::string(34, 'o'));
}

TEST_P(BranchTableTest, BadBranchesAreRefusedWithAClearMessageAndWriteNothing) {
  AddBranch(*coA_, "00");
  AddBranch(*coA_, "01", "Q");
  PutExported(*coA_, "FULL", std::string(36, 'o'));
  const auto named = [](const char* code, const char* tag) {
    return [=](TTblBranch& t) {
      t.FldWrString(TTblBranch::CODE, code);
      t.FldWrString(TTblBranch::NAME, "new");
      if (tag) t.FldWrString(TTblBranch::BRANCHTAG, tag);
    };
  };
  const struct {
    const char* what;
    std::function<void(TTblBranch&)> fill;
    const char* message;
  } cases[] = {
      {"sign in the code", named("1-", nullptr), "invalid branch-code [1-]"},
      {"one character", named("7", nullptr), "invalid branch-code [7]"},
      {"tag of another branch", named("02", "Q"), "the tag [Q] is already used by branch 01"},
      {"tag not a capital letter", named("02", "q"), "the tag of a branch must be a capital letter from A to Z"},
  };
  for (const auto& c : cases) EXPECT_EQ(Refusal(*coA_, c.fill), c.message) << c.what;
  // Ranks are not for typing: another branch's is refused too.
  {
    auto table = Branches(*coA_);
    ASSERT_TRUE(table->SeekExact({TpKey("01")}));
    table->FldWrString(TTblBranch::BRANCHRANK, "1");
    EXPECT_THROW(table->Post(), TpExceptionRuntime);
    table->Cancel();
    table->FldWrString(TTblBranch::BRANCHRANK, "40");
    EXPECT_THROW(table->Post(), TpExceptionRuntime);
    table->Cancel();
  }
  EXPECT_EQ(Stored(*coA_), (std::vector<std::string>{"00|A|1", "01|Q|2"}));
  EXPECT_EQ(Exported(*coA_, "FULL"), std::string(36, 'o'));
  EXPECT_EQ(coA_->BranchCount(), 2);
}

TEST_P(BranchTableTest, A37thBranchIsRefusedAndThe36thRankCanBeGiven) {
  for (int i = 0; i < 35; ++i) AddBranch(*coA_, (i < 10 ? "0" : "") + std::to_string(i));
  EXPECT_EQ(Stored(*coA_).back(), "34||35");  // the 26 letters are spent: no tag
  AddBranch(*coA_, "Z1");
  EXPECT_EQ(Stored(*coA_).back(), "Z1||36");
  PutExported(*coA_, "FULL", std::string(36, 'o'));
  const std::string refused = Refusal(*coA_, [](TTblBranch& t) {
    // With all 36 ranks held the new branch has none.
    EXPECT_EQ(t.FldRdString(TTblBranch::BRANCHRANK), "");
    t.FldWrString(TTblBranch::CODE, "Z2");
  });
  EXPECT_EQ(refused, "a company cannot have more than 36 branches");
  EXPECT_EQ(Stored(*coA_).size(), 36u);
  EXPECT_EQ(coA_->BranchCount(), 36);
  EXPECT_EQ(Exported(*coA_, "FULL"), std::string(36, 'o'));
}

TEST_P(BranchTableTest, DeletionChecksGiveTheReasonOfTheLastFailingCheck) {
  AddBranch(*coA_, "00");
  AddBranch(*coA_, "01");
  AddBranch(*coA_, "02");
  GiveUsualBranch("CLERK", "COA", "02");
  GiveUsualBranch("BOSS", "COB", "01");  // the same code in another company
  const struct {
    const char* current;
    const char* code;
    const char* reason;  // empty: may be deleted
  } cases[] = {
      {"00", "00", "this is the current branch, you cannot delete it"},
      {"01", "00", "cannot delete the Main Branch"},
      {"00", "01", ""},
      {"00", "02", "this branch is used as the usual branch of operator 'CLERK'"},
      {"02", "02", "this branch is used as the usual branch of operator 'CLERK'"},
  };
  auto table = Branches(*coA_);
  for (const auto& c : cases) {
    coA_->SetCurrentBranchCode(c.current);
    ASSERT_TRUE(table->SeekExact({TpKey(c.code)}));
    TDeleteParams params;
    EXPECT_EQ(table->CheckMayDelete(params), std::string(c.reason).empty()) << c.code;
    EXPECT_EQ(params.WhyMayNot, c.reason) << c.code << " while " << c.current;
  }
  // A refused deletion deletes nothing, whichever way it is asked for.
  coA_->SetCurrentBranchCode("00");
  ASSERT_TRUE(table->SeekExact({TpKey("00")}));
  EXPECT_THROW(table->Delete(), TpExceptionRuntime);
  ASSERT_TRUE(table->SeekExact({TpKey("02")}));
  EXPECT_FALSE(table->DeleteRecordAndCleanupRelations());
  EXPECT_EQ(Stored(*coA_).size(), 3u);
  // A single-branch company has no usual branches to protect.
  ASSERT_TRUE(table->SeekExact({TpKey("01")}));
  table->Delete();
  ASSERT_TRUE(table->SeekExact({TpKey("02")}));
  TDeleteParams params;
  EXPECT_FALSE(table->CheckMayDelete(params));
  coA_->UpdateBranchCount(1);
  params = {};
  EXPECT_TRUE(table->CheckMayDelete(params)) << params.WhyMayNot;
}

TEST_P(BranchTableTest, ClassOperationsAnswerForTheCompanyAsked) {
  AddBranch(*coA_, "00", "M");
  AddBranch(*coA_, "01");
  AddBranch(*coB_, "01");
  AddBranch(*coB_, "02");
  EXPECT_TRUE(TTblBranch::IsBranchCodeExists("01", *coA_));
  EXPECT_FALSE(TTblBranch::IsBranchCodeExists("02", *coA_));
  EXPECT_FALSE(TTblBranch::IsBranchCodeExists("", *coA_));
  EXPECT_EQ(TTblBranch::TagOfBranch("00", *coA_), "M");
  EXPECT_EQ(TTblBranch::TagOfBranch("Q7", *coA_), "");
  EXPECT_EQ(TTblBranch::NameOfBranch("01", *coB_), "branch 01");
  EXPECT_EQ(TTblBranch::NameOfBranch("00", *coB_), "Main Branch");
  EXPECT_EQ(TTblBranch::NameOfBranch("Q7", *coA_), "(branch unknown)");
  EXPECT_EQ(TTblBranch::RankOfBranch("02", *coB_), 2);
  EXPECT_EQ(TTblBranch::RankOfBranch("02", *coA_), 0);

  const struct {
    TpCompany* company;
    const char* code;
    const char* result;
  } cases[] = {
      {coA_.get(), "q7", "00"}, {coA_.get(), "", "00"}, {coA_.get(), "Q7", "00"}, {coA_.get(), "01", "01"},
      {coB_.get(), "q7", "01"}, {coB_.get(), "", "01"}, {coB_.get(), "Q7", "01"}, {coB_.get(), "02", "02"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TTblBranch::CheckValidBranchCode(c.code, *c.company, false), c.result) << c.company->Code() << c.code;
  EXPECT_TRUE(services_.warnings.empty());
  EXPECT_EQ(TTblBranch::CheckValidBranchCode("Q7", *coB_, true), "01");
  EXPECT_EQ(services_.warnings, (std::vector<std::string>{"Branch: [branch 01] is set as current branch"}));
}

TEST_P(BranchTableTest, BranchesSharingATagAreListed) {
  AddBranch(*coA_, "00");
  AddBranch(*coA_, "01");
  AddBranch(*coA_, "02");
  AddBranch(*coA_, "03");
  auto table = Branches(*coA_);
  std::string codes = "left over";
  EXPECT_FALSE(table->BranchWithSameTag("Q", "00", codes));
  EXPECT_EQ(codes, "");
  // Tags shared behind the table's rules (an old file, an import).
  for (const char* code : {"01", "02"}) Sql(*coA_, "branchtag = 'Q'", code);
  EXPECT_TRUE(table->BranchWithSameTag("Q", "00", codes));
  EXPECT_EQ(codes, "[01], [02]");
  EXPECT_TRUE(table->BranchWithSameTag("Q", "01", codes));
  EXPECT_EQ(codes, "02");
  Sql(*coA_, "branchtag = 'Q'", "03");
  EXPECT_TRUE(table->BranchWithSameTag("Q", "00", codes));
  EXPECT_EQ(codes, "[[01], [02]], [03]");
}

TEST_P(BranchTableTest, CertificationCreatesTheMainBranchAndRepairsRanks) {
  Certify(*coA_);
  EXPECT_EQ(Stored(*coA_), (std::vector<std::string>{"00|A|1"}));
  EXPECT_EQ(TTblBranch::NameOfBranch("00", *coA_), "Main Branch");
  EXPECT_TRUE(services_.Found("Main Brnach was missing. Record auto-created.", csCorrected));
  EXPECT_EQ(coA_->BranchCount(), 1);

  // Outside extra-strong certification a bad rank stays; a bad code is critical.
  AddBranch(*coA_, "01");
  AddBranch(*coA_, "02");
  Sql(*coA_, "branchrank = ''", "01");
  Sql(*coA_, "branchrank = '35'", "02");
  Sql(*coA_, "code = 'a1'", "00");
  services_.findings.clear();
  Certify(*coA_);
  EXPECT_TRUE(services_.Found("invalid branch-code [a1]", csCritical));
  EXPECT_EQ(Stored(*coA_), (std::vector<std::string>{"01|B|", "02|C|35", "a1|A|1"}));
  Sql(*coA_, "code = '00'", "a1");

  // Extra strong: the rank after the highest, 36 included, and the records
  // are to be exported to the branch at its new position.
  PutExported(*coA_, "LATER", std::string(36, 'o'));
  services_.switches.ExtraStrong = true;
  services_.findings.clear();
  Certify(*coA_);
  EXPECT_TRUE(services_.Found("branch [01] had invalid rank, adjusted", csCorrected));
  EXPECT_EQ(Stored(*coA_), (std::vector<std::string>{"00|A|1", "01|B|36", "02|C|35"}));
  EXPECT_EQ(Exported(*coA_, "LATER"), std::string(35, 'o') + "T");
  // With 36 held there is no rank left to give.
  AddBranch(*coA_, "03");
  Sql(*coA_, "branchrank = '0'", "03");
  services_.findings.clear();
  Certify(*coA_);
  EXPECT_TRUE(services_.Found("invalid branch-rank for branch [03]", csCritical));
  EXPECT_EQ(Stored(*coA_).back(), "03|D|0");
}

TEST_P(BranchTableTest, AtLoginTheOperatorIsBroughtBackToHisUsualBranch) {
  auto& reg = sys().FindRegister(TTblBranch::StaticClass(), coA_.get());
  AddBranch(*coA_, "00");
  // One branch: nothing to bring back.
  GiveUsualBranch("CLERK", "COA", "02");
  coA_->UpdateBranchCount(0);
  reg.SessionInitAfterLogin(true);
  EXPECT_EQ(coA_->BranchCount(), 1);
  EXPECT_TRUE(services_.warnings.empty());

  AddBranch(*coA_, "01");
  AddBranch(*coA_, "02");
  coA_->SetCurrentBranchCode("01");
  coA_->UpdateBranchCount(0);
  reg.SessionInitAfterLogin(true);
  EXPECT_EQ(coA_->BranchCount(), 3);
  EXPECT_EQ(coA_->CurrentBranchCode(), "02");
  EXPECT_EQ(services_.warnings,
            (std::vector<std::string>{"The last branch [01] accessed by operator [CLERK] was not his\\her default "
                                      "branch. Current branch is now reverted to [02]."}));
  auto access = TpCustomTable::Create<TTblOperComp>(sys());
  ASSERT_TRUE(access->FindAccess("CLERK", "COA"));
  EXPECT_EQ(access->FldRdString(TTblOperComp::LASTBRANCH), "02");

  // Already there, or without a usual branch: no warning.
  services_.warnings.clear();
  reg.SessionInitAfterLogin(true);
  GiveUsualBranch("CLERK", "COA", "");
  coA_->SetCurrentBranchCode("01");
  reg.SessionInitAfterLogin(true);
  EXPECT_EQ(coA_->CurrentBranchCode(), "01");
  EXPECT_TRUE(services_.warnings.empty());
}

TEST_P(BranchTableTest, ANewBranchOfAnInvoicingCompanyGetsItsDepartmentRecords) {
  RecordingBranchNeighbours neighbours;
  InstallBranchNeighbours(&neighbours);
  TpCompanyRecord record;
  record.options.Include(HasInvoicing);
  coA_->SetCompanyRecord(record, record.options);
  ASSERT_TRUE(coA_->HasOption(HasInvoicing));
  AddBranch(*coA_, "00");
  AddBranch(*coB_, "00");
  // Refused branches get none.
  EXPECT_NE(Refusal(*coA_, [](TTblBranch& t) { t.FldWrString(TTblBranch::CODE, "x"); }), "posted");
  InstallBranchNeighbours(nullptr);
  EXPECT_EQ(neighbours.branches, (std::vector<std::string>{"COA:00"}));
}

KELM_INSTANTIATE_ENGINE_TESTS(BranchTableTest);

}  // namespace
}  // namespace kelm::test
