// Posting to auxiliary accounts and the rebuild of their totals: what
// posting says about transactions and exchange flags, the clearing
// statements, the consolidation, grouping and father passes with their
// odometer and error log, a failure in the middle of the rebuild undone by
// the caller's transaction, and an invariant over random sequences posted
// with the journal's cascade and rebuilt from their lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/core/company_settings.h"
#include "auxiliary_fixture.h"
#include "data/engine/connection.h"
#include "data/engine/sql_dialect.h"
#include "data/engine/table_layout.h"
#include "foundation/errors.h"

namespace kelm::test {
namespace {

using A = TTblAuxilAct;
using C = TTblAuxilCur;
using Texts = std::vector<std::string>;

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

class AuxiliaryPostingTest : public AuxilAccountTest {
 protected:
  void SetUp() override {
    AuxilAccountTest::SetUp();
    if (IsSkipped()) return;
    ledgers_ = TpCustomTable::CreateCompany<TTblChartCur>(session_->system(), *company_);
  }
  void TearDown() override {
    ledgers_.reset();
    AuxilAccountTest::TearDown();
  }

  void PutTree(const std::vector<std::pair<std::string, std::string>>& tree, const std::string& grouping = {}) {
    for (const auto& [code, father] : tree)
      Put(code, father, "client " + code, [&](A& t) { t.FldWrString(A::CHARTACT, grouping); });
  }
  void PutRow(const std::string& code, const std::string& currency, std::vector<std::pair<int, int64_t>> amounts) {
    ASSERT_FALSE(rows_->GetAuxilCur(code, currency, true)) << code << " " << currency;
    for (auto [field, units] : amounts) rows_->FldWrAmount(field, Amt(units));
    rows_->Post();
  }
  void PutLedger(const std::string& code, const std::string& currency, std::vector<std::pair<int, int64_t>> amounts) {
    ASSERT_FALSE(ledgers_->GetChartCur(code, currency, true)) << code << " " << currency;
    for (auto [field, units] : amounts) ledgers_->FldWrAmount(field, Amt(units));
    ledgers_->Post();
  }
  template <class Fn>
  void Change(const std::string& code, Fn&& change) {
    change(At(code));
    if (aux_->State() != TableState::Browse) aux_->Post();
  }
  // Deletes the account behind the table's back (its rows stay).
  void DropAccount(TpCustomTable& table, const std::string& code) {
    Sql("DELETE FROM " + table.SQLTableName() + " WHERE " + db::QuoteIdentifier("CODE") + " = '" + code + "'");
    table.Refresh();
  }
  void SetRebuildNeeded(bool on) { TpCompanySettings(*company_).SetIsAccountingRebuildNeeded(on); }

  TAmount Total(const std::string& code, int field) { return At(code).FldRdAmount(field); }
  TAmount RowTotal(const std::string& code, const std::string& currency, int field) {
    EXPECT_TRUE(rows_->GetAuxilCur(code, currency, false)) << code << " " << currency;
    return rows_->FldRdAmount(field);
  }
  TAmount LedgerTotal(const std::string& code, const std::string& currency, int field) {
    EXPECT_TRUE(ledgers_->GetChartCur(code, currency, false)) << code << " " << currency;
    return ledgers_->FldRdAmount(field);
  }
  // "code currency" of every row of a currency table.
  Texts Keys(TpCustomTable& rows) {
    Texts out;
    rows.Refresh();
    rows.SetOrderPrimary();
    for (rows.First(); rows.HasRecord() && !rows.Eof(); rows.Next())
      out.push_back(rows.FldRdString(C::CODE) + " " + rows.FldRdString(C::CURRENCY));
    return out;
  }
  // Every total of the four tables as text, read afresh; openings as
  // balances when asked (the passes net where posting kept both sides).
  Texts Snapshot(bool openingsAsBalances = false) {
    Texts out;
    auto accounts = [&](TpCustomTable& t) {
      t.SetOrderPrimary();
      for (t.First(); t.HasRecord() && !t.Eof(); t.Next()) {
        std::string row = t.FldRdString(A::CODE) + ":";
        for (int f = A::OPDBUSD; f <= A::TXCRLBP; f += 2) {
          if (openingsAsBalances && f < A::TXDBUSD)
            row += std::to_string((t.FldRdAmount(f + 1) - t.FldRdAmount(f)).raw()) + "/";
          else
            row += std::to_string(t.FldRdAmount(f).raw()) + "/" + std::to_string(t.FldRdAmount(f + 1).raw()) + "/";
        }
        out.push_back(row);
      }
    };
    auto rows = [&](TpCustomTable& t) {
      t.SetOrderPrimary();
      for (t.First(); t.HasRecord() && !t.Eof(); t.Next()) {
        std::string row = t.FldRdString(C::CODE) + " " + t.FldRdString(C::CURRENCY) + ":";
        for (int f = C::OPDBCUR; f <= C::TXCRLBP; f += 2) {
          if (openingsAsBalances && f < C::TXDBCUR)
            row += std::to_string((t.FldRdAmount(f + 1) - t.FldRdAmount(f)).raw()) + "/";
          else
            row += std::to_string(t.FldRdAmount(f).raw()) + "/" + std::to_string(t.FldRdAmount(f + 1).raw()) + "/";
        }
        out.push_back(row);
      }
    };
    auto chart = TpCustomTable::CreateCompany<TTblChartAct>(session_->system(), *company_);
    auto ledgers = TpCustomTable::CreateCompany<TTblChartCur>(session_->system(), *company_);
    auto aux = TpCustomTable::CreateCompany<TTblAuxilAct>(session_->system(), *company_);
    auto auxRows = TpCustomTable::CreateCompany<TTblAuxilCur>(session_->system(), *company_);
    accounts(*chart);
    rows(*ledgers);
    accounts(*aux);
    rows(*auxRows);
    return out;
  }

