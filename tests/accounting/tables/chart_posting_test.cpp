// Posting to chart accounts and the rebuild of the chart's totals: the
// flags posting re-derives, the clearing statements, the consolidation of
// the currency ledgers and the two father passes, their odometer, a failure
// in the middle of the rebuild undone by the caller's transaction, and an
// invariant over random postings, take-backs and moves to the opening of a
// tree of accounts, rebuilt from its lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "accounting/chart_neighbours.h"
#include "app/core/company_settings.h"
#include "chart_fixture.h"
#include "data/engine/connection.h"
#include "data/engine/sql_dialect.h"
#include "data/engine/table_layout.h"
#include "data/query.h"
#include "foundation/errors.h"

namespace kelm::test {
namespace {

using A = TTblChartAct;
using C = TTblChartCur;
using Texts = std::vector<std::string>;

class AuxiliaryUse : public TChartNeighbours {
 public:
  std::set<std::string> grouping;  // codes auxiliary accounts are grouped on
  bool IsChartUsedInAuxil(const CompanyContext&, std::string_view code) override {
    return grouping.count(std::string(code)) > 0;
  }
};

// The odometer of a pass: notes the counts, stops at `stopAt`, fails at `failAt`.
struct Odometer {
  explicit Odometer(int64_t stop = -1, int64_t fail = -1) : stopAt(stop), failAt(fail) {}
  int64_t stopAt, failAt;
  std::vector<int64_t> counts;
  TRecordScanOdometerAbort operator()() {
    return [this](int64_t count) {
      counts.push_back(count);
      if (count == failAt) throw TpExceptionRuntime("the rebuild was interrupted");
      return count == stopAt;
    };
  }
};

class ChartPostingTest : public ChartTest {
 protected:
  void PutTree(const std::vector<std::pair<std::string, std::string>>& tree) {
    for (const auto& [code, father] : tree) Put(code, father);
  }
  // States as the chart window sets them.
  void MakeTransacted(const std::string& code) {
    Change(code, [](A& t) { t.FldWrBoolean(A::MAYGROUP, false); });
  }
  void MakeGrouping(const std::string& code) {
    Change(code, [](A& t) { t.FldWrBoolean(A::MAYXACT, false); });
  }
  bool Flag(const std::string& code, int field) { return At(code).FldRdBoolean(field); }
  void SetRebuildNeeded(bool on) { TpCompanySettings(*company_).SetIsAccountingRebuildNeeded(on); }

  // Every account as "code:op-debit/op-credit/tx-debit/tx-credit" in base
  // and local, its four flags, then every ledger row, read afresh.
  Texts Snapshot() {
    Texts out;
    auto chart = TpCustomTable::CreateCompany<TTblChartAct>(session_->system(), *company_);
    chart->SetOrderPrimary();
    for (chart->First(); chart->HasRecord() && !chart->Eof(); chart->Next()) {
      std::string row = chart->FldRdString(A::CODE) + ":";
      for (int field = A::OPDBUSD; field <= A::TXCRLBP; ++field) row += std::to_string(chart->FldRdAmount(field).raw()) + "/";
      for (int field : {A::MAYXACT, A::MAYGROUP, A::DCHUSDOK, A::DCHLBPOK})
        row += chart->FldRdBoolean(field) ? "T" : "F";
      out.push_back(row);
    }
    auto ledgers = TpCustomTable::CreateCompany<TTblChartCur>(session_->system(), *company_);
    ledgers->SetOrderPrimary();
    for (ledgers->First(); ledgers->HasRecord() && !ledgers->Eof(); ledgers->Next()) {
      std::string row = ledgers->FldRdString(C::CODE) + " " + ledgers->FldRdString(C::CURRENCY) + ":";
      for (int field = C::OPDBCUR; field <= C::TXCRLBP; ++field) row += std::to_string(ledgers->FldRdAmount(field).raw()) + "/";
      out.push_back(row);
    }
    return out;
  }
  Texts LedgerKeys() {
    Texts out;
    ledgers_->SetOrderPrimary();
    ledgers_->Refresh();
    for (ledgers_->First(); ledgers_->HasRecord() && !ledgers_->Eof(); ledgers_->Next())
      out.push_back(ledgers_->FldRdString(C::CODE) + " " + ledgers_->FldRdString(C::CURRENCY));
    return out;
  }
  TAmount Total(const std::string& code, int field) { return At(code).FldRdAmount(field); }
  TAmount LedgerTotal(const std::string& code, const std::string& currency, int field) {
    EXPECT_TRUE(ledgers_->GetChartCur(code, currency, false)) << code << " " << currency;
    return ledgers_->FldRdAmount(field);
  }

