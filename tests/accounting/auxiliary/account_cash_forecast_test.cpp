// The cash forecast of an account: its balance, plus the scheduled
// documents due by the date and the cheques valued before it.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "auxiliary_fixture.h"
#include "accounting/auxiliary/cash_forecast_neighbours.h"
#include "foundation/civil_calendar.h"

namespace kelm::test {
namespace {

using A = TTblAuxilAct;

TpDate Day(int year, int month, int day) { return civil::SerialFromCivil(year, month, day); }

// Scheduled lines by "kind|account", cheques, and banks posting to accounts.
class ForecastNeighbours final : public TCashForecastNeighbours {
 public:
  std::map<std::string, std::vector<TScheduledLine>> lines;
  std::vector<TForecastCheque> cheques;
  std::vector<TScheduledLine> ScheduledLines(const CompanyContext&, bool aIsAuxil, std::string_view aAccount) override {
    return lines[std::string(aIsAuxil ? "aux|" : "chart|") + std::string(aAccount)];
  }
  std::vector<TForecastCheque> Cheques(const CompanyContext&) override { return cheques; }
  std::optional<TForecastBankAccount> BankDefinition(const CompanyContext&, std::string_view aCode) override {
    if (aCode == "BD1") return TForecastBankAccount{"A1", true};
    if (aCode == "BDCHART") return TForecastBankAccount{"A1", false};
    return std::nullopt;
  }
  std::optional<TForecastBankAccount> BankAccount(const CompanyContext&, std::string_view aCode) override {
    if (aCode == "BA1") return TForecastBankAccount{"A1", true};
    if (aCode == "BA2") return TForecastBankAccount{"F.A2", true};
    return std::nullopt;
  }
};

class AccountForecastTest : public AuxilAccountTest {
 protected:
  TUserOptionSet CompanyOptions() override { return TUserOptionSet{HasAccounting, HasInvoicing, HasScheduler}; }
  void SetUp() override {
    AuxilAccountTest::SetUp();
    if (IsSkipped()) return;
    auto rates = TpCustomTable::Create<TTblCurRate>(session_->system());
    rates->Insert();
    rates->FldWrString(TTblCurRate::CURRENCY, "LBP");
    rates->FldWrDate(TTblCurRate::CURDATE, Day(2020, 1, 1));
    rates->FldWrAmount(TTblCurRate::RATE, Amt(1500));
    rates->Post();
    PutChart("411");
    chart_->Edit();
    chart_->FldWrBoolean(TTblChartAct::MAYGROUP, true);
    chart_->FldWrBoolean(TTblChartAct::MAYXACT, false);
    chart_->Post();
    PutBalance("A1", {}, 100);
    PutBalance("F", {}, 0);
    PutBalance("F.A2", "F", 40);
  }
  void PutBalance(const std::string& code, const std::string& father, int64_t credit) {
    Put(code, father, "client " + code, [&](A& t) {
      t.FldWrString(A::CHARTACT, "411");
      t.FldWrAmount(A::TXCRUSD, Amt(credit));
      t.FldWrAmount(A::TXCRLBP, Amt(credit * 1500));
    });
  }
  ForecastNeighbours neighbours_;
  CashForecastNeighboursGuard guard_{neighbours_};
};

TScheduledLine Scheduled(int64_t amount, TpDate due, TSchedMode mode = smOnce, int count = 0, bool posted = false) {
  return TScheduledLine{Amt(amount), posted, due, "USD", mode, count};
}
TForecastCheque Cheque(TpDate valueDate, int64_t amount, std::string from, std::string target, bool cashed) {
  return TForecastCheque{valueDate, "USD", Amt(amount), std::move(from), std::move(target), cashed ? "BANK" : ""};
}

TEST_P(AccountForecastTest, TheBalanceGrowsByScheduledDocumentsAndChequesBeforeTheDate) {
  const TpDate till = Day(2026, 3, 31);
  const struct {
    const char* what;
    std::vector<TScheduledLine> lines;
    std::vector<TForecastCheque> cheques;
    int64_t expectedUSD;
  } cases[] = {
      {"nothing planned", {}, {}, 100},
      {"every 10 days", {Scheduled(10, Day(2026, 3, 5), smDays, 10)}, {}, 130},
      {"posted", {Scheduled(10, Day(2026, 3, 5), smDays, 10, true)}, {}, 100},
      {"a count of 0 counts once", {Scheduled(10, Day(2026, 3, 5), smDays, 0)}, {}, 110},
      {"a negative count counts once", {Scheduled(10, Day(2026, 3, 5), smMonths, -2)}, {}, 110},
      {"due on the date", {Scheduled(-7, till)}, {}, 93},
      {"due after the date", {Scheduled(10, till + 1)}, {}, 100},
      {"every month from the 31st", {Scheduled(10, Day(2026, 1, 31), smMonths, 1)}, {}, 130},
      {"every end of month", {Scheduled(10, Day(2026, 1, 15), smEOMonth, 1)}, {}, 130},
      {"every year", {Scheduled(10, Day(2024, 3, 31), smYears, 1)}, {}, 130},
      {"a cheque of the account's bank, not cashed", {}, {Cheque(till - 1, 30, "BD1", "", false)}, 70},
      {"a cheque of the account's bank, cashed", {}, {Cheque(till - 1, 30, "BD1", "", true)}, 130},
      {"a cheque to the account's bank account", {}, {Cheque(till - 1, 30, "", "BA1", false)}, 130},
      {"a cheque valued on the date", {}, {Cheque(till, 30, "", "BA1", false)}, 100},
      {"a cheque of a chart bank", {}, {Cheque(till - 1, 30, "BDCHART", "", false)}, 100},
      {"a cheque of another account", {}, {Cheque(till - 1, 30, "", "BA2", false)}, 100},
  };
  for (const auto& c : cases) {
    neighbours_.lines = {{"aux|A1", c.lines}};
    neighbours_.cheques = c.cheques;
    const TAmountPack pack = At("A1").GetAccountForecast(till);
    EXPECT_EQ(pack.inUSD, Amt(c.expectedUSD)) << c.what;
    EXPECT_EQ(pack.inLBP, Amt(c.expectedUSD * 1500)) << c.what;
    EXPECT_EQ(pack.inCUR, TAmount()) << c.what;
    EXPECT_EQ(pack.Currency, "") << c.what;
  }
}

TEST_P(AccountForecastTest, FathersAndGroupingAccountsAddTheirTerminalAccounts) {
  const TpDate till = Day(2026, 3, 31);
  neighbours_.lines = {{"aux|A1", {Scheduled(1, till)}}, {"aux|F.A2", {Scheduled(2, till)}},
                       {"chart|411", {Scheduled(4, till)}}};
  neighbours_.cheques = {Cheque(till - 1, 8, "", "BA2", false)};
  EXPECT_EQ(At("F").GetAccountForecast(till).inUSD, At("F").GetBalancesPack().inUSD + Amt(2 + 8));
  chart_->SetOrderPrimary();
  ASSERT_TRUE(chart_->SeekExact({TpKey("411")}));
  // The chart account's own balance, and what its auxiliaries expect.
  EXPECT_EQ(chart_->GetAccountForecast(till).inUSD, chart_->GetBalancesPack().inUSD + Amt(1 + 2 + 8));
}

// A company without scheduler counts the cheques alone.
class AccountForecastWithoutSchedulerTest : public AccountForecastTest {
 protected:
  TUserOptionSet CompanyOptions() override { return TUserOptionSet{HasAccounting, HasInvoicing}; }
};

TEST_P(AccountForecastWithoutSchedulerTest, OnlyTheChequesCount) {
  const TpDate till = Day(2026, 3, 31);
  neighbours_.lines = {{"aux|A1", {Scheduled(10, till)}}};
  neighbours_.cheques = {Cheque(till - 1, 30, "", "BA1", false)};
  EXPECT_EQ(At("A1").GetAccountForecast(till).inUSD, Amt(130));
}

}  // namespace

KELM_INSTANTIATE_ENGINE_TESTS(AccountForecastTest);
KELM_INSTANTIATE_ENGINE_TESTS(AccountForecastWithoutSchedulerTest);

}  // namespace kelm::test
