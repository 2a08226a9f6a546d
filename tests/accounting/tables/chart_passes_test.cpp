// Passes over the chart: bulk assignment of closing steps and difference of
// exchange modes, the whole-chart resets, the renamed closing step, all of it
// or nothing; and the certification of an account from the journal and the
// auxiliary accounts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/chart_account_passes.h"
#include "accounting/chart_neighbours.h"
#include "app/core/company_settings.h"
#include "chart_fixture.h"
#include "foundation/errors.h"

namespace kelm::test {
namespace {

using Texts = std::vector<std::string>;
const std::string kCorrected = std::to_string(csCorrected) + "|";
const std::string kError = std::to_string(csError) + "|";

// Fails on one account, as a broken statement would in the middle of a pass.
class FailingNeighbours : public TChartNeighbours {
 public:
  std::string failOn;
  std::string ClosingStepOfAccount(const CompanyContext&, std::string_view code) override {
    if (code == failOn) throw TpExceptionRuntime("the interface cannot be read");
    return {};
  }
};

class ChartPassesTest : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    if (IsSkipped()) return;
    for (const auto& [code, father] : std::vector<std::pair<std::string, std::string>>{
             {"4", ""}, {"411", "4"}, {"471", "4"}, {"601", ""}, {"665", ""}, {"701", ""}})
      Put(code, father);
  }
  bool RebuildNeeded() { return TpCompanySettings(*company_).GetIsAccountingRebuildNeeded(); }
  void ClearRebuildNeeded() { TpCompanySettings(*company_).SetIsAccountingRebuildNeeded(false); }
  // "code:step:mode" of every account.
  Texts Steps() {
    Texts out;
    chart_->SetOrderPrimary();
    chart_->Refresh();
    for (chart_->First(); chart_->HasRecord() && !chart_->Eof(); chart_->Next())
      out.push_back(chart_->FldRdString(TTblChartAct::CODE) + ":" + chart_->FldRdString(TTblChartAct::ACTSTEP) + ":" +
                    OptionTagChar(chart_->GetTypDifChg()));
    return out;
  }
  Texts ChartEvents() {
    Texts out;
    for (const std::string& e : services_.events)
      if (e.rfind("SCHART", 0) == 0) out.push_back(e);
    return out;
  }
};

TEST_P(ChartPassesTest, BulkAssignmentChangesTheListedAccountsAndLogsEachChangedMode) {
  Change("601", [](TTblChartAct& t) { t.FldWrAmount(TTblChartAct::TXDBLBP, Amt(10)); });
  chart_->AssignNewClosingStepToAccounts({"411", "471"}, "02");
  EXPECT_FALSE(RebuildNeeded());
  chart_->AssignNewDOEToAccounts({"411", "601"}, doeEoPeriodOnly);
  EXPECT_EQ(Steps(), (Texts{"4::N", "411:02:Y", "471:02:N", "601::Y", "665::N", "701::N"}));
  EXPECT_TRUE(RebuildNeeded());  // 601 has totals
  EXPECT_EQ(ChartEvents(),
            (Texts{"SCHART: The difference of exchange status of account 411 has changed from \"no Difference of "
                   "Exchange processing\" to \"Difference of Exchange at End-of-Period only\"",
                   "SCHART: The difference of exchange status of account 601 has changed from \"no Difference of "
                   "Exchange processing\" to \"Difference of Exchange at End-of-Period only\""}));
  // Assigning the mode an account already has logs nothing.
  chart_->AssignNewDOEToAccounts({"411"}, doeEoPeriodOnly);
  EXPECT_EQ(ChartEvents().size(), 2u);
}

TEST_P(ChartPassesTest, AnUnknownAccountRefusesTheWholeAssignment) {
  const Texts before = Steps();
  EXPECT_THROW(chart_->AssignNewClosingStepToAccounts({"411", "999", "471"}, "03"), TpExceptionRuntime);
  EXPECT_THROW(chart_->AssignNewDOEToAccounts({"411", "999"}, doeBothXactsAndEoP), TpExceptionRuntime);
  EXPECT_EQ(Steps(), before);
  EXPECT_TRUE(ChartEvents().empty());
}

