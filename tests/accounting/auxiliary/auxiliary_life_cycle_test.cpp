// What a save of an auxiliary account does besides storing it: the change
// log, and the salesman and tax number handed down to the sub-accounts, all
// of it stored together or not at all.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "auxiliary_fixture.h"
#include "accounting/branch_neighbours.h"
#include "data/export_needed_flags.h"
#include "data/query.h"
#include "foundation/regional.h"

namespace kelm::test {
namespace {

using A = TTblAuxilAct;

class AuxilLifeCycleTest : public AuxilAccountTest {
 protected:
  void SetUp() override {
    AuxilAccountTest::SetUp();
    if (IsSkipped()) return;
    InstallBranchNeighbours(&branchNeighbours_);
    auto salesmen = TpCustomTable::CreateCompany<TTblSalesman>(session_->system(), *company_);
    for (const char* code : {"S1", "S2"}) {
      salesmen->Insert();
      salesmen->FldWrString(TTblSalesman::CODE, code);
      salesmen->FldWrString(TTblSalesman::NAME, std::string("salesman ") + code);
      salesmen->Post();
    }
    PutChart("411");
    PutChart("412");
  }
  void TearDown() override {
    InstallBranchNeighbours(nullptr);
    AuxilAccountTest::TearDown();
  }
  BranchNeighbours branchNeighbours_;  // nothing asked of it here

