// The chart of accounts: states of its accounts, the Lebanese defaults by
// code, finding a transactable account from a typed code, aliases, the
// delete and sub-account rules, the flags re-derived from the tables that use
// an account, and the chart's own certification.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "accounting/chart_neighbours.h"
#include "chart_fixture.h"

namespace kelm::test {
namespace {

using Texts = std::vector<std::string>;
const std::string kCorrected = std::to_string(csCorrected) + "|";
const std::string kError = std::to_string(csError) + "|";

// The interface's closing steps and the codes other tables use.
class ScriptedNeighbours : public TChartNeighbours {
 public:
  std::map<std::string, std::string> closingSteps;  // account -> step it closes
  std::string lastStep;
  std::set<std::string> auxil, bankDef, bankAct, interface;

  bool IsChartUsedInAuxil(const CompanyContext&, std::string_view code) override { return auxil.count(std::string(code)); }
  bool IsChartUsedInBankDef(const CompanyContext&, std::string_view code) override {
    return bankDef.count(std::string(code));
  }
  bool IsChartUsedInBankAct(const CompanyContext&, std::string_view code) override {
    return bankAct.count(std::string(code));
  }
  bool IsChartUsedInActInterface(const CompanyContext&, std::string_view code) override {
    return interface.count(std::string(code));
  }
  std::string ClosingStepOfAccount(const CompanyContext&, std::string_view code) override {
    auto it = closingSteps.find(std::string(code));
    return it == closingSteps.end() ? std::string() : it->second;
  }
  std::string LastClosingStep(const CompanyContext&) override { return lastStep; }
};

class ChartAccountsTest : public ChartTest {
 protected:
  ScriptedNeighbours neighbours_;
  ChartNeighboursGuard neighboursGuard_{neighbours_};

