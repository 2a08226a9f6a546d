// The branch-department posting records on both engines: the records a new
// branch or department gets (in Lebanon from the father or the built-in
// accounts, elsewhere from "STANDARD"), the nearest-account rule,
// certification, duplication, the lookups of stock posting, and a failing
// creation that takes the new branch back with it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "accounting/masters/branch_dept_creation.h"
#include "accounting/masters/branch_dept_table.h"
#include "accounting/masters/masters_fixture.h"
#include "accounting/masters/stock_department_neighbours.h"
#include "app/core/access_rights_context.h"

namespace kelm::test {
namespace {

using BD = TTblBranchDept;

class ListedDepartments : public TStockDepartmentNeighbours {
 public:
  std::vector<TStockDepartment> departments;
  int failAfter = -1;  // the answer that throws, counted from 0; -1: none
  int answers = 0;
  std::vector<TStockDepartment> Departments(TableSystem&, const CompanyContext&) override {
    if (answers++ == failAfter) throw std::runtime_error("departments unreadable");
    return departments;
  }
};

class BranchDeptTableTest : public MastersTest {
 protected:
  void SetUp() override {
    MastersTest::SetUp();
    if (IsSkipped()) return;
    InstallBranchNeighbours(&creation_);
    // A (terminal), B (father of B1 and B2), STANDARD.
    departments_.departments = {{"A", "", true, false},
                                {"B", "", false, false},
                                {"B1", "B", true, false},
                                {"B2", "B", true, true},
                                {std::string(BD::kStandardDepartment), "", true, false}};
    table_ = TpCustomTable::CreateCompany<TTblBranchDept>(sys(), *company_);
  }
  void TearDown() override {
    table_.reset();
    MastersTest::TearDown();
  }
  void PutBranch(const std::string& code) {
    auto branches = TpCustomTable::CreateCompany<TTblBranch>(sys(), *company_);
    branches->Insert();
    branches->FldWrString(TTblBranch::CODE, code);
    branches->FldWrString(TTblBranch::NAME, "branch " + code);
    branches->Post();
  }
  // A chart tree: every account under the longest listed prefix.
  void PutCharts(const std::vector<std::string>& codes) {
    for (const std::string& code : codes) PutChart(code, chart_->FatherOfCode(code));
  }
  std::vector<std::string> Pairs() {
    std::vector<std::string> pairs;
    table_->SetOrderPrimary();
    for (table_->First(); table_->HasRecord() && !table_->Eof(); table_->Next())
      pairs.push_back(table_->FldRdString(BD::BRANCHCODE) + "/" + table_->FldRdString(BD::DEPARTMENT));
    return pairs;
  }
  TTblBranchDept& Record(const std::string& branch, const std::string& department) {
    table_->SetOrderPrimary();
    EXPECT_TRUE(table_->SeekExact({TpKey(branch), TpKey(department)})) << branch << "/" << department;
    return *table_;
  }
  template <class Fn>
  void Change(const std::string& branch, const std::string& department, Fn&& change) {
    Record(branch, department).Edit();
    change(*table_);
    table_->Post();
  }
  void InLebanon() { rights_.fiscalRegion = usrRegionLebanon; }