TEST_P(ChartPassesTest, ResetsPutEveryAccountBackToItsDefaultByCode) {
  SystemRights lebanon("01", usrRegionLebanon);
  chart_->AssignNewClosingStepToAccounts({"411", "601", "665", "701"}, "09");
  ResetAllChartAccountClosingSteps(session_->system(), *company_);
  EXPECT_TRUE(RebuildNeeded());
  ClearRebuildNeeded();
  ResetAllChartAccountDiffOfExchange(session_->system(), *company_);
  EXPECT_TRUE(RebuildNeeded());
  EXPECT_EQ(Steps(), (Texts{"4::N", "411::B", "471::N", "601:01:N", "665:05:N", "701:01:N"}));
  EXPECT_EQ(ChartEvents(), (Texts{"SCHART: The difference of exchange status of account 411 has changed from \"no "
                                  "Difference of Exchange processing\" to \"Diff of Exchange at each Transaction and "
                                  "at End-of-Period\""}));
  ChangeClosingStep(session_->system(), *company_, "01", "08");
  EXPECT_EQ(Steps(), (Texts{"4::N", "411::B", "471::N", "601:08:N", "665:05:N", "701:08:N"}));
}

TEST_P(ChartPassesTest, AResetThatFailsChangesNothingButStillAsksForARebuild) {
  SystemRights lebanon("01", usrRegionLebanon);
  FailingNeighbours failing;
  failing.failOn = "665";
  ChartNeighboursGuard guard(failing);
  const Texts before = Steps();
  EXPECT_THROW(ResetAllChartAccountClosingSteps(session_->system(), *company_), TpExceptionRuntime);
  EXPECT_EQ(Steps(), before);
  EXPECT_TRUE(RebuildNeeded());
}

TEST_P(ChartPassesTest, TheJournalAndTheAuxiliariesCertifyTheirAccounts) {
  // The findings go to the table being certified: here the ledgers stand in for the journal lines.
  auto certify = [&](auto&& check) {
    services_.findings.clear();
    check();
    return services_.findings;
  };
  Change("411", [](TTblChartAct& t) { t.SetPrtActBalance(pbBothAct); });
  Change("601", [](TTblChartAct& t) { t.SetPrtActBalance(pbAdminActBal); });
  EXPECT_EQ(certify([&] { At("4").CertifyRecordXacted(*ledgers_); }),
            (Texts{kError + "father Chart-Account [4] is transacted"}));
  EXPECT_EQ(certify([&] { At("411").CertifyRecordXacted(*ledgers_); }),
            (Texts{kCorrected + "Chart-Account [411] is transacted, [Grouping] now disabled"}));
  EXPECT_TRUE(At("411").GetIsXacted());
  EXPECT_EQ(At("411").GetPrtActBalance(), pbBothAct);  // it has a father
  EXPECT_EQ(certify([&] { At("601").CertifyRecordXacted(*ledgers_); }),
            (Texts{kCorrected + "Chart-Account [601] is transacted, [Grouping] now disabled",
                   kCorrected + "print balance of father, while account [601] is father (set to account itself)"}));
  EXPECT_EQ(At("601").GetPrtActBalance(), pbActBal);
  EXPECT_EQ(certify([&] { At("471").CertifyRecordGrouping(*ledgers_); }),
            (Texts{kCorrected + "Chart-Account [471] used as grouping, [Transacting] now disabled"}));
  EXPECT_TRUE(At("471").GetIsGrouped());
  EXPECT_EQ(certify([&] { At("471").CertifyRecordXacted(*ledgers_); }),
            (Texts{kError + "transacted Chart-Account [471] is not transactable"}));
  EXPECT_EQ(certify([&] { At("411").CertifyRecordGrouping(*ledgers_); }),
            (Texts{kError + "Chart-Account [411] used as grouping is not groupable"}));
  services_.switches.ExtraStrong = true;
  EXPECT_TRUE(certify([&] { At("701").CertifyRecordXacted(*ledgers_); }).empty());
  EXPECT_TRUE(At("701").GetIsXacted());
}

KELM_INSTANTIATE_ENGINE_TESTS(ChartPassesTest);

}  // namespace
}  // namespace kelm::test