  std::unique_ptr<TTblChartCur> ledgers_;
};

// ==== Posting ===================================================================================

TEST_P(AuxiliaryPostingTest, PostingMovesTheTotalsAndSaysWhetherTheAccountHasTransactions) {
  Put("C");
  struct Step {
    const char* what;
    std::function<void(A&)> run;
    int64_t txDebit, opDebit, balance;
    bool hasTransactions;
  } steps[] = {
      {"a debit of 100", [](A& a) { a.PostJrnlXaction(pmPostToAccounts, false, Amt(-100), Amt(-150)); }, 100, 0, -100,
       true},
      {"taken back", [](A& a) { a.PostJrnlXaction(pmUnPostFromAccounts, false, Amt(-100), Amt(-150)); }, 0, 0, 0,
       false},
      {"posted again", [](A& a) { a.PostJrnlXaction(pmPostToAccounts, false, Amt(-100), Amt(-150)); }, 100, 0, -100,
       true},
      {"moved into the opening", [](A& a) { a.PostorUnpostJrnlXactionToOpening(pmPostToAccounts, Amt(-100), Amt(-150)); },
       0, 100, -100, false},
      {"moved back out", [](A& a) { a.PostorUnpostJrnlXactionToOpening(pmUnPostFromAccounts, Amt(-100), Amt(-150)); },
       100, 0, -100, true},
  };
  for (const Step& s : steps) {
    s.run(At("C"));
    EXPECT_EQ(Total("C", A::TXDBUSD), Amt(s.txDebit)) << s.what;
    EXPECT_EQ(Total("C", A::OPDBUSD), Amt(s.opDebit)) << s.what;
    EXPECT_EQ(At("C").GetUSDbal(), Amt(s.balance)) << s.what;
    EXPECT_EQ(At("C").FldRdBoolean(A::HASXACTION), s.hasTransactions) << s.what;
  }
}

TEST_P(AuxiliaryPostingTest, AnAccountAwaitingARebuildLosesItsExchangeFlagsWhenTheCallerAsks) {
  struct Case {
    const char* what;
    bool rebuildNeeded, reset;
    bool flagsAfter;
  } cases[] = {
      {"rebuild needed, reset asked", true, true, false},
      {"rebuild needed, no reset asked", true, false, true},
      {"no rebuild needed", false, true, true},
  };
  Put("C");
  for (const Case& c : cases) {
    SetRebuildNeeded(c.rebuildNeeded);
    Change("C", [](A& t) {
      t.FldWrBoolean(A::DCHUSDOK, true);
      t.FldWrBoolean(A::DCHLBPOK, true);
    });
    At("C").PostJrnlXaction(pmPostToAccounts, c.reset, Amt(-1), Amt(-1500));
    EXPECT_EQ(At("C").GetIsDChUSDOk(), c.flagsAfter) << c.what;
    EXPECT_EQ(At("C").GetIsDChLbpOk(), c.flagsAfter) << c.what;
    At("C").PostJrnlXaction(pmUnPostFromAccounts, false, Amt(-1), Amt(-1500));
  }
}

TEST_P(AuxiliaryPostingTest, CurrencyRowsPostAndMoveTheirThreeAmounts) {
  Put("C");
  ASSERT_FALSE(rows_->GetAuxilCur("C", "EUR", true));
  rows_->PostJrnlXaction(pmPostToAccounts, Amt(-90), Amt(-100), Amt(-150));
  EXPECT_EQ(RowTotal("C", "EUR", C::TXDBCUR), Amt(90));
  rows_->PostorUnpostJrnlXactionToOpening(pmPostToAccounts, Amt(-90), Amt(-100), Amt(-150));
  EXPECT_EQ(RowTotal("C", "EUR", C::OPDBCUR), Amt(90));
  EXPECT_EQ(RowTotal("C", "EUR", C::OPDBLBP), Amt(150));
  EXPECT_TRUE(RowTotal("C", "EUR", C::TXDBUSD).isZero());
  rows_->PostorUnpostJrnlXactionToOpening(pmUnPostFromAccounts, Amt(-90), Amt(-100), Amt(-150));
  rows_->PostJrnlXaction(pmUnPostFromAccounts, Amt(-90), Amt(-100), Amt(-150));
  EXPECT_EQ(Keys(*rows_), Texts{}) << "the emptied row is gone";
}

// ==== Clearing ====================================================================================

TEST_P(AuxiliaryPostingTest, ClearingEveryBalanceSetsTheExchangeFlagsAgainAndEmptiesTheUnpaidAmounts) {
  PutTree({{"C", ""}, {"C.1", "C"}, {"D", ""}});
  for (const char* code : {"C", "C.1", "D"})
    Change(code, [](A& t) {
      t.FldWrAmount(A::OPDBUSD, Amt(5));
      t.FldWrAmount(A::TXCRLBP, Amt(7));
      t.FldWrBoolean(A::DCHUSDOK, false);
      t.FldWrBoolean(A::DCHLBPOK, false);
    });
  PutRow("C.1", "EUR", {{C::OPDBCUR, 3}, {C::TXCRUSD, 4}, {C::UNPAIDINVAMNTINCUR, 8}, {C::UNPAIDPCHAMNTINCUR, 9}});
  aux_->ClearAllBalances();
  rows_->ClearAllBalances();
  for (const char* code : {"C", "C.1", "D"}) {
    for (int field = A::OPDBUSD; field <= A::TXCRLBP; ++field) EXPECT_TRUE(Total(code, field).isZero()) << code;
    EXPECT_TRUE(At(code).GetIsDChUSDOk()) << code;
    EXPECT_TRUE(At(code).GetIsDChLbpOk()) << code;
  }
  for (int field = C::OPDBCUR; field <= C::UNPAIDPCHAMNTINCUR; ++field)
    EXPECT_TRUE(RowTotal("C.1", "EUR", field).isZero()) << field;
}

TEST_P(AuxiliaryPostingTest, ZeroingCountsEveryAccountAndClearsUnlessStoppedAtTheFirst) {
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
  PutTree({{"A", ""}, {"B", ""}, {"D", ""}});
  for (const Case& c : cases) {
    At("B").PostJrnlXaction(pmPostToAccounts, false, Amt(-10), TAmount());
    Odometer odometer{c.stopAt};
    EXPECT_TRUE(aux_->ZeroingBalances(odometer())) << c.what;
    EXPECT_EQ(odometer.counts, c.counts) << c.what;
    EXPECT_EQ(Total("B", A::TXDBUSD).isZero(), c.cleared) << c.what;
    aux_->ClearAllBalances();
  }
  // Without an odometer the table is cleared once, not once per account:
  // each clearing bumps the row version by the same step.
  auto version = [&] {
    TpQuery query(session_->system());
    query.Add("SELECT " + db::QuoteIdentifier(db::kRowVersionColumn) + " FROM " + aux_->SQLTableName() + " WHERE " +
              db::QuoteIdentifier("CODE") + " = 'B'");
    query.Open();
    return query.AsInteger(0);
  };
  const int64_t before = version();
  aux_->ClearAllBalances();
  const int64_t once = version() - before;
  EXPECT_TRUE(aux_->ZeroingBalances({}));
  EXPECT_EQ(version() - before, 2 * once);
  Sql("DELETE FROM " + aux_->SQLTableName());
  aux_->Refresh();
  Odometer empty;
  EXPECT_TRUE(aux_->ZeroingBalances(empty()));
  EXPECT_TRUE(empty.counts.empty());
}

TEST_P(AuxiliaryPostingTest, ClearingTheCurrentBalancesKeepsOnlyOpeningsOfTerminalAccounts) {
  PutTree({{"C", ""}, {"C.1", "C"}, {"C.2", "C"}, {"G", ""}});
  PutRow("G", "EUR", {{C::OPDBUSD, 1}});  // its account is then deleted behind it
  DropAccount(*aux_, "G");
  PutRow("C", "EUR", {{C::OPDBUSD, 1}});                                         // a father
  PutRow("C.1", "EUR", {{C::TXDBCUR, 3}, {C::TXDBUSD, 4}});                      // transactions only
  PutRow("C.1", "GBP", {{C::OPCRCUR, 6}, {C::TXCRCUR, 2}});                      // an opening in the currency alone
  PutRow("C.2", "EUR", {{C::OPDBLBP, 8}, {C::TXCRLBP, 9}, {C::TXDBCUR, 1}});    // a local opening
  PutRow("C.2", "USD", {{C::OPCRUSD, 5}, {C::UNPAIDINVAMNTINCUR, 2}});          // a base opening
  EXPECT_TRUE(rows_->ClearCurrentBalances());
  EXPECT_EQ(Keys(*rows_), (Texts{"C.1 GBP", "C.2 EUR", "C.2 USD"}));
  EXPECT_EQ(RowTotal("C.1", "GBP", C::OPCRCUR), Amt(6));
  EXPECT_EQ(RowTotal("C.2", "EUR", C::OPDBLBP), Amt(8));
  EXPECT_EQ(RowTotal("C.2", "USD", C::OPCRUSD), Amt(5));
  EXPECT_EQ(RowTotal("C.2", "USD", C::UNPAIDINVAMNTINCUR), Amt(2)) << "the unpaid amounts are not the journal's";
  for (const Texts& key : {Texts{"C.1", "GBP"}, Texts{"C.2", "EUR"}, Texts{"C.2", "USD"}})
    for (int field = C::TXDBCUR; field <= C::TXCRLBP; ++field)
      EXPECT_TRUE(RowTotal(key[0], key[1], field).isZero()) << key[0] << " " << key[1] << " " << field;
}

// ==== Rebuild passes ==============================================================================

TEST_P(AuxiliaryPostingTest, ConsolidationNetsEachOpeningAndSumsTheTransactions) {
  struct Case {
    const char* code;
    int64_t accountOpDebit;
    std::vector<std::pair<int, int64_t>> row;
    int64_t opDebit, opCredit;
  } cases[] = {
      {"A", 40, {{C::OPCRUSD, 100}}, 0, 60},
      {"B", 40, {{C::OPCRUSD, 40}}, 0, 0},
      {"D", 0, {{C::OPDBUSD, 100}, {C::OPCRUSD, 30}}, 70, 0},
      {"E", 90, {{C::OPCRUSD, 30}}, 60, 0},
  };
  for (const Case& c : cases) {
    Put(c.code);
    Change(c.code, [&](A& t) { t.FldWrAmount(A::OPDBUSD, Amt(c.accountOpDebit)); });
    PutRow(c.code, "EUR", c.row);
  }
  // Two currencies of one account: a local opening debit of 100 and a credit
  // of 30 net to 70; the transactions are summed side by side.
  Put("F");
  PutRow("F", "EUR", {{C::OPDBLBP, 100}, {C::TXDBUSD, 2}, {C::TXCRUSD, 1}});
  PutRow("F", "GBP", {{C::OPCRLBP, 30}, {C::TXDBUSD, 5}, {C::TXCRLBP, 3}});
  PutRow("X", "EUR", {{C::OPDBUSD, 1}});  // an account missing
  DropAccount(*aux_, "X");
  services_.runtimeErrors.clear();
  Odometer odometer;
  EXPECT_TRUE(aux_->RebuildConsolidatedTerminalAccounts(odometer()));
  EXPECT_EQ(odometer.counts, (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7}));
  for (const Case& c : cases) {
    EXPECT_EQ(Total(c.code, A::OPDBUSD), Amt(c.opDebit)) << c.code;
    EXPECT_EQ(Total(c.code, A::OPCRUSD), Amt(c.opCredit)) << c.code;
  }
  EXPECT_EQ(Total("F", A::OPDBLBP), Amt(70));
  EXPECT_TRUE(Total("F", A::OPCRLBP).isZero());
  EXPECT_EQ(Total("F", A::TXDBUSD), Amt(7));
  EXPECT_EQ(Total("F", A::TXCRUSD), Amt(1));
  EXPECT_EQ(Total("F", A::TXCRLBP), Amt(3));
  EXPECT_EQ(services_.runtimeErrors, Texts{"auxiliary account [X] of its currency row [EUR] not found"});
}

TEST_P(AuxiliaryPostingTest, FatherPassesGiveTheRootTheSumOfAThreeLevelTree) {
  PutTree({{"C", ""}, {"C.1", "C"}, {"C.1.A", "C.1"}, {"C.1.B", "C.1"}, {"C.2", "C"}, {"D", ""}});
  Change("C.1.A", [](A& t) { t.FldWrAmount(A::TXDBUSD, Amt(50)); });
  Change("C.1.B", [](A& t) { t.FldWrAmount(A::OPCRLBP, Amt(20)); });
  Change("C.2", [](A& t) { t.FldWrAmount(A::TXDBUSD, Amt(1)); });
  PutRow("C.1.A", "EUR", {{C::TXDBCUR, 45}, {C::TXDBUSD, 50}});
  PutRow("C.1.B", "EUR", {{C::TXDBCUR, 5}, {C::OPCRLBP, 20}});
  PutRow("C.1.B", "USD", {{C::TXCRCUR, 7}});
  PutRow("C.2", "USD", {{C::TXDBCUR, 1}});
  Odometer accounts, rows;
  EXPECT_TRUE(aux_->RebuildFatherAccountsFirstPass(accounts()));
  EXPECT_TRUE(rows_->RebuildFatherAccountsSecondPass(rows()));
  EXPECT_EQ(accounts.counts, (std::vector<int64_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(rows.counts.size(), 8u) << "every row, those made for the fathers included";

  EXPECT_EQ(Total("C.1", A::TXDBUSD), Amt(50));
  EXPECT_EQ(Total("C.1", A::OPCRLBP), Amt(20));
  EXPECT_EQ(Total("C", A::TXDBUSD), Amt(51));
  EXPECT_EQ(Total("C", A::OPCRLBP), Amt(20));
  EXPECT_TRUE(Total("D", A::TXDBUSD).isZero());
  EXPECT_EQ(RowTotal("C.1", "EUR", C::TXDBCUR), Amt(50));
  EXPECT_EQ(RowTotal("C.1", "EUR", C::OPCRLBP), Amt(20));
  EXPECT_EQ(RowTotal("C", "EUR", C::TXDBCUR), Amt(50));
  EXPECT_EQ(RowTotal("C.1", "USD", C::TXCRCUR), Amt(7));
  EXPECT_EQ(RowTotal("C", "USD", C::TXCRCUR), Amt(7));
  EXPECT_EQ(RowTotal("C", "USD", C::TXDBCUR), Amt(1));
  EXPECT_EQ(Keys(*rows_), (Texts{"C EUR", "C USD", "C.1 EUR", "C.1 USD", "C.1.A EUR", "C.1.B EUR", "C.1.B USD",
                                 "C.2 USD"}));
}

TEST_P(AuxiliaryPostingTest, AFatherMissingInAPassIsLoggedAndGetsNothing) {
  PutTree({{"C", ""}, {"C.1", "C"}});
  Change("C.1", [](A& t) { t.FldWrAmount(A::TXDBUSD, Amt(5)); });
  PutRow("C.1", "EUR", {{C::TXDBCUR, 5}});
  DropAccount(*aux_, "C");
  services_.runtimeErrors.clear();
  EXPECT_TRUE(aux_->RebuildFatherAccountsFirstPass({}));
  EXPECT_TRUE(rows_->RebuildFatherAccountsSecondPass({}));
  EXPECT_EQ(services_.runtimeErrors,
            (Texts{"father [C] of AuxilAct [C.1] not found", "father [C] of AuxilAct [C.1] not found"}));
  EXPECT_EQ(Keys(*rows_), Texts{"C.1 EUR"});
  EXPECT_EQ(Total("C.1", A::TXDBUSD), Amt(5));
}

TEST_P(AuxiliaryPostingTest, TheGroupingPassReplacesEachGroupingRowByItsAuxiliariesSums) {
  PutChart("4");
  PutChart("411", "4");
  PutChart("412", "4");
  PutTree({{"C", ""}, {"C.1", "C"}, {"C.2", "C"}}, "411");
  Put("N");                                                               // no grouping account
  Put("U", {}, "unknown", [](A& t) { t.FldWrString(A::CHARTACT, "999"); });  // a grouping account missing
  Put("S", {}, "second", [](A& t) { t.FldWrString(A::CHARTACT, "412"); });
  PutRow("C", "EUR", {{C::OPDBUSD, 1000}});  // a father's row counts through its children only
  PutRow("C.1", "EUR", {{C::OPDBCUR, 9}, {C::OPDBUSD, 10}, {C::TXCRUSD, 3}});
  PutRow("C.2", "EUR", {{C::OPCRCUR, 4}, {C::OPCRUSD, 5}, {C::TXDBLBP, 7}});
  PutRow("C.2", "USD", {{C::TXCRCUR, 2}, {C::TXCRUSD, 2}});
  PutRow("N", "EUR", {{C::OPDBUSD, 100}});
  PutRow("U", "EUR", {{C::OPDBUSD, 100}});
  // What the grouping ledgers kept: an opening the clearing left (would be
  // counted twice if added to), and a currency no auxiliary moves any more.
  PutLedger("411", "EUR", {{C::OPDBCUR, 9}, {C::OPDBUSD, 10}, {C::OPCRUSD, 5}});
  PutLedger("411", "GBP", {{C::OPDBUSD, 6}});
  PutLedger("412", "EUR", {{C::OPDBUSD, 6}});  // S has no row at all
  PutLedger("4", "EUR", {{C::OPDBUSD, 16}});   // not a grouping account: left alone
  services_.runtimeErrors.clear();
  for (int run = 1; run <= 2; ++run) {
    Odometer odometer;
    EXPECT_TRUE(aux_->RebuildGroupingAccountsOpeningBalances(odometer())) << run;
    EXPECT_EQ(odometer.counts, (std::vector<int64_t>{1, 2, 3, 4, 5, 6})) << run;
    EXPECT_EQ(Keys(*ledgers_), (Texts{"4 EUR", "411 EUR", "411 USD"})) << run;
    EXPECT_EQ(LedgerTotal("411", "EUR", C::OPDBCUR), Amt(9)) << run;
    EXPECT_EQ(LedgerTotal("411", "EUR", C::OPCRCUR), Amt(4)) << run;
    EXPECT_EQ(LedgerTotal("411", "EUR", C::OPDBUSD), Amt(10)) << run << ": both sides kept";
    EXPECT_EQ(LedgerTotal("411", "EUR", C::OPCRUSD), Amt(5)) << run;
    EXPECT_EQ(LedgerTotal("411", "EUR", C::TXCRUSD), Amt(3)) << run;
    EXPECT_EQ(LedgerTotal("411", "EUR", C::TXDBLBP), Amt(7)) << run;
    EXPECT_EQ(LedgerTotal("411", "USD", C::TXCRCUR), Amt(2)) << run;
    EXPECT_EQ(LedgerTotal("4", "EUR", C::OPDBUSD), Amt(16)) << run;
  }
  EXPECT_EQ(services_.runtimeErrors, (Texts{"grouping account [999] of auxiliary account [U] not found",
                                            "grouping account [999] of auxiliary account [U] not found"}));
}

TEST_P(AuxiliaryPostingTest, AStoppedPassSaysSoAndKeepsItsWorkExceptTheGroupingPass) {
  PutChart("411");
  PutTree({{"C", ""}, {"C.1", "C"}, {"C.2", "C"}}, "411");
  for (const char* code : {"C.1", "C.2"}) PutRow(code, "EUR", {{C::TXDBCUR, 1}, {C::TXDBUSD, 2}});
  Odometer grouping{3};
  EXPECT_FALSE(aux_->RebuildGroupingAccountsOpeningBalances(grouping()));
  EXPECT_EQ(Keys(*ledgers_), Texts{}) << "a half-made grouping row is not written";

  Odometer consolidation{2};
  EXPECT_FALSE(aux_->RebuildConsolidatedTerminalAccounts(consolidation()));
  EXPECT_EQ(Total("C.1", A::TXDBUSD), Amt(2)) << "the first row went in";
  EXPECT_TRUE(Total("C.2", A::TXDBUSD).isZero()) << "the second did not";

  Odometer first{2};  // C.2, then stops at C.1
  EXPECT_FALSE(aux_->RebuildFatherAccountsFirstPass(first()));
  EXPECT_TRUE(Total("C", A::TXDBUSD).isZero()) << "C.2 holds nothing yet";

  Odometer second{2};  // C.2 EUR, then stops at C.1 EUR
  EXPECT_FALSE(rows_->RebuildFatherAccountsSecondPass(second()));
  EXPECT_EQ(RowTotal("C", "EUR", C::TXDBCUR), Amt(1));
}

// A pass that fails half-way inside the rebuild's transaction: the
// transaction is abandoned and every table is as before.
TEST_P(AuxiliaryPostingTest, AFailureInAPassLeavesEveryTableAsItWas) {
  PutChart("411");
  PutTree({{"C", ""}, {"C.1", "C"}, {"C.2", "C"}, {"D", ""}}, "411");
  for (const char* code : {"C.1", "C.2", "D"}) {
    PutRow(code, "EUR", {{C::OPDBCUR, 3}, {C::OPDBUSD, 4}, {C::TXCRCUR, 1}, {C::TXCRUSD, 2}});
    Change(code, [](A& t) {
      t.FldWrAmount(A::OPDBUSD, Amt(4));
      t.FldWrAmount(A::TXCRUSD, Amt(2));
    });
  }
  PutLedger("411", "EUR", {{C::OPDBUSD, 1}});
  using Chain = std::function<void(const TRecordScanOdometerAbort&)>;
  struct Case {
    const char* what;
    Chain chain;
  } cases[] = {
      {"zeroing", [&](const TRecordScanOdometerAbort& fail) { aux_->ZeroingBalances(fail); }},
      {"grouping after the clearing",
       [&](const TRecordScanOdometerAbort& fail) {
         aux_->ZeroingBalances({});
         rows_->ClearCurrentBalances();
         aux_->RebuildGroupingAccountsOpeningBalances(fail);
       }},
      {"consolidation after the grouping pass",
       [&](const TRecordScanOdometerAbort& fail) {
         aux_->ZeroingBalances({});
         aux_->RebuildGroupingAccountsOpeningBalances({});
         aux_->RebuildConsolidatedTerminalAccounts(fail);
       }},
      {"first father pass", [&](const TRecordScanOdometerAbort& fail) { aux_->RebuildFatherAccountsFirstPass(fail); }},
      {"second father pass",
       [&](const TRecordScanOdometerAbort& fail) { rows_->RebuildFatherAccountsSecondPass(fail); }},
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
    aux_->Refresh();
    rows_->Refresh();
    ledgers_->Refresh();
    EXPECT_EQ(Snapshot(), before) << c.what;
  }
}

// ==== Invariant ===================================================================================

// Random lines posted as the journal posts them: a line on an auxiliary
// reaches the currency row and account of the auxiliary and of every father
// above it, then the grouping chart account's ledger and account and their
// fathers; a line on a chart account only the chart side. Some lines go
// into the opening at once; others are taken back; auxiliaries are created
// and deleted, and change grouping account (their lines taken back and
// posted again on the new one, as the journal rewrites them). At every
// check (openings compared as balances): each currency row is the sum of
// its lines, each account the sum of its rows, each grouping ledger the sum
// of its auxiliaries' rows, each father the sum of its children, and no
// emptied row is left. Rebuilding from the lines gives the state posting
// kept, and rebuilding twice the same as once.
TEST_P(AuxiliaryPostingTest, RandomSequencesStayInStepAndTheRebuildAgrees) {
  std::map<std::string, std::string> chartFather{{"4", ""}, {"41", "4"}, {"411", "41"}, {"412", "41"}, {"6", ""},
                                                 {"60", "6"}};
  for (const auto& [code, father] : chartFather) PutChart(code, father);
  std::map<std::string, std::string> auxFather{{"C", ""}, {"C.1", "C"}, {"C.1.A", "C.1"}, {"C.1.B", "C.1"},
                                               {"C.2", "C"}, {"D", ""}};
  std::map<std::string, std::string> groupingOf{{"C", "411"},   {"C.1", "411"}, {"C.1.A", "411"},
                                                {"C.1.B", "411"}, {"C.2", "412"}, {"D", "412"}};
  for (const auto& [code, father] : auxFather)
    Put(code, father, "client " + code, [&, code = code](A& t) { t.FldWrString(A::CHARTACT, groupingOf[code]); });
  std::vector<std::string> terminals{"C.1.A", "C.1.B", "C.2", "D"};
  const std::vector<std::string> currencies{"USD", "EUR", "LBP"};
  auto chartAt = [&](const std::string& code) -> TTblChartAct& {
    chart_->SetOrderPrimary();
    EXPECT_TRUE(chart_->SeekExact({TpKey(code)})) << code;
    return *chart_;
  };
  auto lineage = [](std::map<std::string, std::string>& fathers, const std::string& code) {
    std::vector<std::string> codes;
    for (std::string c = code; !c.empty() && codes.size() < 10; c = fathers[c]) codes.push_back(c);
    return codes;
  };
  struct Line {
    std::string aux, chart, currency;
    TAmount cur, usd, lbp;
    bool opening;
  };
  std::mt19937 random(2021);
  auto amount = [&] {
    const int64_t units = static_cast<int64_t>(random() % 200001) - 100000;
    return TAmount::FromRaw((units ? units : 1) * 100);
  };

  // The cascade of one line, in the mode; a line in the opening moves
  // there once posted, and out of it before it is taken back.
  auto post = [&](const Line& l, TPostingMode mode) {
    auto rowAndAccount = [&](auto& rows, auto findRow, auto& account) {
      const bool found = findRow(mode == pmPostToAccounts);
      ASSERT_TRUE(found || mode == pmPostToAccounts);
      if (mode == pmUnPostFromAccounts && l.opening) {
        rows.MoveAmountsToOpening(mode, l.cur, l.usd, l.lbp);
        account.PostOrMove(true);
        ASSERT_TRUE(findRow(false));
      }
      rows.PostAmounts(mode, l.cur, l.usd, l.lbp);
      account.PostOrMove(false);
      if (mode == pmPostToAccounts && l.opening) {
        ASSERT_TRUE(findRow(false));
        rows.MoveAmountsToOpening(mode, l.cur, l.usd, l.lbp);
        account.PostOrMove(true);
      }
    };
    struct AuxAccount {
      std::function<A&()> at;
      TPostingMode mode;
      const Line& l;
      void PostOrMove(bool toOpening) {
        if (toOpening)
          at().PostorUnpostJrnlXactionToOpening(mode, l.usd, l.lbp);
        else
          at().PostJrnlXaction(mode, false, l.usd, l.lbp);
      }
    };
    struct ChartAccount {
      std::function<TTblChartAct&()> at;
      TPostingMode mode;
      const Line& l;
      void PostOrMove(bool toOpening) {
        if (toOpening)
          at().PostOrUnpostJrnlXactionToOpening(mode, l.usd, l.lbp);
        else
          at().PostJrnlXaction(mode, false, l.usd, l.lbp);
      }
    };
    if (!l.aux.empty())
      for (const std::string& code : lineage(auxFather, l.aux)) {
        AuxAccount account{[&, code] () -> A& { return At(code); }, mode, l};
        rowAndAccount(*rows_, [&](bool create) { return rows_->GetAuxilCur(code, l.currency, create) || create; },
                      account);
      }
    for (const std::string& code : lineage(chartFather, l.chart)) {
      ChartAccount account{[&, code]() -> TTblChartAct& { return chartAt(code); }, mode, l};
      rowAndAccount(*ledgers_, [&](bool create) { return ledgers_->GetChartCur(code, l.currency, create) || create; },
                    account);
    }
  };

  // Per (code, currency, amount, opening): the sums of the lines reaching it.
  using Key = std::tuple<std::string, std::string, int, bool>;
  auto expected = [&](const std::vector<Line>& lines, bool auxSide) {
    std::map<Key, TAmount> sums;
    for (const Line& l : lines) {
      if (auxSide && l.aux.empty()) continue;
      for (const std::string& code : auxSide ? lineage(auxFather, l.aux) : lineage(chartFather, l.chart)) {
        sums[{code, l.currency, 0, l.opening}] += l.cur;
        sums[{code, l.currency, 1, l.opening}] += l.usd;
        sums[{code, l.currency, 2, l.opening}] += l.lbp;
      }
    }
    return sums;
  };
  auto balance = [](TpCustomTable& t, int debit, int credit) { return t.FldRdAmount(credit) - t.FldRdAmount(debit); };
  auto check = [&](const std::vector<Line>& lines, const std::string& when) {
    for (bool auxSide : {true, false}) {
      std::map<Key, TAmount> sums = expected(lines, auxSide);
      TTblCustomCur& rows = auxSide ? static_cast<TTblCustomCur&>(*rows_) : *ledgers_;
      for (const auto& [code, father] : auxSide ? auxFather : chartFather) {
        TAmount opening[3], movement[3];
        for (const std::string& currency : currencies) {
          const bool reached = sums.count({code, currency, 0, false}) || sums.count({code, currency, 0, true});
          const bool found = auxSide ? rows_->GetAuxilCur(code, currency, false)
                                     : ledgers_->GetChartCur(code, currency, false);
          ASSERT_EQ(found, reached) << when << " " << code << " " << currency;
          if (!found) continue;
          const int op[3][2] = {{C::OPDBCUR, C::OPCRCUR}, {C::OPDBUSD, C::OPCRUSD}, {C::OPDBLBP, C::OPCRLBP}};
          const int tx[3][2] = {{C::TXDBCUR, C::TXCRCUR}, {C::TXDBUSD, C::TXCRUSD}, {C::TXDBLBP, C::TXCRLBP}};
          for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(balance(rows, op[k][0], op[k][1]), (sums[{code, currency, k, true}]))
                << when << " opening " << code << " " << currency << " " << k;
            EXPECT_EQ(balance(rows, tx[k][0], tx[k][1]), (sums[{code, currency, k, false}]))
                << when << " movement " << code << " " << currency << " " << k;
            opening[k] += balance(rows, op[k][0], op[k][1]);
            movement[k] += balance(rows, tx[k][0], tx[k][1]);
          }
        }
        TTblCustomAct& account = auxSide ? static_cast<TTblCustomAct&>(At(code)) : chartAt(code);
        EXPECT_EQ(balance(account, A::OPDBUSD, A::OPCRUSD), opening[1]) << when << " " << code;
        EXPECT_EQ(balance(account, A::OPDBLBP, A::OPCRLBP), opening[2]) << when << " " << code;
        EXPECT_EQ(balance(account, A::TXDBUSD, A::TXCRUSD), movement[1]) << when << " " << code;
        EXPECT_EQ(balance(account, A::TXDBLBP, A::TXCRLBP), movement[2]) << when << " " << code;
      }
    }
  };
  // Clear, post the movements again into the terminal rows alone (the
  // openings stay in them), then the passes in the rebuild's order.
  auto rebuild = [&](const std::vector<Line>& lines) {
    db::Transaction work(session_->system().Connection());
    EXPECT_TRUE(chart_->ZeroingBalances({}));
    EXPECT_TRUE(ledgers_->ClearCurrentBalances());
    EXPECT_TRUE(aux_->ZeroingBalances({}));
    EXPECT_TRUE(rows_->ClearCurrentBalances());
    for (const Line& l : lines) {
      if (l.opening) continue;
      TTblCustomCur& rows = l.aux.empty() ? static_cast<TTblCustomCur&>(*ledgers_) : *rows_;
      if (l.aux.empty())
        ledgers_->GetChartCur(l.chart, l.currency, true);
      else
        rows_->GetAuxilCur(l.aux, l.currency, true);
      rows.PostAmounts(pmPostToAccounts, l.cur, l.usd, l.lbp);
    }
    EXPECT_TRUE(aux_->RebuildGroupingAccountsOpeningBalances({}));
    EXPECT_TRUE(chart_->RebuildConsolidatedTerminalAccounts({}));
    EXPECT_TRUE(aux_->RebuildConsolidatedTerminalAccounts({}));
    EXPECT_TRUE(chart_->RebuildFatherAccountsFirstPass({}));
    EXPECT_TRUE(ledgers_->RebuildFatherAccountsSecondPass({}));
    EXPECT_TRUE(aux_->RebuildFatherAccountsFirstPass({}));
    EXPECT_TRUE(rows_->RebuildFatherAccountsSecondPass({}));
    work.Commit();
  };

  std::vector<Line> posted;
  int created = 0;
  for (int round = 0; round < 90; ++round) {
    const unsigned choice = random() % 20;
    std::vector<size_t> movements;  // lines that may be taken back: not in the opening
    for (size_t i = 0; i < posted.size(); ++i)
      if (!posted[i].opening) movements.push_back(i);
    if (choice < 4 && !movements.empty()) {
      const size_t which = movements[random() % movements.size()];
      post(posted[which], pmUnPostFromAccounts);
      posted.erase(posted.begin() + static_cast<std::ptrdiff_t>(which));
    } else if (choice == 4) {  // a new auxiliary, at the root or under C.1
      const std::string father = random() % 2 ? "C.1" : "";
      const std::string code = (father.empty() ? "N" : "C.1.N") + std::to_string(++created);
      const std::string grouping = random() % 2 ? "411" : "412";
      Put(code, father, "client " + code, [&](A& t) { t.FldWrString(A::CHARTACT, grouping); });
      auxFather[code] = father;
      groupingOf[code] = grouping;
      terminals.push_back(code);
    } else if (choice == 5) {  // a created auxiliary without lines is deleted
      for (auto t = terminals.begin(); t != terminals.end(); ++t) {
        if (t->find('N') == std::string::npos ||
            std::any_of(posted.begin(), posted.end(), [&](const Line& l) { return l.aux == *t; }))
          continue;
        At(*t).Delete();
        auxFather.erase(*t);
        groupingOf.erase(*t);
        terminals.erase(t);
        break;
      }
    } else if (const std::string code = terminals[random() % terminals.size()];
               choice == 6 &&
               std::none_of(posted.begin(), posted.end(), [&](const Line& l) { return l.aux == code && l.opening; })) {
      // An auxiliary without openings changes grouping account.
      const std::string grouping = groupingOf[code] == "411" ? "412" : "411";
      for (auto l = posted.rbegin(); l != posted.rend(); ++l)
        if (l->aux == code) post(*l, pmUnPostFromAccounts);
      Change(code, [&](A& t) { t.FldWrString(A::CHARTACT, grouping); });
      groupingOf[code] = grouping;
      for (Line& l : posted)
        if (l.aux == code) {
          l.chart = grouping;
          post(l, pmPostToAccounts);
        }
    } else {
      const bool onChart = random() % 5 == 0;
      const std::string terminal = onChart ? "" : terminals[random() % terminals.size()];
      posted.push_back({terminal, onChart ? "60" : groupingOf[terminal], currencies[random() % 3], amount(), amount(),
                        amount(), random() % 4 == 0});
      post(posted.back(), pmPostToAccounts);
    }
    if (round % 6 == 5) check(posted, "round " + std::to_string(round));
    if (round % 30 == 29) {
      const Texts kept = Snapshot(true);
      rebuild(posted);
      check(posted, "rebuilt at round " + std::to_string(round));
      EXPECT_EQ(Snapshot(true), kept) << "rebuilt at round " << round;
      rebuild(posted);
      EXPECT_EQ(Snapshot(true), kept) << "rebuilt twice at round " << round;
    }
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(AuxiliaryPostingTest);

}  // namespace
}  // namespace kelm::test
