// The rows both account trees share, through the chart: balances and
// openings, deletion of accounts with openings, options that follow the
// father, certification of account rows and of currency ledgers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_fixture.h"

namespace kelm::test {
namespace {

using Texts = std::vector<std::string>;
const std::string kCorrected = std::to_string(csCorrected) + "|";
const std::string kError = std::to_string(csError) + "|";

class AccountRowsTest : public ChartTest {};

TEST_P(AccountRowsTest, BalancesAreCreditMinusDebitInEachCurrency) {
  Put("1");
  Change("1", [](TTblChartAct& t) {
    t.FldWrAmount(TTblChartAct::OPDBUSD, Amt(50));
    t.FldWrAmount(TTblChartAct::TXCRUSD, Amt(80));
    t.FldWrAmount(TTblChartAct::TXDBUSD, Amt(10));
    t.FldWrAmount(TTblChartAct::OPCRLBP, Amt(3000));
  });
  TTblChartAct& account = At("1");
  EXPECT_EQ(account.GetUSDbal(), Amt(20));
  EXPECT_EQ(account.GetLBPbal(), Amt(3000));
  EXPECT_EQ(account.FldRdAmount(account.GetUSDBalanceFldIndexNo()), Amt(20));
  EXPECT_EQ(account.FldRdAmount(account.GetLBPBalanceFldIndexNo()), Amt(3000));
  EXPECT_EQ(account.FieldPropsPtr(TTblChartAct::USDBALANCE).Name, "USDBALANCE");
  EXPECT_EQ(account.FieldCount(), TTblChartAct::LBPBALANCE + 1);
  EXPECT_EQ(account.GetBalancesPack().inUSD, Amt(20));
  EXPECT_EQ(account.GetOpeningBalances().inUSD, Amt(-50));
  EXPECT_EQ(account.GetOpeningBalances().inLBP, Amt(3000));
  EXPECT_FALSE(account.HasZeroOpeningBalances());
  EXPECT_FALSE(account.HasZeroMovement());

  PutLedger("1", "EUR", {{TTblChartCur::OPDBUSD, 50}, {TTblChartCur::OPDBCUR, 45}, {TTblChartCur::TXCRCUR, 7}});
  ASSERT_TRUE(ledgers_->GetChartCur("1", "EUR", false));
  const TAmountPack opening = ledgers_->GetOpeningBalances();
  EXPECT_EQ(opening.Currency, "EUR");
  EXPECT_EQ(opening.inUSD, Amt(-50));
  EXPECT_EQ(opening.inCUR, Amt(-45));
  const TAmountPack balances = ledgers_->GetBalancesPack();
  EXPECT_EQ(balances.inCUR, Amt(-38));
  EXPECT_EQ(ledgers_->FldRdAmount(ledgers_->GetCurBalanceFldIndexNo()), Amt(-38));
  EXPECT_EQ(ledgers_->FldRdAmount(TTblChartCur::USDBALANCE), Amt(-50));
  EXPECT_EQ(ledgers_->GetLBPBalanceFldIndexNo(), 16);
  EXPECT_FALSE(ledgers_->HasZeroOpeningBalances());
  EXPECT_FALSE(ledgers_->HasZeroMovement());
}

TEST_P(AccountRowsTest, LedgersAreSoughtOrAppendedAndOrderedByAccount) {
  Put("1");
  Put("2");
  PutLedger("1", "USD");
  PutLedger("1", "EUR");
  PutLedger("2", "USD");
  EXPECT_TRUE(ledgers_->GetChartCur("1", "EUR", false));
  EXPECT_FALSE(ledgers_->GetChartCur("1", "GBP", false));
  EXPECT_EQ(ledgers_->State(), TableState::Browse);
  EXPECT_FALSE(ledgers_->GetChartCur("1", "GBP", true));
  EXPECT_EQ(ledgers_->State(), TableState::Insert);
  ledgers_->Post();
  EXPECT_TRUE(ledgers_->GetChartCur("1", "GBP", false));
  EXPECT_EQ(At("1").GetXactedCurrencies(), (Texts{"EUR", "GBP", "USD"}));
  ledgers_->SetOrderByCode("2");
  EXPECT_EQ(ledgers_->GetRecordCount(), 1);
  ledgers_->SetOrderByCode("1", "2");
  EXPECT_EQ(ledgers_->GetRecordCount(), 4);
  ASSERT_TRUE(ledgers_->GetChartCur("2", "USD", false));
  ASSERT_NE(ledgers_->GetPublicMasterAct(true), nullptr);
  EXPECT_EQ(ledgers_->GetPublicMasterAct(true)->GetActName(), "account 2");
}

TEST_P(AccountRowsTest, ALedgerOfAMissingAccountIsReportedOrGoes) {
  PutLedger("9", "USD");
  ASSERT_TRUE(ledgers_->GetChartCur("9", "USD", false));
  EXPECT_EQ(ledgers_->GetPublicMasterAct(false), nullptr);
  EXPECT_FALSE(ledgers_->IsTerminalAccount());
  try {
    ledgers_->GetPublicMasterAct(true);
    FAIL();
  } catch (const TpExceptionRuntime& e) {
    EXPECT_STREQ(e.what(), "currency-ledger [9], its account not found");
  }
  services_.switches.AutoDeleteMissing = true;
  Certify(*ledgers_);
  EXPECT_FALSE(ledgers_->GetChartCur("9", "USD", false));
}

TEST_P(AccountRowsTest, AccountsWithOpeningsThatDoNotNetToZeroStay) {
  const struct {
    int64_t debit, credit;
    bool mayDelete;
  } cases[] = {{0, 0, true}, {100, 100, true}, {100, 40, false}, {0, 40, false}};
  for (const auto& c : cases) {
    Put("5");
    Change("5", [&](TTblChartAct& t) {
      t.FldWrAmount(TTblChartAct::OPDBLBP, Amt(c.debit));
      t.FldWrAmount(TTblChartAct::OPCRLBP, Amt(c.credit));
    });
    TDeleteParams why;
    EXPECT_EQ(At("5").DeleteRecordAndCleanupRelations(&why), c.mayDelete) << c.debit << "/" << c.credit;
    if (!c.mayDelete) {
      EXPECT_EQ(why.WhyMayNot, "has non-zero Opening Balances");
      Change("5", [](TTblChartAct& t) {
        t.FldWrAmount(TTblChartAct::OPDBLBP, TAmount());
        t.FldWrAmount(TTblChartAct::OPCRLBP, TAmount());
      });
      ASSERT_TRUE(At("5").DeleteRecordAndCleanupRelations(&why)) << why.WhyMayNot;
    }
  }
}

TEST_P(AccountRowsTest, OptionsFollowTheFatherWhileTheFlagsAreSet) {
  Put("4");
  Change("4", [](TTblChartAct& t) {
    t.FldWrBoolean(TTblChartAct::STMPAGEBRK, true);
    t.FldWrBoolean(TTblChartAct::STMREUNPAY, true);
    t.FldWrBoolean(TTblChartAct::TALKCLASSY, true);
    t.SetTransIdtf(tiManualReference);
    t.SetPrtActBalance(pbBothAct);
    t.FldWrBoolean(TTblChartAct::RCPMBALCR, true);
    t.FldWrString(TTblChartAct::RCPMBALCUR, "EUR");
    t.FldWrString(TTblChartAct::RESTRICT, "USD");
  });
  // A child made as the editor makes it takes the father's options and follows it.
  std::string fixed;
  int slot = 0, protect = 0;
  At("4").AppendTreeRecord(false, fixed, slot, protect);
  EXPECT_EQ(fixed, "4");
  for (int flag : {TTblChartAct::STMPRVZERO_SAMEAS, TTblChartAct::STMDBCRTOT_SAMEAS, TTblChartAct::STMTRANSIDTF_SAMEAS,
                   TTblChartAct::TALKCLASSY_SAMEAS, TTblChartAct::STMPAGEBRK_SAMEAS, TTblChartAct::STMREUNPAY_SAMEAS,
                   TTblChartAct::STMREBROTH_SAMEAS, TTblChartAct::STMTPRTACTCODE_SAMEAS,
                   TTblChartAct::PRTACTBALANCE_SAMEAS, TTblChartAct::PRTACCOUNTID_SAMEAS,
                   TTblChartAct::PRTVALDATEDBCRNTE_SAMEAS})
    EXPECT_TRUE(chart_->FldRdBoolean(flag)) << chart_->FieldPropsPtr(flag).Name;
  EXPECT_TRUE(chart_->FldRdBoolean(TTblChartAct::STMPAGEBRK));
  EXPECT_EQ(chart_->GetTransIdtf(), tiManualReference);
  EXPECT_EQ(chart_->FldRdString(TTblChartAct::RCPMBALCUR), "EUR");
  EXPECT_EQ(chart_->FldRdString(TTblChartAct::RESTRICT), "USD");
  chart_->FldWrString(TTblChartAct::CODE, "41");
  chart_->SetActName("customers");
  chart_->Post();
  Put("411", "41");
  Change("411", [](TTblChartAct& t) {
    t.FldWrBoolean(TTblChartAct::STMPAGEBRK_SAMEAS, true);
    t.FldWrBoolean(TTblChartAct::PRTACTBALANCE_SAMEAS, true);
    t.FldWrBoolean(TTblChartAct::TALKCLASSY_SAMEAS, false);
  });
  Change("41", [](TTblChartAct& t) { t.FldWrBoolean(TTblChartAct::STMPAGEBRK, false); });

  TTblChartAct& leaf = At("411");
  EXPECT_TRUE(leaf.GetIsPageBreak());  // 411 -> 41 -> 4
  EXPECT_FALSE(leaf.GetIsClassy());    // its own
  const TPrtActBalanceRcd print = At("411").GetPrintActBalance();
  EXPECT_EQ(print.PrtActBalance, pbBothAct);
  EXPECT_TRUE(print.PrtActBalanceCR);
  EXPECT_EQ(print.PrtActBalanceCur, "EUR");
  EXPECT_EQ(At("41").GetIdentif(), tiManualReference);
  EXPECT_EQ(At("4").GetIdentif(), tiManualReference);
  // Recapitulating unpaid invoices needs invoicing in the company.
  EXPECT_FALSE(At("41").GetIsStmReUnPay());
  // A new root takes the base currency for printed balances, and "our reference".
  At("4").AppendTreeRecord(true, fixed, slot, protect);
  EXPECT_EQ(chart_->FldRdString(TTblChartAct::RCPMBALCUR), "USD");
  EXPECT_EQ(chart_->GetTransIdtf(), tiOurRef);
  EXPECT_EQ(chart_->GetGrpReadAccess(), std::string(24, 'F'));
  EXPECT_TRUE(chart_->FldRdBoolean(TTblChartAct::STMTPRTACTCODE));
  EXPECT_TRUE(chart_->FldRdBoolean(TTblChartAct::PRTACCOUNTID));
  chart_->Cancel();
}

TEST_P(AccountRowsTest, TheLastChildGivesItsRestrictionBackToTheFather) {
  Put("6");
  Put("60", "6");
  Change("60", [](TTblChartAct& t) { t.FldWrString(TTblChartAct::RESTRICT, "LBP"); });
  EXPECT_TRUE(At("6").FldRdString(TTblChartAct::RESTRICT).empty());
  TDeleteParams why;
  ASSERT_TRUE(At("60").DeleteRecordAndCleanupRelations(&why)) << why.WhyMayNot;
  EXPECT_FALSE(At("6").GetTreeHasChild());
  EXPECT_EQ(At("6").FldRdString(TTblChartAct::RESTRICT), "LBP");
}

TEST_P(AccountRowsTest, CertificationRepairsAnAccountRow) {
  Put("1");
  Put("5");
  Put("51", "5");
  Change("1", [](TTblChartAct& t) {
    t.FldWrAmount(TTblChartAct::OPDBUSD, Amt(100));
    t.FldWrAmount(TTblChartAct::OPCRUSD, Amt(40));
    t.FldWrAmount(TTblChartAct::OPDBLBP, Amt(900));
    t.FldWrAmount(TTblChartAct::OPCRLBP, Amt(900));
    t.FldWrBoolean(TTblChartAct::STMPAGEBRK_SAMEAS, true);
    t.FldWrString(TTblChartAct::GRPREADACCESS, "");
    t.FldWrString(TTblChartAct::RCPMBALCUR, "");
    t.SetPrtActBalance(pbActBal);
    t.SetPrtActBalanceHow(pbSpecifiedCur);
  });
  Change("5", [](TTblChartAct& t) { t.FldWrString(TTblChartAct::RESTRICT, "USD"); });
  EXPECT_EQ(Certify(At("1")),
            (Texts{kCorrected + "Empty currency, filled as base currency ",
                   kCorrected + "printing account-balance at the bottom of documents was enabled but DB, CR, zero "
                                "balances were excluded. Reset to disabled.",
                   kCorrected + "Account has both DB & CR opening balances in [USD], balances combined",
                   kCorrected + "Account has both DB & CR opening balances in [LBP], balances combined",
                   kCorrected + "Access rights for this account were not defined. Corrected by granting full access "
                                "to this account for all operator groups."}));
  EXPECT_TRUE(lastCertifyResult_);
  TTblChartAct& one = At("1");
  EXPECT_EQ(one.FldRdAmount(TTblChartAct::OPDBUSD), Amt(60));
  EXPECT_EQ(one.FldRdAmount(TTblChartAct::OPCRUSD), TAmount());
  EXPECT_EQ(one.FldRdAmount(TTblChartAct::OPDBLBP), TAmount());
  EXPECT_EQ(one.FldRdAmount(TTblChartAct::OPCRLBP), TAmount());
  EXPECT_FALSE(one.FldRdBoolean(TTblChartAct::STMPAGEBRK_SAMEAS));
  EXPECT_EQ(one.FldRdString(TTblChartAct::GRPREADACCESS), std::string(24, 'F'));
  EXPECT_EQ(one.FldRdString(TTblChartAct::RCPMBALCUR), "USD");
  EXPECT_EQ(one.GetPrtActBalance(), pbNoBal);
  // A father keeps no restriction.
  EXPECT_EQ(Certify(At("5")), (Texts{kCorrected + "Currency restriction must not apply to father account 5"}));
  EXPECT_TRUE(At("5").FldRdString(TTblChartAct::RESTRICT).empty());
  EXPECT_TRUE(Certify(At("51")).empty());
}

TEST_P(AccountRowsTest, CertificationWidensARestrictionToTheCurrenciesUsedWhileItFits) {
  Put("1");
  Put("2");
  Change("1", [](TTblChartAct& t) { t.FldWrString(TTblChartAct::RESTRICT, "USD"); });
  Change("2", [](TTblChartAct& t) { t.FldWrString(TTblChartAct::RESTRICT, "AAA,BBB,CCC,DDD,EEE,FFF,GGG,HHH,III,JJJ"); });
  for (const char* currency : {"USD", "EUR", "GBP"}) PutLedger("1", currency);
  PutLedger("2", "EUR");
  EXPECT_EQ(Certify(At("1")),
            (Texts{kCorrected + "Use of currency EUR, not within restricted currencies of auxiliary account 1",
                   kCorrected + "Use of currency GBP, not within restricted currencies of auxiliary account 1"}));
  EXPECT_EQ(At("1").FldRdString(TTblChartAct::RESTRICT), "USD,EUR,GBP");
  // No room left: reported, the restriction kept whole.
  EXPECT_EQ(Certify(At("2")), (Texts{kError + "Use of currency EUR, not within restricted currencies of auxiliary "
                                              "account 2, and the restriction has no room left for it"}));
  EXPECT_EQ(At("2").FldRdString(TTblChartAct::RESTRICT), "AAA,BBB,CCC,DDD,EEE,FFF,GGG,HHH,III,JJJ");
}

TEST_P(AccountRowsTest, CertificationCombinesDualOpeningsOfATerminalAccountsLedger) {
  Put("5");
  Put("51", "5");
  PutLedger("51", "EUR", {{TTblChartCur::OPDBCUR, 100}, {TTblChartCur::OPCRCUR, 30}, {TTblChartCur::OPDBLBP, 5},
                          {TTblChartCur::OPCRLBP, 5}});
  PutLedger("5", "EUR", {{TTblChartCur::OPDBCUR, 100}, {TTblChartCur::OPCRCUR, 30}});
  ASSERT_TRUE(ledgers_->GetChartCur("51", "EUR", false));
  EXPECT_EQ(Certify(*ledgers_),
            (Texts{kCorrected + "Currency has both DB & CR opening balances in [EUR], balances combined",
                   kCorrected + "Currency has both DB & CR opening balances in [LBP], balances combined"}));
  ASSERT_TRUE(ledgers_->GetChartCur("51", "EUR", false));
  EXPECT_EQ(ledgers_->FldRdAmount(TTblChartCur::OPDBCUR), Amt(70));
  EXPECT_EQ(ledgers_->FldRdAmount(TTblChartCur::OPCRCUR), TAmount());
  EXPECT_TRUE(ledgers_->FldRdAmount(TTblChartCur::OPDBLBP).isZero());
  // Under a father nothing is netted.
  ASSERT_TRUE(ledgers_->GetChartCur("5", "EUR", false));
  Certify(*ledgers_);
  ASSERT_TRUE(ledgers_->GetChartCur("5", "EUR", false));
  EXPECT_EQ(ledgers_->FldRdAmount(TTblChartCur::OPDBCUR), Amt(100));
}

KELM_INSTANTIATE_ENGINE_TESTS(AccountRowsTest);

}  // namespace
}  // namespace kelm::test