  // An account following its father's salesman and tax number or not.
  void PutFollowing(const std::string& code, const std::string& father, bool follows) {
    Put(code, father, "client " + code, [&](A& t) {
      t.FldWrString(A::DEFAULTSALESMAN, "S1");
      t.FldWrBoolean(A::SALESMAN_SAMEAS, follows);
      t.FldWrString(A::MINISTRYOFFINANCENBR, "OLD");
      t.FldWrBoolean(A::MINOFFINANCENBR_SAMEAS, follows);
      t.FldWrString(A::CHARTACT, "411");
    });
  }
  // F has followers two levels down, one account that keeps its own, and a
  // tree whose code differs from F_1 only where F_1 has "_".
  void PutTree() {
    PutFollowing("F_1", {}, false);
    PutFollowing("F_1.1", "F_1", true);
    PutFollowing("F_1.1.1", "F_1.1", true);
    PutFollowing("F_1.2", "F_1", false);
    PutFollowing("FX1", {}, false);
    PutFollowing("FX1.1", "FX1", true);
    PutFollowing("FX1.1.1", "FX1.1", true);
  }
  // Each account as "salesman|tax number", read afresh.
  std::map<std::string, std::string> Stored() {
    auto fresh = TpCustomTable::CreateCompany<TTblAuxilAct>(session_->system(), *company_);
    std::map<std::string, std::string> out;
    fresh->SetOrderPrimary();
    for (fresh->First(); !fresh->Eof(); fresh->Next())
      out[fresh->FldRdString(A::CODE)] =
          fresh->FldRdString(A::DEFAULTSALESMAN) + "|" + fresh->FldRdString(A::MINISTRYOFFINANCENBR);
    return out;
  }
  // Branches with tags A, B, ... in this order; ranks 1, 2, ...
  void PutBranches(std::vector<std::string> codes) {
    auto branches = TpCustomTable::CreateCompany<TTblBranch>(session_->system(), *company_);
    char tag = 'A';
    for (const std::string& code : codes) {
      branches->Insert();
      branches->FldWrString(TTblBranch::CODE, code);
      branches->FldWrString(TTblBranch::NAME, "branch " + code);
      branches->FldWrString(TTblBranch::BRANCHTAG, std::string(1, tag++));
      branches->Post();
    }
  }
  std::vector<std::string> ChangeEvents() {
    std::vector<std::string> out;
    for (const std::string& e : services_.events)
      if (e.rfind("AUXCHNG: ", 0) == 0) out.push_back(e.substr(9));
    return out;
  }
};

TEST_P(AuxilLifeCycleTest, AnEditedAccountLogsEachChangeInOrder) {
  const struct {
    const char* what;
    bool logOn;
    std::function<void(A&)> change;
    std::vector<std::string> expected;
  } cases[] = {
      {"salesman and grouping account", true,
       [](A& t) {
         t.FldWrString(A::CHARTACT, "412");
         t.FldWrString(A::DEFAULTSALESMAN, "S2");
       },
       {"auxiliary [C] has its salesman changed from S1 to S2",
        "auxiliary [C] has its grouping account changed from 411 to 412"}},
      {"price list by category and price list", true,
       [](A& t) {
         t.FldWrString(A::PRICELIST, "SPECIAL");
         t.FldWrBoolean(A::PRICELISTPERCATG, true);
       },
       {"auxiliary [C] has its price list changed from STANDARD to as per category",
        "auxiliary [C] has its pricelist changed from STANDARD to SPECIAL"}},
      {"price list by category turned off", true, [](A& t) { t.FldWrBoolean(A::PRICELISTPERCATG, false); },
       {"auxiliary [C] has its price list changed from as per category to STANDARD "}},
      {"credit ceiling and category", true,
       [](A& t) {
         t.FldWrAmount(A::CREDITMAX, Amt(1500));
         t.FldWrString(A::CATEGORY, "STANDARD");
       },
       {"auxiliary [C] has its credit ceiling changed from 0.00 to 1,500.00",
        "auxiliary [C] has its category changed from  to STANDARD"}},
      {"the log off", false, [](A& t) { t.FldWrString(A::DEFAULTSALESMAN, "S2"); }, {}},
      {"nothing changed", true, [](A&) {}, {}},
  };
  for (const auto& c : cases) {
    Put("C", {}, "client C", [&](A& t) {
      t.FldWrString(A::DEFAULTSALESMAN, "S1");
      t.FldWrString(A::CHARTACT, "411");
      t.FldWrString(A::PRICELIST, "STANDARD");
      t.FldWrBoolean(A::PRICELISTPERCATG, c.what == std::string("price list by category turned off"));
    });
    aux_->FLogEventOnChangesofProps = c.logOn;
    services_.events.clear();
    A& t = At("C");
    t.Edit();
    c.change(t);
    t.Post();
    EXPECT_EQ(ChangeEvents(), c.expected) << c.what;
    aux_->FLogEventOnChangesofProps = false;
    At("C").DeleteWithoutLog();
  }
}

TEST_P(AuxilLifeCycleTest, AFathersSalesmanGoesDownItsSubtreeAndItsTaxNumberToItsChildren) {
  const struct {
    const char* what;
    TUserFiscalRegion region;
    std::function<void(A&)> change;
    std::map<std::string, std::string> expected;
  } cases[] = {
      {"a new salesman", usrRegionAny, [](A& t) { t.FldWrString(A::DEFAULTSALESMAN, "S2"); },
       {{"F_1", "S2|OLD"}, {"F_1.1", "S2|OLD"}, {"F_1.1.1", "S2|OLD"}, {"F_1.2", "S1|OLD"}, {"FX1", "S1|OLD"},
        {"FX1.1", "S1|OLD"}, {"FX1.1.1", "S1|OLD"}}},
      {"a new tax number in Lebanon", usrRegionLebanon, [](A& t) { t.FldWrString(A::MINISTRYOFFINANCENBR, "NEW"); },
       {{"F_1", "S1|NEW"}, {"F_1.1", "S1|NEW"}, {"F_1.1.1", "S1|OLD"}, {"F_1.2", "S1|OLD"}, {"FX1", "S1|OLD"},
        {"FX1.1", "S1|OLD"}}},
      {"a new tax number in Jordan", usrRegionJordan, [](A& t) { t.FldWrString(A::MINISTRYOFFINANCENBR, "NEW"); },
       {{"F_1", "S1|NEW"}, {"F_1.1", "S1|NEW"}, {"F_1.1.1", "S1|OLD"}, {"F_1.2", "S1|OLD"}}},
      {"a new tax number elsewhere", usrRegionAny, [](A& t) { t.FldWrString(A::MINISTRYOFFINANCENBR, "NEW"); },
       {{"F_1", "S1|NEW"}, {"F_1.1", "S1|OLD"}, {"F_1.1.1", "S1|OLD"}, {"F_1.2", "S1|OLD"}}},
  };
  for (const auto& c : cases) {
    PutTree();
    {
      SystemRights rights("01", c.region);
      A& t = At("F_1");
      t.Edit();
      c.change(t);
      t.Post();
    }
    std::map<std::string, std::string> stored = Stored();
    for (const auto& [code, expected] : c.expected) EXPECT_EQ(stored[code], expected) << c.what << " " << code;
    Sql("delete from " + TpCustomTable::TablePhysicalName(A::StaticClass(), company_));
  }
}

TEST_P(AuxilLifeCycleTest, AFailedCascadeLeavesTheSaveUndoneAndLogsNothing) {
  PutTree();
  const std::map<std::string, std::string> before = Stored();
  FailUpdatesOf("F_1.1.1", "aux_life_fail");
  aux_->FLogEventOnChangesofProps = true;
  services_.events.clear();
  A& t = At("F_1");
  t.Edit();
  t.FldWrString(A::DEFAULTSALESMAN, "S2");
  EXPECT_THROW(t.Post(), std::exception);
  EXPECT_EQ(Stored(), before);
  EXPECT_TRUE(ChangeEvents().empty());
  EXPECT_EQ(At("F_1").FldRdString(A::DEFAULTSALESMAN), "S1");
}

TEST_P(AuxilLifeCycleTest, ANewAccountOfACategoryTakesTheCodeAfterItsLastAccount) {
  auto categories = TpCustomTable::CreateCompany<TTblAuxCategory>(session_->system(), *company_);
  for (const char* code : {"A", "A.B", "C", "E", "W"}) {
    const std::string text(code);
    const auto dot = text.rfind('.');
    categories->Insert();
    categories->FldWrString(TTblAuxCategory::CODE, text);
    categories->FldWrString(TTblAuxCategory::TREEFATHER, dot == std::string::npos ? "" : text.substr(0, dot));
    categories->FldWrString(TTblAuxCategory::NAME, "category " + text);
    categories->Post();
  }
  const auto inCategory = [](const char* category) {
    return [category](A& t) { t.FldWrString(A::CATEGORY, category); };
  };
  Put("CL12", {}, "client CL12", inCategory("C"));
  Put("CL10", {}, "client CL10", inCategory("C"));
  Put("P12", {}, "client P12", inCategory("A"));
  Put("P12.5", "P12", "client P12.5", inCategory("E"));
  Put("P13", {}, "client P13", inCategory("A"));
  for (int digit = 0; digit <= 9; ++digit) {
    const std::string code = "W" + std::to_string(digit);
    Put(code, {}, "client " + code, inCategory("W"));
  }
  const struct {
    const char* category;
    const char* code;
    bool warned;
  } cases[] = {
      {"A.B", "A-B-0001", false},
      {"C", "CL13", false},
      // The last account's tree root is counted on, past the codes taken.
      {"E", "P14", false},
      {"W", "", true},
      {"NONE", "", false},
  };
  for (const auto& c : cases) {
    std::string code = "?", warning = "?";
    aux_->CreateNewAuxilByCategory(c.category, code, warning);
    EXPECT_EQ(code, c.code) << c.category;
    EXPECT_EQ(warning.empty(), !c.warned) << c.category;
  }
}

TEST_P(AuxilLifeCycleTest, EachBranchHasItsFlagAtItsRank) {
  PutBranches({"01", "02", "03"});
  // A rank no flag position has.
  Sql("update " + TpCustomTable::TablePhysicalName(TTblBranch::StaticClass(), company_) +
      " set branchrank = '37' where code = '03'");
  const std::string rest(34, 'T');
  const struct {
    const char* branch;
    TExportNeededFlag flag;
    std::string flags;  // after the write, from "TT" stored
    bool read;          // the flag read back
  } cases[] = {
      {"02", efExported, "To" + rest, true},
      {"01", efExported, "oT" + rest, true},
      {"01", efToBeExported, "TT" + rest, false},
      {"03", efExported, "TT", false},
      {"09", efExported, "TT" + rest, true},
  };
  for (const auto& c : cases) {
    Put("C", {}, "client C", [](A& t) { t.FldWrString(A::EXPORTNEEDED, "TT"); });
    A& t = At("C");
    t.SetBranchExportFlag(c.branch, c.flag);
    t.Post();
    EXPECT_EQ(At("C").FldRdString(A::EXPORTNEEDED), c.flags) << c.branch;
    EXPECT_EQ(At("C").GetBranchExportFlag(c.branch), c.read) << c.branch;
    At("C").DeleteWithoutLog();
  }
}

TEST_P(AuxilLifeCycleTest, AnAccountGoesToABranchWhenItsCategoryOrACategoryBelowItDoes) {
  PutBranches({"01"});
  auto categories = TpCustomTable::CreateCompany<TTblAuxCategory>(session_->system(), *company_);
  for (const char* code : {"GOES", "STAYS"}) {
    categories->Insert();
    categories->FldWrString(TTblAuxCategory::CODE, code);
    categories->FldWrString(TTblAuxCategory::NAME, code);
    categories->Post();
  }
  categories->SetOrderPrimary();
  ASSERT_TRUE(categories->SeekExact({TpKey("STAYS")}));
  categories->SetIsExportedToBranchFlag("01", 1);
  categories->Post();
  const auto inCategory = [](const char* category) {
    return [category](A& t) { t.FldWrString(A::CATEGORY, category); };
  };
  Put("F", {}, "client F", inCategory("STAYS"));
  Put("F.1", "F", "client F.1", inCategory("STAYS"));
  Put("F.2", "F", "client F.2", inCategory("STAYS"));
  Put("F.2.1", "F.2", "client F.2.1", inCategory("GOES"));
  Put("G", {}, "client G", inCategory("GOES"));
  Put("G.1", "G", "client G.1", inCategory("STAYS"));
  const struct {
    const char* code;
    bool exportable;
  } cases[] = {
      {"F", true}, {"F.1", false}, {"F.2", true}, {"F.2.1", true}, {"G", false}, {"G.1", false}, {"NONE", false},
  };
  for (const auto& c : cases) EXPECT_EQ(aux_->IsAuxilExportableToBranch(c.code, "01"), c.exportable) << c.code;
}

TEST_P(AuxilLifeCycleTest, ADuplicateTakesTheSourcesOptionsUnderItsNewCodeAndName) {
  Put("S", {}, "source S");
  Put("S.1", "S", "source S.1", [](A& t) {
    t.FldWrString(A::DEFAULTSALESMAN, "S2");
    t.FldWrString(A::CHARTACT, "412");
    t.FldWrAmount(A::INVDISCOUNT, Amt(7));
    t.FldWrAmount(A::TXDBUSD, Amt(500));
    t.FldWrAmount(A::UNPAIDINVAMNTINBASE, Amt(300));
    t.FldWrBoolean(A::HASXACTION, true);
    t.FldWrString(A::MINISTRYOFFINANCENBR, "TAX-1");
    t.FldWrString(A::SECONDDESCRIPTION, "second");
    t.FldWrString(A::EXPORTNEEDED, std::string(36, 'o'));
  });
  const struct {
    const char* what;
    bool frontOffice, asChild;
    const char* code;
    const char* father;  // of the copy; "-" when no copy is made
  } cases[] = {
      {"a brother", false, false, "S.2", "S"},
      {"a child", false, true, "S.1.1", "S.1"},
      {"from the front office", true, false, "N", ""},
      {"from the front office under a taken code", true, false, "S", "-"},
  };
  for (const auto& c : cases) {
    if (!c.frontOffice) {
      aux_->Insert();
      aux_->FldWrString(A::CODE, c.code);
    }
    const bool made = aux_->DuplicateAuxil(c.frontOffice, "S.1", c.asChild, c.code, "copy " + std::string(c.code),
                                           "new street");
    if (!c.frontOffice) aux_->Post();
    EXPECT_EQ(made, std::string(c.father) != "-") << c.what;
    if (!made) continue;
    A& t = At(c.code);
    EXPECT_EQ(t.FldRdString(A::TREEFATHER), c.father) << c.what;
    EXPECT_EQ(t.GetActName(), "copy " + std::string(c.code)) << c.what;
    EXPECT_EQ(t.FldRdString(A::SMARTNAME), "copy " + std::string(c.code)) << c.what;
    EXPECT_EQ(t.FldRdMemo(A::ADDRESSMEMO), "new street") << c.what;
    EXPECT_EQ(t.FldRdString(A::DEFAULTSALESMAN), "S2") << c.what;
    EXPECT_EQ(t.FldRdString(A::CHARTACT), "412") << c.what;
    EXPECT_EQ(t.FldRdAmount(A::INVDISCOUNT), Amt(7)) << c.what;
    EXPECT_EQ(t.FldRdAmount(A::TXDBUSD), Amt(0)) << c.what;
    EXPECT_EQ(t.FldRdAmount(A::UNPAIDINVAMNTINBASE), Amt(0)) << c.what;
    EXPECT_FALSE(t.FldRdBoolean(A::HASXACTION)) << c.what;
    EXPECT_EQ(t.FldRdString(A::MINISTRYOFFINANCENBR), "") << c.what;
    EXPECT_EQ(t.FldRdString(A::SECONDDESCRIPTION), "") << c.what;
    EXPECT_EQ(t.GetExportNeeded(), std::string(36, 'T')) << c.what;
  }
  EXPECT_EQ(At("S").GetActName(), "source S");
}

TEST_P(AuxilLifeCycleTest, AFatherLeftAloneWithoutAnAdministrativeAccountAboveBecomesOne) {
  const auto admin = [](bool value) { return [value](A& t) { t.FldWrBoolean(A::ISADMINISTRATIVE, value); }; };
  Put("R", {}, "root R", admin(false));
  Put("R.1", "R", "only child", admin(true));
  Put("T", {}, "root T", admin(false));
  Put("T.1", "T", "first", admin(true));
  Put("T.2", "T", "second", admin(true));
  Put("A", {}, "admin A", admin(true));
  Put("A.B", "A", "branch B", admin(false));
  Put("A.B.1", "A.B", "sub 1", admin(false));
  const struct {
    const char* deleted;
    const char* father;
    std::string expected;  // admin flag|administrative name|smart name of the father
  } cases[] = {
      {"R.1", "R", "T|root R|root R"},
      {"T.1", "T", "F||root T"},
      {"A.B.1", "A.B", "F||branch B"},
  };
  for (const auto& c : cases) {
    At(c.deleted).Delete();
    A& father = At(c.father);
    EXPECT_EQ(std::string(father.GetIsAdministrative() ? "T" : "F") + "|" +
                  father.FldRdString(A::ADMINSTRATIVENAME) + "|" + father.FldRdString(A::SMARTNAME),
              c.expected)
        << c.deleted;
  }
}

TEST_P(AuxilLifeCycleTest, SubAccountsAreRefusedUnderADiscontinuedOrTransactedAccount) {
  const struct {
    const char* what;
    std::function<void(A&)> fill;
    std::string reason;
  } cases[] = {
      {"discontinued", [](A& t) { t.FldWrDate(A::DISCONTDATE, 45000); }, "auxiliary account has been discontinued"},
      {"with transactions", [](A& t) { t.FldWrBoolean(A::HASXACTION, true); },
       "auxiliary account has transactions already"},
      {"plain", [](A&) {}, ""},
  };
  for (const auto& c : cases) {
    Put("C", {}, "client C", c.fill);
    std::string reason = "?";
    EXPECT_EQ(At("C").MayHaveSubItems(reason), c.reason.empty()) << c.what;
    EXPECT_EQ(reason, c.reason) << c.what;
    At("C").DeleteWithoutLog();
  }
}

TEST_P(AuxilLifeCycleTest, AWarningMessageOfBlanksIsNoWarning) {
  const struct {
    const char* memo;
    bool warns;
    const char* text;
  } cases[] = {
      {"  pays late \n", true, "pays late"},
      {" \n\t ", false, ""},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    Put("C", {}, "client C", [&](A& t) { t.FldWrMemo(A::WARNINGMESSAGE, c.memo); });
    std::string text = "?";
    EXPECT_EQ(At("C").RecordHasSomethingToWarnAbout(text), c.warns) << c.memo;
    EXPECT_EQ(text, c.text) << c.memo;
    At("C").DeleteWithoutLog();
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(AuxilLifeCycleTest);

}  // namespace
}  // namespace kelm::test
