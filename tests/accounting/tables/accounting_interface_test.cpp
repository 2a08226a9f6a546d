// The accounting interface: its ten default records taken from the chart,
// the limit of 99 closing steps, the difference-of-exchange records that
// come back when missing, the chart flags it keeps right, the bulk pass that
// is all or nothing, and its answers to the chart's questions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accounting/accounting_interface_table.h"
#include "accounting/chart_account_passes.h"
#include "accounting/interface_chart_neighbours.h"
#include "chart_fixture.h"
#include "foundation/errors.h"

namespace kelm::test {
namespace {

using Texts = std::vector<std::string>;

// Fails on one account, as a broken statement would in the middle of a pass.
class FailingAuxilNeighbours : public TChartNeighbours {
 public:
  std::string failOn;
  bool IsChartUsedInAuxil(const CompanyContext&, std::string_view code) override {
    if (code == failOn) throw TpExceptionRuntime("the auxiliary accounts cannot be read");
    return false;
  }
};

class AccountingInterfaceTest : public ChartTest {
 protected:
  void TearDown() override {
    interface_.reset();
    ChartTest::TearDown();
  }
  // The default accounts, some of them found under a longer or shorter code.
  void PutDefaultAccounts() {
    for (const char* code : {"191", "192", "193", "194", "195", "196", "197", "6750", "77", "475", "476", "601", "602"})
      Put(code);
  }
  // Opening the table for the first time creates it with its defaults.
  TTblActInterface& Interface() {
    if (!interface_) interface_ = TpCustomTable::CreateCompany<TTblActInterface>(session_->system(), *company_);
    return *interface_;
  }
  // "code|name|debit|credit" of every record.
  Texts Records() {
    TTblActInterface& t = Interface();
    t.SetOrderPrimary();
    t.Refresh();
    Texts out;
    for (t.First(); t.HasRecord() && !t.Eof(); t.Next())
      out.push_back(t.FldRdString(TTblActInterface::CODE) + "|" + t.FldRdString(TTblActInterface::NAME) + "|" +
                    t.FldRdString(TTblActInterface::DBACCOUNT) + "|" + t.FldRdString(TTblActInterface::CRACCOUNT));
    return out;
  }
  bool MayGroup(const std::string& code) {
    chart_->Refresh();
    return At(code).FldRdBoolean(TTblChartAct::MAYGROUP);
  }
  // "code:MAYGROUP MAYXACT" of every account.
  Texts Flags() {
    Texts out;
    chart_->SetOrderPrimary();
    chart_->Refresh();
    for (chart_->First(); chart_->HasRecord() && !chart_->Eof(); chart_->Next())
      out.push_back(chart_->FldRdString(TTblChartAct::CODE) + ":" +
                    (chart_->FldRdBoolean(TTblChartAct::MAYGROUP) ? "G" : "-") +
                    (chart_->FldRdBoolean(TTblChartAct::MAYXACT) ? "X" : "-"));
    return out;
  }
  void Write(const std::string& code, int field, const std::string& value) {
    TTblActInterface& t = Interface();
    t.SetOrderPrimary();
    ASSERT_TRUE(t.SeekExact({TpKey(code)})) << code;
    t.FldWrString(field, value);
    t.Post();
  }