  AuxiliaryUse auxiliaries_;
  ChartNeighboursGuard auxiliariesGuard_{auxiliaries_};
};

// ==== Flags re-derived by posting ================================================================

TEST_P(ChartPostingTest, PostingDecidesWhetherTheAccountMayStillGroupAuxiliaries) {
  // Each case on an account of its own, given as `a`.
  using Steps = std::function<void(A& a)>;
  const Steps postTen = [](A& a) { a.PostJrnlXaction(pmPostToAccounts, false, Amt(-10), Amt(-15000)); };
  struct Case {
    const char* what;
    bool usedByAuxiliaries;
    std::vector<Steps> steps;
    bool mayGroup;
  } cases[] = {
      {"posted, no auxiliary uses it", false, {postTen}, false},
      {"posted, auxiliaries use it", true, {postTen}, true},
      {"its last movement taken back", false,
       {postTen, [](A& a) { a.PostJrnlXaction(pmUnPostFromAccounts, false, Amt(-10), Amt(-15000)); }}, true},
      {"a take-back leaving another movement", false,
       {postTen, [](A& a) { a.PostJrnlXaction(pmPostToAccounts, false, Amt(4), TAmount()); },
        [](A& a) { a.PostJrnlXaction(pmUnPostFromAccounts, false, Amt(4), TAmount()); }},
       false},
      {"a take-back leaving an opening", false,
       {[](A& a) { a.PostJrnlXaction(pmPostToAccounts, false, Amt(-3), TAmount()); },
        [](A& a) { a.PostOrUnpostJrnlXactionToOpening(pmPostToAccounts, Amt(-3), TAmount()); }, postTen,
        [](A& a) { a.PostJrnlXaction(pmUnPostFromAccounts, false, Amt(-10), Amt(-15000)); }},
       false},
      // A grouping account carries its auxiliaries' movements: taking one
      // back must not turn it into an inactive account.
      {"a grouping account's take-back leaving movements", true,
       {postTen, [](A& a) { a.PostJrnlXaction(pmPostToAccounts, false, Amt(-5), TAmount()); },
        [](A& a) { a.PostJrnlXaction(pmUnPostFromAccounts, false, Amt(-5), TAmount()); }},
       true},
  };
  int number = 0;
  for (const Case& c : cases) {
    const std::string code = std::to_string(++number);
    Put(code);
    if (c.usedByAuxiliaries) {
      auxiliaries_.grouping.insert(code);
      MakeGrouping(code);
    }
    for (const Steps& step : c.steps) step(At(code));
    EXPECT_EQ(Flag(code, A::MAYGROUP), c.mayGroup) << c.what;
    EXPECT_EQ(Flag(code, A::MAYXACT), !c.usedByAuxiliaries) << c.what << ": MAYXACT is not posting's";
  }
}

TEST_P(ChartPostingTest, AnAccountAwaitingARebuildLosesItsExchangeFlagsWhenTheCallerAsks) {
  struct Case {
    const char* what;
    bool rebuildNeeded, reset;
    bool flagsAfter;
  } cases[] = {
      {"rebuild needed, reset asked", true, true, false},
      {"rebuild needed, no reset asked", true, false, true},
      {"no rebuild needed", false, true, true},
  };
  Put("1");
  for (const Case& c : cases) {
    SetRebuildNeeded(c.rebuildNeeded);
    Change("1", [](A& t) {
      t.FldWrBoolean(A::DCHUSDOK, true);
      t.FldWrBoolean(A::DCHLBPOK, true);
    });
    At("1").PostJrnlXaction(pmPostToAccounts, c.reset, Amt(-1), Amt(-1500));
    EXPECT_EQ(Flag("1", A::DCHUSDOK), c.flagsAfter) << c.what;
    EXPECT_EQ(Flag("1", A::DCHLBPOK), c.flagsAfter) << c.what;
    EXPECT_EQ(Total("1", A::TXDBUSD), Amt(1)) << c.what;
    At("1").PostJrnlXaction(pmUnPostFromAccounts, c.reset, Amt(-1), Amt(-1500));
  }
}

// ==== Clearing ====================================================================================

TEST_P(ChartPostingTest, ClearingTheChartZeroesTotalsAndFreesEveryTerminalAccount) {
  PutTree({{"4", ""}, {"41", "4"}, {"411", "41"}, {"412", "41"}, {"5", ""}});
  MakeTransacted("411");
  MakeGrouping("412");
  Change("5", [](A& t) {
    t.FldWrBoolean(A::MAYXACT, false);
    t.FldWrBoolean(A::MAYGROUP, false);
  });
  Change("411", [](A& t) {
    t.FldWrAmount(A::OPDBUSD, Amt(5));
    t.FldWrAmount(A::TXCRLBP, Amt(7));
    t.FldWrBoolean(A::DCHUSDOK, false);
  });
  Change("41", [](A& t) { t.FldWrAmount(A::TXDBUSD, Amt(9)); });
  chart_->ClearAllBalances();
  // code, MAYXACT, MAYGROUP
  for (auto [code, terminal] : std::vector<std::pair<std::string, bool>>{
           {"4", false}, {"41", false}, {"411", true}, {"412", true}, {"5", true}}) {
    for (int field = A::OPDBUSD; field <= A::TXCRLBP; ++field) EXPECT_TRUE(Total(code, field).isZero()) << code;
    EXPECT_EQ(Flag(code, A::MAYXACT), terminal) << code;
    EXPECT_EQ(Flag(code, A::MAYGROUP), terminal) << code;
    EXPECT_TRUE(Flag(code, A::DCHUSDOK)) << code;
    EXPECT_TRUE(Flag(code, A::DCHLBPOK)) << code;
  }
}

// A second instance that held an account before the clearing does not
// write its old totals back.
TEST_P(ChartPostingTest, AnInstanceHoldingAnAccountDoesNotUndoTheClearing) {
  Put("1");
  At("1").PostJrnlXaction(pmPostToAccounts, false, Amt(-10), TAmount());
  auto other = TpCustomTable::CreateCompany<TTblChartAct>(session_->system(), *company_);
  other->SetOrderPrimary();
  ASSERT_TRUE(other->SeekExact({TpKey("1")}));
  ASSERT_EQ(other->FldRdAmount(A::TXDBUSD), Amt(10));
  chart_->ClearAllBalances();
  // Its operator gives up at once rather than waiting for the row.
  other->SetLockedRecordHandler([](std::string_view, std::string_view, std::string_view, bool& retry) { retry = false; });
  try {
    other->FldWrString(A::COMMENTS, "seen by another workstation");
    other->Post();
  } catch (const std::exception&) {
    other->Cancel();  // refused as changed elsewhere
  }
  EXPECT_TRUE(Total("1", A::TXDBUSD).isZero());
}

TEST_P(ChartPostingTest, ZeroingCountsEveryAccountAndClearsUnlessStoppedAtTheFirst) {
  struct Case {
    const char* what;
    int64_t stopAt;
    std::vector<int64_t> counts;
    bool cleared;
  } cases[] = {
      {"run to the end", -1, {1, 2, 3}, true},
      {"stopped at the second account", 2, {1, 2}, true},
      {"stopped at the first account", 1, {1}, false},
  };
  PutTree({{"1", ""}, {"2", ""}, {"3", ""}});
  for (const Case& c : cases) {
    At("2").PostJrnlXaction(pmPostToAccounts, false, Amt(-10), TAmount());
    Odometer odometer{c.stopAt};
    EXPECT_TRUE(chart_->ZeroingBalances(odometer())) << c.what;
    EXPECT_EQ(odometer.counts, c.counts) << c.what;
    EXPECT_EQ(Total("2", A::TXDBUSD).isZero(), c.cleared) << c.what;
    chart_->ClearAllBalances();
  }
  // Without an odometer the chart is cleared once, not once per account:
  // each clearing bumps the row version by the same step.
  auto version = [&] {
    TpQuery query(session_->system());
    query.Add("SELECT " + db::QuoteIdentifier(db::kRowVersionColumn) + " FROM " + chart_->SQLTableName() +
              " WHERE " + db::QuoteIdentifier("CODE") + " = '2'");
    query.Open();
    return query.AsInteger(0);
  };
  const int64_t before = version();
  chart_->ClearAllBalances();
  const int64_t once = version() - before;
  EXPECT_TRUE(chart_->ZeroingBalances({}));
  EXPECT_EQ(version() - before, 2 * once);
}

TEST_P(ChartPostingTest, ClearingTheLedgersKeepsOnlyOpeningsOfLiveTerminalAccounts) {
  PutTree({{"4", ""}, {"41", "4"}, {"411", "41"}, {"412", "41"}, {"5", ""}});
  Change("5", [](A& t) {
    t.FldWrBoolean(A::MAYXACT, false);
    t.FldWrBoolean(A::MAYGROUP, false);
  });
  Put("9");
  PutLedger("9", "EUR", {{C::OPDBUSD, 1}});  // its account is then deleted behind it
  TpQuery gone(session_->system(), "DeleteAccount");
  gone.Add("DELETE FROM " + chart_->SQLTableName() + " WHERE " + db::QuoteIdentifier("CODE") + " = ?");
  gone.SetParams({std::string("9")});
  gone.ExecSQL();
  chart_->Refresh();
  PutLedger("41", "EUR", {{C::OPDBUSD, 1}});                    // a father
  PutLedger("5", "EUR", {{C::OPDBUSD, 1}});                     // an inactive account
  PutLedger("411", "EUR", {{C::TXDBCUR, 3}, {C::TXDBUSD, 4}});  // transactions only
  PutLedger("411", "GBP", {{C::OPCRCUR, 6}, {C::TXCRCUR, 2}});  // an opening in the currency alone
  PutLedger("412", "EUR", {{C::OPDBLBP, 8}, {C::TXCRLBP, 9}, {C::TXDBCUR, 1}});
  EXPECT_TRUE(ledgers_->ClearCurrentBalances());
  EXPECT_EQ(LedgerKeys(), (Texts{"411 GBP", "412 EUR"}));
  EXPECT_EQ(LedgerTotal("411", "GBP", C::OPCRCUR), Amt(6));
  EXPECT_EQ(LedgerTotal("412", "EUR", C::OPDBLBP), Amt(8));
  for (int field = C::TXDBCUR; field <= C::TXCRLBP; ++field) {
    EXPECT_TRUE(LedgerTotal("411", "GBP", field).isZero()) << field;
    EXPECT_TRUE(LedgerTotal("412", "EUR", field).isZero()) << field;
  }
}

// ==== Rebuild passes ==============================================================================

TEST_P(ChartPostingTest, ConsolidationNetsOpeningsExceptOnGroupingAccounts) {
  PutTree({{"1", ""}, {"2", ""}, {"3", ""}});
  MakeTransacted("1");
  MakeGrouping("2");
  for (const char* code : {"1", "2"}) {
    PutLedger(code, "EUR", {{C::OPDBUSD, 60}, {C::OPCRUSD, 10}, {C::TXDBUSD, 2}, {C::OPCRLBP, 5}});
    PutLedger(code, "GBP", {{C::OPDBUSD, 40}, {C::OPCRUSD, 20}, {C::TXCRLBP, 3}, {C::OPCRLBP, 5}});
  }
  PutLedger("3", "EUR", {{C::OPDBUSD, 1}});
  Odometer odometer;
  EXPECT_TRUE(chart_->RebuildConsolidatedTerminalAccounts(odometer()));
  EXPECT_EQ(odometer.counts, (std::vector<int64_t>{1, 2, 3, 4, 5}));
  struct Expected {
    const char* code;
    int64_t opDbUsd, opCrUsd, opCrLbp;
  } expected[] = {{"1", 70, 0, 10}, {"2", 100, 30, 10}, {"3", 1, 0, 0}};
  for (const Expected& e : expected) {
    EXPECT_EQ(Total(e.code, A::OPDBUSD), Amt(e.opDbUsd)) << e.code;
    EXPECT_EQ(Total(e.code, A::OPCRUSD), Amt(e.opCrUsd)) << e.code;
    EXPECT_EQ(Total(e.code, A::OPCRLBP), Amt(e.opCrLbp)) << e.code;
  }
  EXPECT_EQ(Total("1", A::TXDBUSD), Amt(2));
  EXPECT_EQ(Total("2", A::TXCRLBP), Amt(3));
}

TEST_P(ChartPostingTest, FatherPassesClimbTheWholeTree) {
  PutTree({{"4", ""}, {"41", "4"}, {"411", "41"}, {"412", "41"}, {"42", "4"}, {"5", ""}});
  Change("411", [](A& t) { t.FldWrAmount(A::TXDBUSD, Amt(50)); });
  Change("412", [](A& t) { t.FldWrAmount(A::OPCRLBP, Amt(20)); });
  Change("42", [](A& t) { t.FldWrAmount(A::TXDBUSD, Amt(1)); });
  PutLedger("411", "EUR", {{C::TXDBCUR, 45}, {C::TXDBUSD, 50}});
  PutLedger("412", "EUR", {{C::TXDBCUR, 5}, {C::OPCRLBP, 20}});
  PutLedger("412", "USD", {{C::TXCRCUR, 7}});
  PutLedger("42", "USD", {{C::TXDBCUR, 1}});
  Odometer accounts, ledgers;
  EXPECT_TRUE(chart_->RebuildFatherAccountsFirstPass(accounts()));
  EXPECT_TRUE(ledgers_->RebuildFatherAccountsSecondPass(ledgers()));
  EXPECT_EQ(accounts.counts, (std::vector<int64_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(ledgers.counts.size(), 8u) << "every row, those made for the fathers included";

  EXPECT_EQ(Total("41", A::TXDBUSD), Amt(50));
  EXPECT_EQ(Total("41", A::OPCRLBP), Amt(20));
  EXPECT_EQ(Total("4", A::TXDBUSD), Amt(51));
  EXPECT_EQ(Total("4", A::OPCRLBP), Amt(20));
  EXPECT_TRUE(Total("5", A::TXDBUSD).isZero());
  EXPECT_EQ(LedgerTotal("41", "EUR", C::TXDBCUR), Amt(50));
  EXPECT_EQ(LedgerTotal("41", "EUR", C::OPCRLBP), Amt(20));
  EXPECT_EQ(LedgerTotal("4", "EUR", C::TXDBCUR), Amt(50));
  EXPECT_EQ(LedgerTotal("41", "USD", C::TXCRCUR), Amt(7));
  EXPECT_EQ(LedgerTotal("4", "USD", C::TXCRCUR), Amt(7));
  EXPECT_EQ(LedgerTotal("4", "USD", C::TXDBCUR), Amt(1));
}

TEST_P(ChartPostingTest, AStoppedPassSaysSoAndKeepsItsWork) {
  PutTree({{"4", ""}, {"41", "4"}, {"411", "41"}, {"412", "41"}});
  for (const char* code : {"411", "412"}) PutLedger(code, "EUR", {{C::TXDBCUR, 1}, {C::TXDBUSD, 2}});
  Odometer consolidation{2};
  EXPECT_FALSE(chart_->RebuildConsolidatedTerminalAccounts(consolidation()));
  EXPECT_EQ(Total("411", A::TXDBUSD), Amt(2)) << "the first ledger went in";
  EXPECT_TRUE(Total("412", A::TXDBUSD).isZero()) << "the second did not";

  Odometer first{3};  // 412, 411, then stops at 41
  EXPECT_FALSE(chart_->RebuildFatherAccountsFirstPass(first()));
  EXPECT_EQ(Total("41", A::TXDBUSD), Amt(2));
  EXPECT_TRUE(Total("4", A::TXDBUSD).isZero());

  Odometer second{2};
  EXPECT_FALSE(ledgers_->RebuildFatherAccountsSecondPass(second()));
  EXPECT_EQ(LedgerTotal("41", "EUR", C::TXDBCUR), Amt(1));
}

// A pass that fails half-way inside the rebuild's transaction: the
// transaction is abandoned and every table is as before.
TEST_P(ChartPostingTest, AFailureInAPassLeavesEveryTableAsItWas) {
  PutTree({{"4", ""}, {"41", "4"}, {"411", "41"}, {"412", "41"}, {"5", ""}});
  MakeTransacted("411");
  MakeTransacted("412");
  for (const char* code : {"411", "412", "5"}) {
    PutLedger(code, "EUR", {{C::OPDBCUR, 3}, {C::OPDBUSD, 4}, {C::TXCRCUR, 1}, {C::TXCRUSD, 2}});
    Change(code, [](A& t) {
      t.FldWrAmount(A::OPDBUSD, Amt(4));
      t.FldWrAmount(A::TXCRUSD, Amt(2));
    });
  }
  using Chain = std::function<void(const TRecordScanOdometerAbort&)>;
  struct Case {
    const char* what;
    Chain chain;
  } cases[] = {
      {"zeroing", [&](const TRecordScanOdometerAbort& fail) { chart_->ZeroingBalances(fail); }},
      {"consolidation after the clearing",
       [&](const TRecordScanOdometerAbort& fail) {
         chart_->ZeroingBalances({});
         ledgers_->ClearCurrentBalances();
         chart_->RebuildConsolidatedTerminalAccounts(fail);
       }},
      {"first father pass",
       [&](const TRecordScanOdometerAbort& fail) { chart_->RebuildFatherAccountsFirstPass(fail); }},
      {"second father pass",
       [&](const TRecordScanOdometerAbort& fail) { ledgers_->RebuildFatherAccountsSecondPass(fail); }},
  };
  const Texts before = Snapshot();
  for (const Case& c : cases) {
    Odometer odometer{-1, 2};
    try {
      db::Transaction rebuild(session_->system().Connection());
      c.chain(odometer());
      ADD_FAILURE() << c.what << ": did not fail";
    } catch (const TpExceptionRuntime& e) {
      EXPECT_EQ(std::string(e.what()), "the rebuild was interrupted") << c.what;
    }
    chart_->Refresh();
    ledgers_->Refresh();
    EXPECT_EQ(Snapshot(), before) << c.what;
  }
}

// ==== Invariant ===================================================================================

// Random lines on the terminal accounts of a tree, posted as the journal
// posts them (the account and currency row of the line's account and of
// every father), some moved into the opening, some taken back. At every
// check: each currency row is the sum of its lines, each account the sum of
// its currency rows (openings compared as balances, the terminal accounts
// netting theirs). The rebuild from the lines gives the same balances;
// carrying balances into the opening keeps them; taking every line back
// leaves zeros and no currency row.
TEST_P(ChartPostingTest, RandomPostingsStayInStepAndTheRebuildAgrees) {
  const std::vector<std::pair<std::string, std::string>> tree{
      {"1", ""}, {"10", "1"}, {"100", "10"}, {"101", "10"}, {"11", "1"}, {"2", ""}, {"20", "2"}};
  PutTree(tree);
  std::map<std::string, std::string> fatherOf(tree.begin(), tree.end());
  const std::vector<std::string> terminals{"100", "101", "11", "20"};
  const std::vector<std::string> currencies{"USD", "EUR", "LBP"};
  auto lineage = [&](const std::string& code) {
    std::vector<std::string> codes;
    for (std::string c = code; !c.empty(); c = fatherOf[c]) codes.push_back(c);
    return codes;
  };
  struct Line {
    std::string code, currency;
    TAmount cur, usd, lbp;
    bool opening;
  };
  std::mt19937 random(2020);
  auto amount = [&] { return TAmount::FromRaw((static_cast<int64_t>(random() % 200001) - 100000) * 100); };

  auto post = [&](const Line& l, TPostingMode mode) {
    for (const std::string& code : lineage(l.code)) {
      if (mode == pmPostToAccounts) {
        ledgers_->GetChartCur(code, l.currency, true);
        ledgers_->PostJrnlXaction(mode, l.cur, l.usd, l.lbp);
        At(code).PostJrnlXaction(mode, true, l.usd, l.lbp);
        if (!l.opening) continue;
        ASSERT_TRUE(ledgers_->GetChartCur(code, l.currency, false));
        ledgers_->PostOrUnpostJrnlXactionToOpening(mode, l.cur, l.usd, l.lbp);
        At(code).PostOrUnpostJrnlXactionToOpening(mode, l.usd, l.lbp);
      } else {
        if (l.opening) {
          ASSERT_TRUE(ledgers_->GetChartCur(code, l.currency, false));
          ledgers_->PostOrUnpostJrnlXactionToOpening(mode, l.cur, l.usd, l.lbp);
          At(code).PostOrUnpostJrnlXactionToOpening(mode, l.usd, l.lbp);
        }
        ASSERT_TRUE(ledgers_->GetChartCur(code, l.currency, false)) << code << " " << l.currency;
        ledgers_->PostJrnlXaction(mode, l.cur, l.usd, l.lbp);
        At(code).PostJrnlXaction(mode, true, l.usd, l.lbp);
      }
    }
  };
  // Per (account, currency): balances in the three amounts, opening and transactions apart.
  using Sums = std::map<std::tuple<std::string, std::string, int, bool>, TAmount>;
  auto expected = [&](const std::vector<Line>& lines) {
    Sums sums;
    for (const Line& l : lines)
      for (const std::string& code : lineage(l.code)) {
        sums[{code, l.currency, 0, l.opening}] += l.cur;
        sums[{code, l.currency, 1, l.opening}] += l.usd;
        sums[{code, l.currency, 2, l.opening}] += l.lbp;
      }
    return sums;
  };
  auto balance = [](TpCustomTable& t, int debit, int credit) { return t.FldRdAmount(credit) - t.FldRdAmount(debit); };
  auto check = [&](const std::vector<Line>& lines, const std::string& when) {
    Sums sums = expected(lines);
    for (const auto& [code, father] : tree) {
      TAmount opening[3], movement[3];  // usd, lbp over the currency rows
      for (const std::string& currency : currencies) {
        const bool moved = std::any_of(lines.begin(), lines.end(), [&](const Line& l) {
          const auto codes = lineage(l.code);
          return l.currency == currency && std::find(codes.begin(), codes.end(), code) != codes.end();
        });
        ASSERT_EQ(ledgers_->GetChartCur(code, currency, false), moved) << when << " " << code << " " << currency;
        if (!moved) continue;
        const int op[3][2] = {{C::OPDBCUR, C::OPCRCUR}, {C::OPDBUSD, C::OPCRUSD}, {C::OPDBLBP, C::OPCRLBP}};
        const int tx[3][2] = {{C::TXDBCUR, C::TXCRCUR}, {C::TXDBUSD, C::TXCRUSD}, {C::TXDBLBP, C::TXCRLBP}};
        for (int k = 0; k < 3; ++k) {
          EXPECT_EQ(balance(*ledgers_, op[k][0], op[k][1]), (sums[{code, currency, k, true}]))
              << when << " opening " << code << " " << currency << " " << k;
          EXPECT_EQ(balance(*ledgers_, tx[k][0], tx[k][1]), (sums[{code, currency, k, false}]))
              << when << " movement " << code << " " << currency << " " << k;
          if (k == 0) continue;
          opening[k] += balance(*ledgers_, op[k][0], op[k][1]);
          movement[k] += balance(*ledgers_, tx[k][0], tx[k][1]);
        }
      }
      A& account = At(code);
      EXPECT_EQ(balance(account, A::OPDBUSD, A::OPCRUSD), opening[1]) << when << " " << code;
      EXPECT_EQ(balance(account, A::OPDBLBP, A::OPCRLBP), opening[2]) << when << " " << code;
      EXPECT_EQ(balance(account, A::TXDBUSD, A::TXCRUSD), movement[1]) << when << " " << code;
      EXPECT_EQ(balance(account, A::TXDBLBP, A::TXCRLBP), movement[2]) << when << " " << code;
    }
  };

  std::vector<Line> posted;
  for (int round = 0; round < 40; ++round) {
    if (!posted.empty() && random() % 4 == 0) {  // a take-back of some line
      const size_t which = random() % posted.size();
      post(posted[which], pmUnPostFromAccounts);
      posted.erase(posted.begin() + static_cast<std::ptrdiff_t>(which));
    } else {
      posted.push_back(
          {terminals[random() % terminals.size()], currencies[random() % 3], amount(), amount(), amount(),
           random() % 3 == 0});
      post(posted.back(), pmPostToAccounts);
    }
    if (round % 10 == 9) check(posted, "round " + std::to_string(round));
  }

  // Taking every line back restores all zeros and deletes every currency row.
  {
    db::Transaction undo(session_->system().Connection());
    for (auto l = posted.rbegin(); l != posted.rend(); ++l) post(*l, pmUnPostFromAccounts);
    EXPECT_TRUE(LedgerKeys().empty());
    for (const auto& [code, father] : tree)
      for (int field = A::OPDBUSD; field <= A::TXCRLBP; ++field)
        EXPECT_TRUE(Total(code, field).isZero()) << code << " " << field;
  }  // abandoned: the lines stay posted
  chart_->Refresh();
  ledgers_->Refresh();
  check(posted, "after the abandoned take-back");

  // The rebuild: clear, post the movements again into the terminal
  // ledgers alone (the openings stay in them), then the three passes.
  {
    db::Transaction rebuild(session_->system().Connection());
    EXPECT_TRUE(chart_->ZeroingBalances({}));
    EXPECT_TRUE(ledgers_->ClearCurrentBalances());
    for (const Line& l : posted) {
      if (l.opening) continue;
      ledgers_->GetChartCur(l.code, l.currency, true);
      ledgers_->PostJrnlXaction(pmPostToAccounts, l.cur, l.usd, l.lbp);
    }
    EXPECT_TRUE(chart_->RebuildConsolidatedTerminalAccounts({}));
    EXPECT_TRUE(chart_->RebuildFatherAccountsFirstPass({}));
    EXPECT_TRUE(ledgers_->RebuildFatherAccountsSecondPass({}));
    rebuild.Commit();
  }
  check(posted, "rebuilt");

  // Carrying the balances into the opening keeps them.
  std::vector<Line> carried = posted;
  for (Line& l : carried) l.opening = true;
  chart_->BalancesToOpenDate();
  ledgers_->BalancesToOpenDate();
  check(carried, "carried into the opening");
}

KELM_INSTANTIATE_ENGINE_TESTS(ChartPostingTest);

}  // namespace
}  // namespace kelm::test
