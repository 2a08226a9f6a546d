// Posting to the stored totals through the chart: each amount to its own
// side, take-backs that restore and delete emptied currency rows, moves
// between transactions and opening, netting of openings, clearing, carrying
// balances into the opening, and an invariant over random lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "accounting/account_posting.h"
#include "chart_fixture.h"
#include "data/engine/connection.h"

namespace kelm::test {
namespace {

using A = TTblChartAct;
using C = TTblChartCur;
using Totals = std::map<int, TAmount>;  // field -> expected value, the others zero

TAmount Raw(int64_t tenThousandths) { return TAmount::FromRaw(tenThousandths); }

class AccountPostingTest : public ChartTest {
 protected:
  void ExpectTotals(TpCustomTable& row, int first, int last, const Totals& expected, const std::string& what) {
    for (int field = first; field <= last; ++field) {
      auto it = expected.find(field);
      EXPECT_EQ(row.FldRdAmount(field), it == expected.end() ? TAmount() : it->second) << what << " field " << field;
    }
  }
  void ExpectAccount(const std::string& code, const Totals& expected, const std::string& what = {}) {
    ExpectTotals(At(code), A::OPDBUSD, A::TXCRLBP, expected, what + " account " + code);
  }
  void ExpectLedger(const std::string& code, const std::string& currency, const Totals& expected,
                    const std::string& what = {}) {
    ASSERT_TRUE(ledgers_->GetChartCur(code, currency, false)) << what << " " << code << " " << currency;
    ExpectTotals(*ledgers_, C::OPDBCUR, C::TXCRLBP, expected, what + " ledger " + code + " " + currency);
  }
};

TEST_P(AccountPostingTest, EachAmountGoesToItsOwnSideAndATakeBackRestoresIt) {
  struct Case {
    const char* what;
    TAmount usd, lbp;
    Totals posted;
  } cases[] = {
      {"a debit line", Amt(-100), Amt(-150000), {{A::TXDBUSD, Amt(100)}, {A::TXDBLBP, Amt(150000)}}},
      {"a base-only exchange difference", Raw(125000), TAmount(), {{A::TXCRUSD, Raw(125000)}}},
      {"counter-values of different signs", Amt(-5), Amt(7000), {{A::TXDBUSD, Amt(5)}, {A::TXCRLBP, Amt(7000)}}},
  };
  Put("1");
  for (const Case& c : cases) {
    At("1").PostAmounts(pmPostToAccounts, c.usd, c.lbp, false);
    ExpectAccount("1", c.posted, c.what);
    At("1").PostAmounts(pmUnPostFromAccounts, c.usd, c.lbp, true);
    ExpectAccount("1", {}, c.what);
  }
}

TEST_P(AccountPostingTest, ATakeBackThatEmptiesACurrencyRowDeletesIt) {
  Put("1");
  ledgers_->GetChartCur("1", "EUR", true);
  ledgers_->PostAmounts(pmPostToAccounts, Amt(-90), Amt(-100), Amt(-150000));
  ExpectLedger("1", "EUR", {{C::TXDBCUR, Amt(90)}, {C::TXDBUSD, Amt(100)}, {C::TXDBLBP, Amt(150000)}});
  ledgers_->PostAmounts(pmUnPostFromAccounts, Amt(-90), Amt(-100), Amt(-150000));
  EXPECT_FALSE(ledgers_->GetChartCur("1", "EUR", false));

  PutLedger("1", "GBP", {{C::OPCRCUR, 10}});
  ASSERT_TRUE(ledgers_->GetChartCur("1", "GBP", false));
  ledgers_->PostAmounts(pmPostToAccounts, Amt(4), Amt(5), TAmount());
  ledgers_->PostAmounts(pmUnPostFromAccounts, Amt(4), Amt(5), TAmount());
  ExpectLedger("1", "GBP", {{C::OPCRCUR, Amt(10)}}, "an opening keeps the row");

  ASSERT_TRUE(ledgers_->GetChartCur("1", "GBP", false));
  ledgers_->PostAmountsToOpening(pmUnPostFromAccounts, Amt(10), TAmount(), TAmount());
  EXPECT_FALSE(ledgers_->GetChartCur("1", "GBP", false)) << "the opening taken back empties it";
}

TEST_P(AccountPostingTest, ATakeBackBeyondTheTotalsIsRefusedAndWritesNothing) {
  Put("1");
  At("1").PostAmounts(pmPostToAccounts, Amt(-100), Amt(-150000), false);
  PutLedger("1", "EUR", {{C::TXDBCUR, 90}, {C::TXDBUSD, 100}, {C::OPCRCUR, 3}});
  Put("2");
  Put("20", "2");
  PutLedger("2", "EUR", {{C::TXCRCUR, 1}});
  struct Case {
    const char* what;
    std::function<void()> takeBack;
    std::string message;
  } cases[] = {
      {"account, local side", [&] { At("1").PostAmounts(pmUnPostFromAccounts, Amt(-100), Amt(-150001), false); },
       "balances of account 1 [LBP] are out of step with the journal, run the accounting rebuild"},
      {"account, credit never posted", [&] { At("1").PostAmounts(pmUnPostFromAccounts, Amt(1), TAmount(), false); },
       "balances of account 1 [USD] are out of step with the journal, run the accounting rebuild"},
      {"father's opening", [&] { At("2").PostAmountsToOpening(pmUnPostFromAccounts, Amt(-1), TAmount()); },
       "balances of account 2 [USD] are out of step with the journal, run the accounting rebuild"},
      {"currency row",
       [&] {
         ASSERT_TRUE(ledgers_->GetChartCur("1", "EUR", false));
         ledgers_->PostAmounts(pmUnPostFromAccounts, Amt(-91), Amt(-100), TAmount());
       },
       "balances of account 1 [EUR] are out of step with the journal, run the accounting rebuild"},
      {"father's currency row moved out of an opening it lacks",
       [&] {
         ASSERT_TRUE(ledgers_->GetChartCur("2", "EUR", false));
         ledgers_->MoveAmountsToOpening(pmUnPostFromAccounts, Amt(3), Amt(1), TAmount());
       },
       "balances of account 2 [EUR] are out of step with the journal, run the accounting rebuild"},
      {"currency row moved into the opening beyond its transactions",
       [&] {
         ASSERT_TRUE(ledgers_->GetChartCur("1", "EUR", false));
         ledgers_->MoveAmountsToOpening(pmPostToAccounts, Amt(-90), Amt(-101), TAmount());
       },
       "balances of account 1 [USD] are out of step with the journal, run the accounting rebuild"},
  };
  for (const Case& c : cases) {
    try {
      c.takeBack();
      ADD_FAILURE() << c.what << ": not refused";
    } catch (const TpExceptionRuntime& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.what;
    }
    EXPECT_EQ(chart_->State(), TableState::Browse) << c.what;
    EXPECT_EQ(ledgers_->State(), TableState::Browse) << c.what;
    ExpectAccount("1", {{A::TXDBUSD, Amt(100)}, {A::TXDBLBP, Amt(150000)}}, c.what);
    ExpectLedger("1", "EUR", {{C::TXDBCUR, Amt(90)}, {C::TXDBUSD, Amt(100)}, {C::OPCRCUR, Amt(3)}}, c.what);
    ExpectAccount("2", {}, c.what);
    ExpectLedger("2", "EUR", {{C::TXCRCUR, Amt(1)}}, c.what);
  }
}

TEST_P(AccountPostingTest, OpeningsAreNettedOnTerminalAccountsOnly) {
  Put("1");
  Put("10", "1");
  for (const char* code : {"1", "10"})
    Change(code, [](A& t) { t.FldWrAmount(A::OPCRUSD, Amt(30)); });
  At("10").PostAmountsToOpening(pmPostToAccounts, Amt(-80), TAmount());
  chart_->Post();
  ExpectAccount("10", {{A::OPDBUSD, Amt(50)}});
  At("1").PostAmountsToOpening(pmPostToAccounts, Amt(-80), TAmount());
  chart_->Post();
  ExpectAccount("1", {{A::OPDBUSD, Amt(80)}, {A::OPCRUSD, Amt(30)}});

  PutLedger("10", "EUR", {{C::OPCRCUR, 20}, {C::OPCRUSD, 30}});
  ASSERT_TRUE(ledgers_->GetChartCur("10", "EUR", false));
  ledgers_->PostAmountsToOpening(pmPostToAccounts, Amt(-20), Amt(-25), Amt(-100));
  ledgers_->Post();
  ExpectLedger("10", "EUR", {{C::OPCRUSD, Amt(5)}, {C::OPDBLBP, Amt(100)}});
}

// Netting absorbed part of a debit into a credit line: taking the credit
// line back adds it to the debit side again.
TEST_P(AccountPostingTest, OpeningLinesComeBackOutOfNettedOpenings) {
  Put("1");
  At("1").PostAmountsToOpening(pmPostToAccounts, Amt(-100), Amt(-1000));
  At("1").PostAmountsToOpening(pmPostToAccounts, Amt(30), Amt(-1));
  chart_->Post();
  ExpectAccount("1", {{A::OPDBUSD, Amt(70)}, {A::OPDBLBP, Amt(1001)}});
  At("1").PostAmountsToOpening(pmUnPostFromAccounts, Amt(-100), Amt(-1000));
  chart_->Post();
  ExpectAccount("1", {{A::OPCRUSD, Amt(30)}, {A::OPDBLBP, Amt(1)}});

  ledgers_->GetChartCur("1", "EUR", true);
  ledgers_->PostAmountsToOpening(pmPostToAccounts, Amt(-9), Amt(-10), TAmount());
  ledgers_->PostAmountsToOpening(pmPostToAccounts, Amt(4), Amt(5), TAmount());
  ledgers_->Post();
  ExpectLedger("1", "EUR", {{C::OPDBCUR, Amt(5)}, {C::OPDBUSD, Amt(5)}});
  ledgers_->PostAmountsToOpening(pmUnPostFromAccounts, Amt(4), Amt(5), TAmount());
  ledgers_->PostAmountsToOpening(pmUnPostFromAccounts, Amt(-9), Amt(-10), TAmount());
  EXPECT_FALSE(ledgers_->GetChartCur("1", "EUR", false));
}

TEST_P(AccountPostingTest, ALineMovesBetweenTransactionsAndOpeningAndBack) {
  Put("1");
  At("1").PostAmounts(pmPostToAccounts, Amt(-100), Amt(40), false);
  At("1").MoveAmountsToOpening(pmPostToAccounts, Amt(-100), Amt(40));
  ExpectAccount("1", {{A::OPDBUSD, Amt(100)}, {A::OPCRLBP, Amt(40)}});
  At("1").MoveAmountsToOpening(pmUnPostFromAccounts, Amt(-100), Amt(40));
  ExpectAccount("1", {{A::TXDBUSD, Amt(100)}, {A::TXCRLBP, Amt(40)}});

  // Between the two steps the row holds nothing: it must survive them.
  PutLedger("1", "EUR", {{C::OPDBCUR, 7}, {C::OPDBUSD, 8}});
  ASSERT_TRUE(ledgers_->GetChartCur("1", "EUR", false));
  ledgers_->MoveAmountsToOpening(pmUnPostFromAccounts, Amt(-7), Amt(-8), TAmount());
  ExpectLedger("1", "EUR", {{C::TXDBCUR, Amt(7)}, {C::TXDBUSD, Amt(8)}});
  ledgers_->MoveAmountsToOpening(pmPostToAccounts, Amt(-7), Amt(-8), TAmount());
  ExpectLedger("1", "EUR", {{C::OPDBCUR, Amt(7)}, {C::OPDBUSD, Amt(8)}});
  ledgers_->PostAmountsToOpening(pmUnPostFromAccounts, Amt(-7), Amt(-8), TAmount());
  EXPECT_FALSE(ledgers_->GetChartCur("1", "EUR", false));
}

TEST_P(AccountPostingTest, BalancesBecomeOpeningsAndClearingZeroesEveryTotal) {
  Put("1");
  Put("2");
  Change("1", [](A& t) {
    t.FldWrAmount(A::OPDBUSD, Amt(100));
    t.FldWrAmount(A::TXDBUSD, Amt(20));
    t.FldWrAmount(A::TXCRUSD, Amt(200));
    t.FldWrAmount(A::TXDBLBP, Amt(500));
  });
  Change("2", [](A& t) { t.FldWrAmount(A::OPCRLBP, Amt(9)); });
  PutLedger("1", "EUR", {{C::OPCRCUR, 10}, {C::TXDBCUR, 15}, {C::TXCRUSD, 3}});
  chart_->BalancesToOpenDate();
  ledgers_->BalancesToOpenDate();
  ExpectAccount("1", {{A::OPCRUSD, Amt(80)}, {A::OPDBLBP, Amt(500)}});
  ExpectAccount("2", {{A::OPCRLBP, Amt(9)}});
  ExpectLedger("1", "EUR", {{C::OPDBCUR, Amt(5)}, {C::OPCRUSD, Amt(3)}});

  chart_->ClearAllBalances();
  ledgers_->ClearAllBalances();
  for (const char* code : {"1", "2"}) {
    ExpectAccount(code, {}, "cleared");
    EXPECT_EQ(At(code).GetActName(), std::string("account ") + code);
  }
  ExpectLedger("1", "EUR", {}, "cleared");

  At("1").PostAmounts(pmPostToAccounts, Amt(-1), Amt(2), false);
  At("1").ClearOpeningBalances();
  chart_->Post();
  ExpectAccount("1", {{A::TXDBUSD, Amt(1)}, {A::TXCRLBP, Amt(2)}});
}

TEST_P(AccountPostingTest, NothingIsCommittedByThePostingItself) {
  Put("1");
  PutLedger("1", "EUR", {{C::TXDBCUR, 4}, {C::TXDBUSD, 5}});
  {
    db::Transaction voucher(session_->system().Connection());
    At("1").PostAmounts(pmPostToAccounts, Amt(-100), Amt(-150000), false);
    ASSERT_TRUE(ledgers_->GetChartCur("1", "EUR", false));
    ledgers_->PostAmounts(pmUnPostFromAccounts, Amt(-4), Amt(-5), TAmount());  // empties and deletes the row
    chart_->BalancesToOpenDate();
    chart_->ClearAllBalances();
  }  // abandoned
  chart_->Refresh();
  ledgers_->Refresh();
  ExpectAccount("1", {});
  ExpectLedger("1", "EUR", {{C::TXDBCUR, Amt(4)}, {C::TXDBUSD, Amt(5)}});
}

// Random lines posted to accounts and their currency rows: each currency
// row is the sum of its lines, each account row the sum of its currency
// rows; taking every line back (some through the opening) restores all
// zeros and deletes every currency row.
TEST_P(AccountPostingTest, RandomLinesKeepAccountsAndCurrencyRowsInStep) {
  const std::vector<std::string> codes{"1", "2", "3"};
  const std::vector<std::string> currencies{"USD", "EUR", "LBP"};
  for (const std::string& code : codes) Put(code);
  struct Line {
    std::string code, currency;
    TAmount cur, usd, lbp;
    bool opening;
  };
  std::mt19937 random(20);
  auto amount = [&] { return Raw((static_cast<int64_t>(random() % 2000001) - 1000000) * 100); };
  std::vector<Line> lines;
  for (int i = 0; i < 60; ++i)
    lines.push_back({codes[random() % 3], currencies[random() % 3], amount(), amount(), amount(), random() % 3 == 0});

  auto post = [&](const Line& l, TPostingMode mode) {
    ledgers_->GetChartCur(l.code, l.currency, true);
    ledgers_->PostAmounts(mode, l.cur, l.usd, l.lbp);
    At(l.code).PostAmounts(mode, l.usd, l.lbp, false);
    if (l.opening) {  // then moved into the opening, as a carried-forward line is
      ASSERT_TRUE(ledgers_->GetChartCur(l.code, l.currency, false));
      ledgers_->MoveAmountsToOpening(mode, l.cur, l.usd, l.lbp);
      At(l.code).MoveAmountsToOpening(mode, l.usd, l.lbp);
    }
  };
  auto unpost = [&](const Line& l) {
    if (l.opening) {
      ASSERT_TRUE(ledgers_->GetChartCur(l.code, l.currency, false));
      ledgers_->MoveAmountsToOpening(pmUnPostFromAccounts, l.cur, l.usd, l.lbp);
      At(l.code).MoveAmountsToOpening(pmUnPostFromAccounts, l.usd, l.lbp);
    }
    ASSERT_TRUE(ledgers_->GetChartCur(l.code, l.currency, false));
    ledgers_->PostAmounts(pmUnPostFromAccounts, l.cur, l.usd, l.lbp);
    At(l.code).PostAmounts(pmUnPostFromAccounts, l.usd, l.lbp, false);
  };
  // Terminal accounts net their openings, so the invariant is on balances.
  auto check = [&](const std::vector<Line>& posted) {
    std::map<std::tuple<std::string, std::string, int>, TAmount> ledger;  // (code, currency, 0 cur/1 usd/2 lbp)
    for (const Line& l : posted) {
      ledger[{l.code, l.currency, 0}] += l.cur;
      ledger[{l.code, l.currency, 1}] += l.usd;
      ledger[{l.code, l.currency, 2}] += l.lbp;
    }
    for (const std::string& code : codes) {
      TAmount usd, lbp;
      for (const std::string& currency : currencies) {
        const bool moved = std::any_of(posted.begin(), posted.end(),
                                       [&](const Line& l) { return l.code == code && l.currency == currency; });
        ASSERT_EQ(ledgers_->GetChartCur(code, currency, false), moved) << code << " " << currency;
        if (!moved) continue;
        const TAmountPack pack = ledgers_->GetBalancesPack();
        EXPECT_EQ(pack.inCUR, (ledger[{code, currency, 0}]));
        EXPECT_EQ(pack.inUSD, (ledger[{code, currency, 1}]));
        EXPECT_EQ(pack.inLBP, (ledger[{code, currency, 2}]));
        usd += pack.inUSD;
        lbp += pack.inLBP;
      }
      EXPECT_EQ(At(code).GetUSDbal(), usd) << code;
      EXPECT_EQ(At(code).GetLBPbal(), lbp) << code;
    }
  };
  for (const Line& l : lines) post(l, pmPostToAccounts);
  check(lines);
  std::vector<Line> remaining = lines;
  std::shuffle(remaining.begin(), remaining.end(), random);
  while (!remaining.empty()) {
    unpost(remaining.back());
    remaining.pop_back();
    if (remaining.size() % 20 == 0) check(remaining);
  }
  for (const std::string& code : codes) ExpectAccount(code, {}, "all taken back");
}

KELM_INSTANTIATE_ENGINE_TESTS(AccountPostingTest);

}  // namespace
}  // namespace kelm::test