  ListedDepartments departments_;
  StockDepartmentNeighboursGuard departmentsGuard_{departments_};
  BranchDeptCreation creation_;
  TAccessRightsValues rights_;
  RightsContextGuard rightsGuard_{rights_};
  std::unique_ptr<TTblBranchDept> table_;
};

TEST_P(BranchDeptTableTest, ANewBranchGetsTheRecordsOfTheTerminalDepartmentsOnly) {
  PutBranch("01");
  EXPECT_EQ(Pairs(), (std::vector<std::string>{"01/A", "01/B1", "01/B2", "01/STANDARD"}));
  // A new department gets its record in every branch; an unknown one in none.
  PutBranch("02");
  departments_.departments.push_back({"C", "", true, false});
  table_->CreateMissingRecord({}, "C");
  table_->CreateMissingRecord({}, "UNKNOWN");
  table_->CreateMissingRecord("09", {});  // no such branch
  EXPECT_EQ(Pairs(), (std::vector<std::string>{"01/A", "01/B1", "01/B2", "01/C", "01/STANDARD", "02/A", "02/B1",
                                               "02/B2", "02/C", "02/STANDARD"}));
}

TEST_P(BranchDeptTableTest, TheNearestChartAccountBeginsWithTheNumber) {
  PutCharts({"6", "63", "631", "63141", "7", "70", "701", "7011", "709", "8"});
  const struct {
    const char* number;
    const char* account;
  } cases[] = {
      {"6314", "63141"},  // 6314 itself is missing
      {"701", "7011"},    // 701 is a father: its first terminal child
      {"709", "709"},
      {"702", ""},  // 709 follows but is no 702 account
      {"821", ""},  // nothing at or after 821 begins with it
      {"9", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(BD::GetNearestChartCode(*chart_, c.number), c.account) << c.number;
}

TEST_P(BranchDeptTableTest, InLebanonAChildCopiesItsFatherElseTheBuiltInAccounts) {
  PutCharts({"6", "63", "631", "63141", "7", "70", "701", "709"});
  PutAuxiliary("4111");
  InLebanon();
  PutBranch("01");
  // Every department had neither father record nor STANDARD before it: built-in values.
  EXPECT_EQ(Record("01", "STANDARD").FldRdString(BD::COMMISSION_ACT), "63141");
  EXPECT_EQ(Record("01", "A").FldRdString(BD::SALES_ACT), "701");
  EXPECT_EQ(Record("01", "A").FldRdString(BD::RETCLIENT_ACT), "");
  EXPECT_EQ(Record("01", "A").FldRdString(BD::RETCLIENT_LBL), "Return <DOCNBR>/<OURREF> on <DATEINP>");
  EXPECT_EQ(Record("01", "A").FldRdString(BD::ITEMGENERATEDVAR_LBL), "Production <OURREF>, stock variation");
  // B was terminal once and kept its record; a new child of B copies it, flags included.
  table_->FillAnyNewRecord("01", "B");
  Change("01", "B", [](TTblBranchDept& t) {
    t.FldWrBoolean(BD::SALES_ISAUX, true);
    t.FldWrString(BD::SALES_ACT, "4111");
    t.FldWrString(BD::SALES_LBL, "father's label");
  });
  departments_.departments.push_back({"B3", "B", true, false});
  departments_.departments.push_back({"D1", "D", true, false});  // its father has no record
  table_->CreateMissingRecord({}, "B3");
  table_->CreateMissingRecord({}, "D1");
  TTblBranchDept& child = Record("01", "B3");
  EXPECT_EQ(child.FldRdString(BD::SALES_ACT), "4111");
  EXPECT_TRUE(child.FldRdBoolean(BD::SALES_ISAUX));
  EXPECT_EQ(child.FldRdString(BD::SALES_LBL), "father's label");
  EXPECT_EQ(Record("01", "D1").FldRdString(BD::SALES_ACT), "701");
  EXPECT_FALSE(Record("01", "D1").FldRdBoolean(BD::SALES_ISAUX));
}

TEST_P(BranchDeptTableTest, ElsewhereANewDepartmentCopiesTheStandardRecordWithItsFlags) {
  PutAuxiliary("4111");
  PutChart("701");
  PutBranch("01");
  EXPECT_EQ(Record("01", "A").FldRdString(BD::SALES_ACT), "") << "no STANDARD yet, no built-in accounts";
  Change("01", "STANDARD", [](TTblBranchDept& t) {
    t.FldWrBoolean(BD::SALES_ISAUX, true);
    t.FldWrString(BD::SALES_ACT, "4111");
    t.FldWrString(BD::PURCHASEDB_ACT, "701");
  });
  departments_.departments.push_back({"E", "", true, false});
  table_->CreateMissingRecord({}, "E");
  EXPECT_EQ(Record("01", "E").FldRdString(BD::SALES_ACT), "4111");
  EXPECT_TRUE(Record("01", "E").FldRdBoolean(BD::SALES_ISAUX));
  EXPECT_EQ(Record("01", "E").FldRdString(BD::PURCHASEDB_ACT), "701");
}

TEST_P(BranchDeptTableTest, CertificationFillsAnEmptyAccountFromStandardWhenAskedTo) {
  PutAuxiliary("4111");
  PutChart("6011");
  PutBranch("01");
  Change("01", "STANDARD", [](TTblBranchDept& t) {
    t.FldWrString(BD::PURCHASEDB_ACT, "6011");
    t.FldWrBoolean(BD::SALES_ISAUX, true);
    t.FldWrString(BD::SALES_ACT, "4111");
  });
  services_.switches.AutoSetToDefaultMissing = false;
  EXPECT_EQ(Certify(Record("01", "A")), std::vector<std::string>{});
  EXPECT_EQ(Record("01", "A").FldRdString(BD::PURCHASEDB_ACT), "");

  services_.switches.AutoSetToDefaultMissing = true;
  const auto findings = Certify(Record("01", "A"));
  EXPECT_EQ(findings, (std::vector<std::string>{
                          std::to_string(csCorrected) + "|branch [01]: field [SALES_ACT] was empty. set to 4111",
                          std::to_string(csCorrected) + "|branch [01]: field [PURCHASEDB_ACT] was empty. set to 6011"}));
  EXPECT_EQ(Record("01", "A").FldRdString(BD::PURCHASEDB_ACT), "6011");
  EXPECT_FALSE(Record("01", "A").FldRdBoolean(BD::PURCHASEDB_ISAUX));
  EXPECT_TRUE(Record("01", "A").FldRdBoolean(BD::SALES_ISAUX));
}

TEST_P(BranchDeptTableTest, DuplicationCopiesBranchByBranchAndBuildsWhatIsMissing) {
  PutAuxiliary("4111");
  PutBranch("01");
  PutBranch("02");
  Change("01", "A", [](TTblBranchDept& t) {
    t.FldWrBoolean(BD::COMMISSION_ISAUX, true);
    t.FldWrString(BD::COMMISSION_ACT, "4111");
    t.FldWrString(BD::COMMISSION_LBL, "A's label");
  });
  Change("02", "STANDARD", [](TTblBranchDept& t) { t.FldWrString(BD::SALES_LBL, "standard of 02"); });
  Record("02", "A").Delete();
  departments_.departments.push_back({"A2", "", true, false});
  table_->DuplicateBranchDepartments("A2", "A");
  EXPECT_EQ(Record("01", "A2").FldRdString(BD::COMMISSION_ACT), "4111");
  EXPECT_TRUE(Record("01", "A2").FldRdBoolean(BD::COMMISSION_ISAUX));
  EXPECT_EQ(Record("01", "A2").FldRdString(BD::COMMISSION_LBL), "A's label");
  EXPECT_EQ(Record("02", "A2").FldRdString(BD::SALES_LBL), "standard of 02") << "built as a new department";
}

TEST_P(BranchDeptTableTest, ALookupTellsAMissingRecordFromAnEmptyAccount) {
  PutAuxiliary("4111");
  PutBranch("01");
  Change("01", "A", [](TTblBranchDept& t) {
    t.FldWrBoolean(BD::DISCOUNTONPCHCR_ISAUX, true);
    t.FldWrString(BD::DISCOUNTONPCHCR_ACT, "4111");
    t.FldWrString(BD::DISCOUNTONPCHCR_LBL4PCH, "discount <OURREF>");
  });
  using Lookup = bool (TTblBranchDept::*)(std::string_view, std::string_view, TDeptActInfo&);
  const struct {
    const char* what;
    Lookup lookup;
    bool reported;
  } cases[] = {
      {"purchase discount CR", &BD::GetDiscPchCRInfo, true},
      {"sales", &BD::GetSalesActInfo, true},
      {"cost of sales", &BD::GetCostAccountInfo, false},
      {"service cost of production", &BD::GetServiceCostInfoForProd, false},
  };
  for (const auto& c : cases) {
    TDeptActInfo info{"x", true, "y"};
    EXPECT_TRUE((table_.get()->*c.lookup)("01", "A", info)) << c.what;
    services_.warnings.clear();
    TDeptActInfo missing{"x", true, "y"};
    EXPECT_FALSE((table_.get()->*c.lookup)("02", "A", missing)) << c.what;
    EXPECT_EQ(missing.Account + missing.Label, "") << c.what;
    EXPECT_FALSE(missing.IsAuxil) << c.what;
    EXPECT_EQ(services_.warnings.size(), c.reported ? 1u : 0u) << c.what;
    if (c.reported) {
      EXPECT_EQ(services_.warnings[0],
                "record for department A, branch 02 not found. Certification will adjust this situation");
    }
  }
  TDeptActInfo info;
  ASSERT_TRUE(table_->GetDiscPchCRInfo("01", "A", info));
  EXPECT_EQ(info.Account, "4111");
  EXPECT_TRUE(info.IsAuxil);
  EXPECT_EQ(info.Label, "discount <OURREF>");
  ASSERT_TRUE(table_->GetSalesActInfo("01", "A", info));
  EXPECT_EQ(info.Account, "") << "found, with an empty account";
}

TEST_P(BranchDeptTableTest, AnAccountBelongsToNoTableWhereTheDepartmentDoesNotPostIt) {
  PutBranch("01");
  const struct {
    const char* department;
    int field;
    bool auxiliary;
    const TpTableClass* master;
  } cases[] = {
      {"A", BD::COSTSAL_ACT, false, &TTblChartAct::StaticClass()},
      {"A", BD::COSTSAL_ACT, true, &TTblAuxilAct::StaticClass()},
      {"B2", BD::COSTSAL_ACT, false, nullptr},  // periodical
      {"B2", BD::SALES_ACT, true, &TTblAuxilAct::StaticClass()},
      {"B2", BD::PRODSERVICEDB, false, nullptr},  // the company has no production
      {"A", BD::PRODSERVICEDB, false, nullptr},
  };
  for (const auto& c : cases) {
    Record("01", c.department).Edit();
    table_->FldWrBoolean(c.field + 1, c.auxiliary);
    EXPECT_EQ(table_->AccountMasterTable(c.field), c.master) << c.department << " " << c.field;
    table_->Cancel();
  }
}

TEST_P(BranchDeptTableTest, AFailingCreationTakesTheNewBranchBackWithIt) {
  PutBranch("01");
  const std::vector<std::string> before = Pairs();
  departments_.answers = 0;
  departments_.failAfter = 3;  // after two records of the new branch
  EXPECT_THROW(PutBranch("02"), std::runtime_error);
  auto branches = TpCustomTable::CreateCompany<TTblBranch>(sys(), *company_);
  branches->SetOrderPrimary();
  EXPECT_FALSE(branches->SeekExact({TpKey("02")}));
  EXPECT_EQ(Pairs(), before);
}

KELM_INSTANTIATE_ENGINE_TESTS(BranchDeptTableTest);

}  // namespace
}  // namespace kelm::test
