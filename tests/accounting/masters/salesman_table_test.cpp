// The salesmen on both engines: the defaults of a new salesman, the penalty
// scale, discontinuation, the per-branch export flags, the company's
// salesmen flag, certification and the mobile export.
#include <gtest/gtest.h>

#include "accounting/masters/masters_fixture.h"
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

KELM_INSTANTIATE_ENGINE_TESTS(SalesmanTableTest);

}  // namespace
}  // namespace kelm::test