  // The codes of the current range, in its order.
  Texts Codes() {
    Texts out;
    for (chart_->First(); chart_->HasRecord() && !chart_->Eof(); chart_->Next())
      out.push_back(chart_->FldRdString(TTblChartAct::CODE));
    return out;
  }
  std::string Defaults(const std::string& code) {
    TTblChartAct& t = At(code);
    return std::string(1, OptionTagChar(t.GetAcctRole())) + "|" + OptionTagChar(t.GetTypDifChg()) + "|" +
           t.FldRdString(TTblChartAct::ACTSTEP);
  }
};

TEST_P(ChartAccountsTest, NewAccountsTakeTheirDefaultsFromTheCodeInLebanon) {
  SystemRights lebanon("01", usrRegionLebanon);
  neighbours_.closingSteps = {{"129000", "02"}, {"131000", "07"}};
  neighbours_.lastStep = "07";
  const struct {
    const char* code;
    const char* expected;  // role | mode | step
  } cases[] = {
      {"411000", "B|B|"}, {"471000", "B|N|"},  {"601000", "P|N|01"}, {"665100", "P|N|05"}, {"660000", "P|N|04"},
      {"160000", "B|B|"}, {"512000", "B|B|"},  {"790000", "P|N|07"}, {"621000", "P|N|02"}, {"740000", "P|N|03"},
      {"680000", "P|N|06"}, {"890000", "X|N|"}, {"129000", "B|N|03"}, {"131000", "B|N|"},
  };
  for (const auto& c : cases) Put(c.code);
  for (const auto& c : cases) EXPECT_EQ(Defaults(c.code), c.expected) << c.code;
  TTblChartAct& fresh = At("411000");
  EXPECT_TRUE(fresh.GetIsXactable() && fresh.GetIsGroupable());
  EXPECT_FALSE(fresh.GetIsXacted() || fresh.GetIsGrouped());
}

TEST_P(ChartAccountsTest, OutsideLebanonEveryNewAccountIsExtraAccountingWithoutDefaults) {
  SystemRights elsewhere("01", usrRegionAny);
  for (const char* code : {"411000", "601000", "160000"}) {
    Put(code);
    EXPECT_EQ(Defaults(code), "X|N|") << code;
  }
}

TEST_P(ChartAccountsTest, AFatherLosesBothFlagsAndItsClosingStep) {
  SystemRights lebanon("01", usrRegionLebanon);
  Put("601");
  EXPECT_EQ(Defaults("601"), "P|N|01");
  Put("6011", "601");
  TTblChartAct& father = At("601");
  EXPECT_TRUE(father.GetTreeHasChild());
  EXPECT_FALSE(father.FldRdBoolean(TTblChartAct::MAYXACT) || father.FldRdBoolean(TTblChartAct::MAYGROUP));
  EXPECT_EQ(father.FldRdString(TTblChartAct::ACTSTEP), "00");
  EXPECT_FALSE(father.IsTerminalAccount());
  std::string reason;
  EXPECT_TRUE(At("601").MayHaveSubItems(reason)) << reason;
}

TEST_P(ChartAccountsTest, TransactedAndGroupingAccountsKeepTheirPlace) {
  Put("4");
  Put("41", "4");
  Put("42", "4");
  Put("43", "4");
  Put("44", "4");
  Change("41", [](TTblChartAct& t) { t.FldWrBoolean(TTblChartAct::MAYGROUP, false); });  // transacted
  Change("42", [](TTblChartAct& t) { t.FldWrBoolean(TTblChartAct::MAYXACT, false); });   // grouping
  Change("44", [](TTblChartAct& t) {                                                      // inactive
    t.FldWrBoolean(TTblChartAct::MAYXACT, false);
    t.FldWrBoolean(TTblChartAct::MAYGROUP, false);
  });
  const struct {
    const char* code;
    bool mayDelete;
    const char* deleteReason;
    bool maySub;
    const char* subReason;
  } cases[] = {
      {"4", false, "has children accounts", true, ""},
      {"41", false, "account already transacted", false, "account already transacted"},
      {"42", false, "in use as a grouping account", false, "in use as a grouping account"},
      {"44", false, "in use as a grouping account", true, ""},
      {"43", true, "", true, ""},
  };
  for (const auto& c : cases) {
    std::string reason = "old reason";
    EXPECT_EQ(At(c.code).MayHaveSubItems(reason), c.maySub) << c.code;
    EXPECT_EQ(reason, c.subReason) << c.code;
    TDeleteParams why;
    EXPECT_EQ(At(c.code).DeleteRecordAndCleanupRelations(&why), c.mayDelete) << c.code;
    EXPECT_EQ(why.WhyMayNot, c.deleteReason) << c.code;
  }
  EXPECT_TRUE(At("42").IsGroupingAccount());
  EXPECT_FALSE(At("42").IsTerminalAccount());
  EXPECT_TRUE(At("41").GetIsXacted());
  chart_->SetOrderGroupingAct();
  EXPECT_EQ(Codes(), (Texts{"42"}));
  chart_->SetOrderTransactable();
  EXPECT_EQ(Codes(), (Texts{"41"}));
}

TEST_P(ChartAccountsTest, ATypedCodeLocatesATransactableAccount) {
  for (const auto& [code, father] : std::vector<std::pair<std::string, std::string>>{
           {"4", ""}, {"41", "4"}, {"4110", "41"}, {"4120", "41"}, {"5", ""}, {"5120", "5"}, {"6", ""}})
    Put(code, father);
  Change("4120", [](TTblChartAct& t) { t.FldWrString(TTblChartAct::ALIASCODE, "BANKS"); });
  const struct {
    const char* typed;
    const char* found;
  } cases[] = {
      // forward to the first transactable account the typed code begins
      {"41", "4110"}, {"4120", "4120"}, {"4", "4110"}, {"51", "5120"}, {"6", "6"},
      // nothing at or after it: backward to an account that begins the typed code
      {"61", "6"},
      // the first transactable account met decides, forward and then backward
      {"41205", ""}, {"3", ""}, {"7", ""}, {"42", ""},
  };
  for (const auto& c : cases) {
    std::string code = c.typed, name;
    const bool located = chart_->LocateTransactable(code, name);
    EXPECT_EQ(located, *c.found != 0) << c.typed;
    if (located) {
      EXPECT_EQ(code, c.found) << c.typed;
      EXPECT_EQ(name, "account " + code);
    }
    EXPECT_EQ(TTblChartAct::CheckTransactable(c.typed, company_), c.found) << c.typed;
  }
  EXPECT_FALSE(services_.runtimeErrors.empty());
  EXPECT_TRUE(TestServices::Has(services_.runtimeErrors, "Chart Account [42] is inexistent in table [ChartAct]"));
  EXPECT_EQ(TTblChartAct::AliasToKELMCode(company_, "BANKS"), "4120");
  EXPECT_EQ(TTblChartAct::AliasToKELMCode(company_, "4110"), "4110");
  EXPECT_EQ(TTblChartAct::AliasToKELMCode(company_, "NOTHING"), "NOTHING");
  EXPECT_EQ(TTblChartAct::AliasToKELMCode(company_, ""), "");
  EXPECT_EQ(TTblChartAct::AliasCode("4120", company_), "BANKS");
  EXPECT_EQ(TTblChartAct::AliasCode("4110", company_), "4110");
  EXPECT_EQ(TTblChartAct::AliasCode("99", company_), "99");
}

TEST_P(ChartAccountsTest, FlagsAreDerivedAgainFromTheTablesThatUseTheAccount) {
  for (const char* code : {"1", "2", "3", "4", "5"}) Put(code);
  neighbours_.auxil = {"1"};
  neighbours_.bankDef = {"2"};
  neighbours_.interface = {"3"};
  Change("4", [](TTblChartAct& t) { t.FldWrBoolean(TTblChartAct::MAYGROUP, false); });  // transacted, no auxiliary
  std::string step;
  neighbours_.closingSteps = {{"3", "04"}};
  EXPECT_TRUE(At("3").IsChartUsedInActInterfaceClosingSteps("3", step));
  EXPECT_EQ(step, "04");
  const struct {
    const char* code;
    bool mayXact, mayGroup;
  } cases[] = {{"1", false, true}, {"2", true, false}, {"3", true, false}, {"4", true, false}, {"5", true, true}};
  for (const auto& c : cases) {
    Change(c.code, [](TTblChartAct& t) { t.SetOnOffChartAccountMayGroupMayXact(); });
    EXPECT_EQ(At(c.code).FldRdBoolean(TTblChartAct::MAYXACT), c.mayXact) << c.code;
    EXPECT_EQ(At(c.code).FldRdBoolean(TTblChartAct::MAYGROUP), c.mayGroup) << c.code;
  }
}

TEST_P(ChartAccountsTest, AChildTakesTheChartOptionsOfItsFather) {
  Put("7");
  Change("7", [](TTblChartAct& t) {
    t.SetTypDifChg(doeEoPeriodOnly);
    t.SetAcctRole(arProfLoss);
    t.SetUsualBal(ubCRbal);
    t.FldWrString(TTblChartAct::ACTSTEP, "03");
    t.FldWrMemo(TTblChartAct::COMMENTS, "sales");
    t.FldWrBoolean(TTblChartAct::IMPOSECCENTERUSAGE, true);
  });
  std::string fixed;
  int slot = 0, protect = 0;
  At("7").AppendTreeRecord(false, fixed, slot, protect);
  EXPECT_EQ(chart_->GetTypDifChg(), doeEoPeriodOnly);
  EXPECT_EQ(chart_->GetAcctRole(), arProfLoss);
  EXPECT_EQ(chart_->GetUsualBal(), ubCRbal);
  EXPECT_EQ(chart_->FldRdString(TTblChartAct::ACTSTEP), "03");
  EXPECT_EQ(chart_->FldRdMemo(TTblChartAct::COMMENTS), "sales");
  chart_->FldWrString(TTblChartAct::CODE, "70");
  chart_->SetActName("sales of goods");
  chart_->FldWrBoolean(TTblChartAct::IMPOSECCENTERUSAGE_SAMEAS, true);
  chart_->Post();
  EXPECT_TRUE(At("70").GetImposeCCenterUsage());
  Change("70", [](TTblChartAct& t) { t.FldWrBoolean(TTblChartAct::IMPOSECCENTERUSAGE_SAMEAS, false); });
  EXPECT_FALSE(At("70").GetImposeCCenterUsage());
}

TEST_P(ChartAccountsTest, CertificationKeepsFathersOutOfTransactionsAndCodesClean) {
  Put("6");
  Put("60", "6");
  Put("7A-1");
  Change("6", [](TTblChartAct& t) {
    t.FldWrBoolean(TTblChartAct::MAYXACT, true);
    t.FldWrBoolean(TTblChartAct::MAYGROUP, true);
    t.FldWrString(TTblChartAct::ACTSTEP, "04");
  });
  EXPECT_EQ(Certify(At("6")), (Texts{kCorrected + "invalid closing step to father account, set to default",
                                     kCorrected + "father account marked as Transactable",
                                     kCorrected + "father account marked as Groupable"}));
  EXPECT_EQ(At("6").FldRdString(TTblChartAct::ACTSTEP), "00");
  EXPECT_FALSE(At("6").FldRdBoolean(TTblChartAct::MAYXACT));
  const Texts found = Certify(At("7A-1"));
  EXPECT_NE(std::find(found.begin(), found.end(), kError + "invalid character [-] exists within code [7A-1]"),
            found.end());
  Change("60", [](TTblChartAct& t) { t.FldWrBoolean(TTblChartAct::MAYGROUP, false); });
  services_.switches.ExtraStrong = true;
  Certify(At("60"));
  EXPECT_TRUE(At("60").FldRdBoolean(TTblChartAct::MAYGROUP));
}

KELM_INSTANTIATE_ENGINE_TESTS(ChartAccountsTest);

}  // namespace
}  // namespace kelm::test
