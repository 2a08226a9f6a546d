// The salesmen on both engines: the defaults of a new salesman, the penalty
// scale, discontinuation, the per-branch export flags, the company's
// salesmen flag, certification and the mobile export.
#include <gtest/gtest.h>

#include "accounting/accounting_table_registration.h"
#include "accounting/branch_flag_fields.h"
#include "accounting/masters/masters_fixture.h"
#include "foundation/date_text.h"
#include "foundation/system_clock.h"

namespace kelm::test {
namespace {

class SalesmanTableTest : public MastersTest {};

TEST_P(SalesmanTableTest, ANewSalesmanTakesAuxiliaryAccountsTheLabelsAndIsToGoToEveryBranch) {
  salesmen_->Insert();
  EXPECT_TRUE(salesmen_->FldRdBoolean(TTblSalesman::ISCOMMAUXIL));
  EXPECT_TRUE(salesmen_->FldRdBoolean(TTblSalesman::ISDUEAUXIL));
  EXPECT_TRUE(salesmen_->FldRdBoolean(TTblSalesman::ISPENALITYAUXIL));
  EXPECT_EQ(salesmen_->FldRdString(TTblSalesman::COMMISSIONDUELBL), "Commission due to be paid");
  EXPECT_EQ(salesmen_->FldRdString(TTblSalesman::COMMISSIONPENALITYLBL), "Penalty on commission");
  EXPECT_EQ(salesmen_->FldRdString(TTblSalesman::EXPORTNEEDED), std::string(36, 'T'));
  salesmen_->Cancel();
  // Inside a data import the flags are left to the importer.
  company_->SetInTheScopeofDataImport(true);
  salesmen_->Insert();
  EXPECT_EQ(salesmen_->FldRdString(TTblSalesman::EXPORTNEEDED), "");
  salesmen_->Cancel();
  company_->SetInTheScopeofDataImport(false);
  EXPECT_EQ(salesmen_->GetTableProps().MainCodeSize, 16);
}

TEST_P(SalesmanTableTest, ThePenaltyIsTheRateOfTheHighestStepWhoseDelayIsExceeded) {
  PutSalesman("S1");
  auto scale = [&](std::vector<std::pair<int, int>> steps) {
    ChangeSalesman("S1", [&](TTblSalesman& t) {
      for (int step = 0; step < TTblSalesman::kPenaltySteps; ++step) {
        const auto [delay, rate] = step < static_cast<int>(steps.size()) ? steps[step] : std::pair<int, int>{0, 0};
        t.FldWrInteger(TTblSalesman::PENALITYDELAY1 + 2 * step, delay);
        t.FldWrAmount(TTblSalesman::PENALITYCOMM1 + 2 * step, TAmount::FromUnits(rate));
      }
    });
  };
  const struct {
    const char* what;
    std::vector<std::pair<int, int>> steps;
    int days;
    int percent;
  } cases[] = {
      {"at the first delay", {{10, 2}, {20, 5}}, 10, 0},
      {"past the first delay", {{10, 2}, {20, 5}}, 11, 2},
      {"at the second delay", {{10, 2}, {20, 5}}, 20, 2},
      {"past the second delay", {{10, 2}, {20, 5}}, 21, 5},
      {"far past the last step", {{10, 2}, {20, 5}}, 400, 5},
      {"first delay 0: no penalty at all", {{0, 2}, {20, 5}}, 21, 0},
      {"first delay 0 and nothing else", {}, 0, 0},
      {"an inactive middle step is skipped", {{5, 1}, {0, 9}, {30, 7}}, 20, 1},
      {"the fifth step", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, 6, 5},
  };
  for (const auto& c : cases) {
    scale(c.steps);
    EXPECT_EQ(Salesman("S1").GetPenalityPct(c.days), TAmount::FromUnits(c.percent)) << c.what;
  }
}

TEST_P(SalesmanTableTest, DiscontinuationCountsFromItsDateAndRefusesChildren) {
  const TpDate today = SystemDate();
  PutSalesman("S1");
  PutSalesman("S2");
  ChangeSalesman("S2", [&](TTblSalesman& t) { t.FldWrDate(TTblSalesman::DISCONTDATE, today - 5); });
  const struct {
    const char* what;
    const char* code;
    TpDate date;
    bool discontinued;
  } cases[] = {
      {"active, any date", "S1", today, false},
      {"active, no date", "S1", 0, false},
      {"before the date", "S2", today - 6, false},
      {"on the date", "S2", today - 5, true},
      {"after the date", "S2", today, true},
      {"no date: discontinued at all", "S2", 0, true},
      {"unknown code", "S9", today, false},
      {"empty code", "", today, false},
  };
  for (const auto& c : cases) EXPECT_EQ(salesmen_->IsDiscontinued(c.code, c.date), c.discontinued) << c.what;
  std::string reason;
  EXPECT_FALSE(Salesman("S2").MayHaveSubItems(reason));
  EXPECT_EQ(reason, "Salesman is discontinued");
  reason.clear();
  EXPECT_TRUE(Salesman("S1").MayHaveSubItems(reason)) << reason;
  // A change of the date marks the record for every branch again.
  ChangeSalesman("S2", [&](TTblSalesman& t) { t.SetExportNeeded(std::string(36, 'o')); });
  EXPECT_EQ(Salesman("S2").GetExportNeeded(), std::string(36, 'o'));
  ChangeSalesman("S2", [&](TTblSalesman& t) { t.FldWrDate(TTblSalesman::DISCONTDATE, today - 2); });
  EXPECT_EQ(Salesman("S2").GetExportNeeded(), std::string(36, 'T'));
}

TEST_P(SalesmanTableTest, ExportFlagsFollowTheRankOfEachBranch) {
  auto branches = TpCustomTable::CreateCompany<TTblBranch>(sys(), *company_);
  for (const char* code : {"00", "01"}) {
    branches->Insert();
    branches->FldWrString(TTblBranch::CODE, code);
    branches->FldWrString(TTblBranch::NAME, std::string("branch ") + code);
    branches->Post();
  }
  PutSalesman("S1");
  ChangeSalesman("S1", [](TTblSalesman& t) { t.FldWrString(TTblSalesman::EXPORTNEEDED, "TT"); });
  EXPECT_EQ(Salesman("S1").GetExportNeeded(), std::string(36, 'T'));  // read padded with "T"
  ChangeSalesman("S1", [](TTblSalesman& t) { t.StampRecordAsHasBeenExported("01"); });
  TTblSalesman& s = Salesman("S1");
  EXPECT_EQ(s.FldRdString(TTblSalesman::EXPORTNEEDED), "To" + std::string(34, 'T'));
  const struct {
    const char* branch;
    bool exportable;
    TExportNeededFlag flag;
  } cases[] = {{"00", true, efToBeExported}, {"01", false, efExported}, {"07", false, efExported}};
  for (const auto& c : cases) {
    EXPECT_EQ(s.IsRecordExportable(c.branch), c.exportable) << c.branch;
    EXPECT_EQ(s.GetBranchExportFlag(c.branch), c.flag) << c.branch;
  }
  // An unknown branch has no position: nothing changes.
  ChangeSalesman("S1", [](TTblSalesman& t) { t.SetBranchExportFlag("07", efExported); });
  EXPECT_EQ(Salesman("S1").FldRdString(TTblSalesman::EXPORTNEEDED), "To" + std::string(34, 'T'));
  // A new branch that takes the rank of a deleted one gets every salesman.
  RegisterAccountingBranchFlagFields();
  branches->SetOrderPrimary();
  ASSERT_TRUE(branches->SeekExact({TpKey("01")}));
  branches->Delete();
  branches->Insert();
  branches->FldWrString(TTblBranch::CODE, "02");
  branches->FldWrString(TTblBranch::NAME, "branch 02");
  branches->Post();
  salesmen_->Refresh();
  EXPECT_EQ(Salesman("S1").GetBranchExportFlag("02"), efToBeExported);
  EXPECT_EQ(Salesman("S1").FldRdString(TTblSalesman::EXPORTNEEDED), std::string(36, 'T'));
  UnregisterBranchFlagField(TTblSalesman::StaticClass(), "EXPORTNEEDED");
}

TEST_P(SalesmanTableTest, TheCompanyKnowsWhetherItHasSalesmenAndTheirWarehouses) {
  PutSalesman("S1");
  EXPECT_TRUE(company_->HasSalesmen());
  ChangeSalesman("S1", [](TTblSalesman& t) { t.FldWrString(TTblSalesman::DEFAULTWAREHOUSE, "W2"); });
  EXPECT_EQ(TTblSalesman::GetDefaultWhse("S1", company_.get()), "W2");
  EXPECT_EQ(TTblSalesman::GetDefaultWhse("S9", company_.get()), "");
  PutSalesman("S2");
  Salesman("S1").Delete();
  EXPECT_TRUE(company_->HasSalesmen());
  Salesman("S2").Delete();
  EXPECT_FALSE(company_->HasSalesmen());
}

TEST_P(SalesmanTableTest, CertificationRepairsFlagsLabelsAndFathersAndReportsLateDiscontinuation) {
  const TpDate today = SystemDate();
  PutSalesman("G");
  PutSalesman("G.1", "G");
  PutSalesman("G.2", "G");
  salesmanNeighbours_.lastDates["G.1"] = today - 10;
  salesmanNeighbours_.lastDates["G.2"] = today - 10;
  const std::string sound = std::string(36, 'T');
  const struct {
    const char* what;
    const char* code;
    std::function<void(TTblSalesman&)> change;
    std::vector<std::string> findings;
  } cases[] = {
      {"a sound salesman", "G.1", [](TTblSalesman&) {}, {}},
      {"discontinued on the day of his last transaction", "G.1",
       [&](TTblSalesman& t) { t.FldWrDate(TTblSalesman::DISCONTDATE, today - 10); }, {}},
      {"discontinued the day before", "G.2",
       [&](TTblSalesman& t) { t.FldWrDate(TTblSalesman::DISCONTDATE, today - 11); },
       {"4|salesman has been discontinued before the date of it's last transaction [" + Date2Short(today - 10) + "]"}},
      {"strange and missing export flags", "G.1",
       [](TTblSalesman& t) { t.FldWrString(TTblSalesman::EXPORTNEEDED, "TTxT"); },
       {"3|field [EXPORTNEEDED] includes invalid characters"}},
      {"no commission-due label", "G.1", [](TTblSalesman& t) { t.FldWrString(TTblSalesman::COMMISSIONDUELBL, ""); },
       {"3|had no label for commission due to be paid, fill with default"}},
      {"a father with commission values", "G",
       [](TTblSalesman& t) {
         t.FldWrInteger(TTblSalesman::GRADE, 3);
         t.FldWrInteger(TTblSalesman::PENALITYDELAY4, 9);
       },
       {"3|father salesman had extra values, cleared"}},
  };
  for (const auto& c : cases) {
    ChangeSalesman(c.code, c.change);
    EXPECT_EQ(Certify(Salesman(c.code)), c.findings) << c.what;
    EXPECT_TRUE(lastCertifyResult_) << c.what;
    EXPECT_EQ(Certify(Salesman(c.code)).size(), c.findings.empty() || c.findings[0][0] == '4' ? c.findings.size() : 0u)
        << c.what << ": a second run finds nothing to repair";
  }
  TTblSalesman& child = Salesman("G.1");
  EXPECT_EQ(child.FldRdString(TTblSalesman::EXPORTNEEDED), "TToT" + std::string(32, 'T'));
  EXPECT_EQ(child.FldRdString(TTblSalesman::COMMISSIONDUELBL), "Commission due to be paid");
  TTblSalesman& father = Salesman("G");
  EXPECT_EQ(father.FldRdInteger(TTblSalesman::GRADE), 0);
  EXPECT_EQ(father.FldRdInteger(TTblSalesman::PENALITYDELAY4), 0);
  EXPECT_EQ(father.FldRdString(TTblSalesman::COMMISSIONDUELBL), "");
  EXPECT_EQ(father.FldRdString(TTblSalesman::COMMISSIONPENALITYLBL), "");
  // A father may leave its accounts empty; a terminal salesman may not.
  EXPECT_TRUE(father.AllowEmptySlaveInCertainConditions());
  EXPECT_FALSE(Salesman("G.1").AllowEmptySlaveInCertainConditions());
}

TEST_P(SalesmanTableTest, TheMobileExportSendsTerminalSalesmenWithTheirActivity) {
  const TpDate today = SystemDate();
  PutSalesman("G");
  PutSalesman("G.1", "G");
  PutSalesman("G.2", "G");
  ChangeSalesman("G.1", [](TTblSalesman& t) { t.FldWrString(TTblSalesman::COMMACT, "411"); });
  ChangeSalesman("G.2", [&](TTblSalesman& t) { t.FldWrDate(TTblSalesman::DISCONTDATE, today); });
  const std::string all =
      "<SALESMEN><SALESMAN><CODE>G.1</CODE><NAME>salesman G.1</NAME><AUXILACT>411</AUXILACT><ACTIVE>1</ACTIVE>"
      "</SALESMAN><SALESMAN><CODE>G.2</CODE><NAME>salesman G.2</NAME><AUXILACT></AUXILACT><ACTIVE>0</ACTIVE>"
      "</SALESMAN></SALESMEN>";
  const struct {
    const char* what;
    std::optional<TMobileExportModel> model;
    int64_t stopAt;
    bool result;
    std::string xml;
    std::vector<int64_t> told;
  } cases[] = {
      {"no model", std::nullopt, -1, true, all, {1, 2, 3}},
      {"a model with salesmen", TMobileExportModel{.ExportSalesmanAcc = true}, -1, true, all, {1, 2, 3}},
      {"a model without salesmen", TMobileExportModel{.ExportZonesRoutes = true}, -1, true, "<SALESMEN/>", {3}},
      {"stopped at the second", std::nullopt, 2, false, "<SALESMEN/>", {1, 2}},
  };
  for (const auto& c : cases) {
    models_.model = c.model;
    pugi::xml_document doc;
    std::vector<int64_t> told;
    salesmen_->SetOrderPrimary();
    EXPECT_EQ(salesmen_->ExportMobileBackOfficeToExternalApps(doc.append_child("SALESMEN"),
                                                              [&](int64_t n) {
                                                                told.push_back(n);
                                                                return n == c.stopAt;
                                                              },
                                                              false),
              c.result)
        << c.what;
    EXPECT_EQ(Xml(doc.first_child()), c.xml) << c.what;
    EXPECT_EQ(told, c.told) << c.what;
  }
}

TEST_P(SalesmanTableTest, EachAccountRelatesToTheChartOrToTheAuxiliariesAsItsFlagSays) {
  PutChart("61");
  PutAuxiliary("C1");
  PutSalesman("S1");
  const struct {
    const char* what;
    bool auxiliary;
    const char* account;
    bool reported;
  } cases[] = {
      {"a chart account", false, "61", false},
      {"an auxiliary account", true, "C1", false},
      {"an auxiliary code as a chart account", false, "C1", true},
      {"a chart code as an auxiliary account", true, "61", true},
  };
  for (const auto& c : cases) {
    ChangeSalesman("S1", [&](TTblSalesman& t) {
      for (auto [flag, account] : {std::pair{TTblSalesman::ISCOMMAUXIL, TTblSalesman::COMMACT},
                                   std::pair{TTblSalesman::ISDUEAUXIL, TTblSalesman::DUEACT},
                                   std::pair{TTblSalesman::ISPENALITYAUXIL, TTblSalesman::PENALITYACT}}) {
        t.FldWrBoolean(flag, c.auxiliary);
        t.FldWrString(account, c.account);
      }
    });
    EXPECT_EQ(TTblSalesman::AccountClassFor(c.auxiliary),
              c.auxiliary ? &TTblAuxilAct::StaticClass() : &TTblChartAct::StaticClass());
    const std::vector<std::string> findings = Certify(Salesman("S1"));
    EXPECT_EQ(findings.size(), c.reported ? 3u : 0u) << c.what;
    for (const auto& f : findings) EXPECT_NE(f.find(c.account), std::string::npos) << c.what << ": " << f;
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(SalesmanTableTest);

}  // namespace
}  // namespace kelm::test