  std::unique_ptr<TTblActInterface> interface_;
};

TEST_P(AccountingInterfaceTest, ANewCompanyGetsTenRecordsWithTheTransactableAccountsOfTheChart) {
  PutDefaultAccounts();
  EXPECT_EQ(Records(), (Texts{"$R|difference of exchange realized|6750|77",
                              "$U|difference of exchange unrealized|476|475",
                              "00|(no closing, balance carried-over)||",
                              "01|Gross Trading Margin|191|191",
                              "02|Value Added|192|192",
                              "03|Gross Operating Surplus|193|193",
                              "04|Operating Result|194|194",
                              "05|Current Result Prior Taxation|195|195",
                              "06|Non-Operating Result|196|196",
                              "07|Period Result|197|197"}));
  // The accounts it took can no longer group auxiliaries; the others still may.
  for (const char* code : {"191", "197", "6750", "77", "475", "476"}) EXPECT_FALSE(MayGroup(code)) << code;
  EXPECT_TRUE(MayGroup("601"));
  EXPECT_EQ(Interface().LastClosingStep(), "07");
}

TEST_P(AccountingInterfaceTest, WithoutTheDefaultAccountsInTheChartTheRecordsHaveEmptyAccounts) {
  Put("9");  // nothing the default codes begin, nor that begins them
  const Texts records = Records();
  ASSERT_EQ(records.size(), 10u);
  for (const std::string& record : records) EXPECT_EQ(record.substr(record.size() - 2), "||") << record;
  EXPECT_TRUE(MayGroup("9"));
}

TEST_P(AccountingInterfaceTest, StepsGoUpToNinetyNineAndNoFurther) {
  TTblActInterface& t = Interface();
  t.SetAllStepsRange();
  std::string reason;
  for (int step = 8; step <= 99; ++step) {
    ASSERT_TRUE(t.AppendNewStep(reason)) << step;
    EXPECT_EQ(t.FldRdString(TTblActInterface::CODE), (step < 10 ? "0" : "") + std::to_string(step));
    t.FldWrString(TTblActInterface::NAME, "step " + std::to_string(step));
    t.Post();
  }
  EXPECT_FALSE(t.AppendNewStep(reason));
  EXPECT_EQ(reason, "could not add more accounting steps, last code is 99");
  EXPECT_EQ(t.State(), TableState::Browse);
  EXPECT_EQ(t.LastClosingStep(), "99");
  EXPECT_EQ(Records().size(), 102u);
}

TEST_P(AccountingInterfaceTest, AMissingDifferenceOfExchangeRecordRecreatesBothDefaults) {
  PutDefaultAccounts();
  Write("$U", TTblActInterface::DBACCOUNT, "601");
  TTblActInterface& t = Interface();
  t.SetOrderPrimary();
  ASSERT_TRUE(t.SeekExact({TpKey("$R")}));
  t.Delete();
  EXPECT_TRUE(MayGroup("6750"));  // released with its record

  TDBCRinterface realized;
  t.GetDoErecord(doeRealized, realized);
  EXPECT_EQ(realized.DebitAccount, "6750");
  EXPECT_EQ(realized.DebitName, "account 6750");
  EXPECT_EQ(realized.CreditAccount, "77");
  EXPECT_EQ(realized.CreditName, "account 77");
  const Texts records = Records();
  EXPECT_EQ(Texts(records.begin(), records.begin() + 2),
            (Texts{"$R|difference of exchange realized|6750|77", "$U|difference of exchange unrealized|476|475"}));
  EXPECT_FALSE(MayGroup("6750"));
  EXPECT_TRUE(MayGroup("601"));

  TDBCRinterface unrealized;
  t.GetDoErecord(doeUnrealized, unrealized);
  EXPECT_EQ(unrealized.DebitAccount + "/" + unrealized.CreditAccount, "476/475");
}

TEST_P(AccountingInterfaceTest, ChangingAStepsAccountsRederivesTheOldAndTheNewAccount) {
  PutDefaultAccounts();
  Interface();
  // 191 stays taken by the credit side of the same record.
  Write("01", TTblActInterface::DBACCOUNT, "601");
  EXPECT_FALSE(MayGroup("601"));
  EXPECT_FALSE(MayGroup("191"));
  Write("01", TTblActInterface::CRACCOUNT, "602");
  EXPECT_TRUE(MayGroup("191"));
  EXPECT_FALSE(MayGroup("602"));
  // Another record still using an account keeps it from grouping.
  Write("02", TTblActInterface::DBACCOUNT, "193");
  Write("02", TTblActInterface::CRACCOUNT, "193");
  EXPECT_TRUE(MayGroup("192"));
  Write("02", TTblActInterface::DBACCOUNT, "601");
  EXPECT_FALSE(MayGroup("193"));  // record 03 and the credit of 02 use it
  // Deleting a record releases what only it used.
  TTblActInterface& t = Interface();
  ASSERT_TRUE(t.SeekExact({TpKey("01")}));
  t.Delete();
  EXPECT_TRUE(MayGroup("602"));
  EXPECT_FALSE(MayGroup("601"));  // still the debit of 02
}

TEST_P(AccountingInterfaceTest, AFailureInTheMiddleOfTheDefaultStepsLeavesEverythingAsItWas) {
  PutDefaultAccounts();
  Write("03", TTblActInterface::NAME, "renamed");
  Write("03", TTblActInterface::DBACCOUNT, "601");
  const Texts records = Records();
  const Texts flags = Flags();
  FailingAuxilNeighbours failing;
  failing.failOn = "195";
  {
    ChartNeighboursGuard guard(failing);
    EXPECT_THROW(Interface().ResetDefaultSteps(), TpExceptionRuntime);
  }
  EXPECT_EQ(Records(), records);
  EXPECT_EQ(Flags(), flags);
  // Without the failure the pass writes the defaults again.
  Interface().ResetDefaultSteps();
  const Texts after = Records();
  EXPECT_EQ(after.size(), 10u);
  EXPECT_EQ(after[5], "03|Gross Operating Surplus|193|193");
  EXPECT_TRUE(MayGroup("601"));
}

TEST_P(AccountingInterfaceTest, CertificationPassesTheNoClosingRecordAndChecksTheOthers) {
  PutDefaultAccounts();
  TTblActInterface& t = Interface();
  t.SetOrderPrimary();
  ASSERT_TRUE(t.SeekExact({TpKey("00")}));
  EXPECT_TRUE(Certify(t).empty());
  Write("04", TTblActInterface::DBACCOUNT, "888");
  ASSERT_TRUE(t.SeekExact({TpKey("04")}));
  EXPECT_FALSE(Certify(t).empty());
  ASSERT_TRUE(t.SeekExact({TpKey("05")}));
  EXPECT_TRUE(Certify(t).empty());
}

TEST_P(AccountingInterfaceTest, AnAccountsClosingStepMustBeAStepOfTheInterface) {
  PutDefaultAccounts();
  Interface();
  for (const auto& [step, reported] : std::vector<std::pair<std::string, bool>>{
           {"", false}, {"00", false}, {"03", false}, {"42", true}}) {
    Change("601", [&](TTblChartAct& t) { t.FldWrString(TTblChartAct::ACTSTEP, step); });
    EXPECT_EQ(!Certify(At("601")).empty(), reported) << step;
  }
}

TEST_P(AccountingInterfaceTest, TheInterfaceAnswersTheChartsQuestionsAboutItsAccountsAndSteps) {
  SystemRights lebanon("01", usrRegionLebanon);
  PutDefaultAccounts();
  Interface();
  InterfaceChartNeighbours answers;
  ChartNeighboursGuard guard(answers);
  EXPECT_TRUE(answers.IsChartUsedInActInterface(*company_, "6750"));
  EXPECT_FALSE(answers.IsChartUsedInActInterface(*company_, "601"));
  EXPECT_EQ(answers.ClosingStepOfAccount(*company_, "192"), "02");
  EXPECT_EQ(answers.ClosingStepOfAccount(*company_, "476"), "");  // not a closing step
  EXPECT_EQ(answers.LastClosingStep(*company_), "07");
  // The closing account of a step is closed by the next step, the last step's by none.
  ResetAllChartAccountClosingSteps(session_->system(), *company_);
  chart_->Refresh();
  EXPECT_EQ(At("192").FldRdString(TTblChartAct::ACTSTEP), "03");
  EXPECT_EQ(At("197").FldRdString(TTblChartAct::ACTSTEP), "");
  EXPECT_EQ(At("601").FldRdString(TTblChartAct::ACTSTEP), "01");
}

KELM_INSTANTIATE_ENGINE_TESTS(AccountingInterfaceTest);

}  // namespace
}  // namespace kelm::test
