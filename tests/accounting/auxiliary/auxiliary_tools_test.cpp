// The repair tools over the auxiliary tree on both engines: who may run
// them, the collapse of a tree into its root, the deletion of unused
// accounts and the automatic creation of VAT accounts, each with what it
// keeps, lists and leaves unchanged when it fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "accounting/auxiliary/auxiliary_neighbours.h"
#include "accounting/auxiliary/auxiliary_tree_cleanup.h"
#include "accounting/auxiliary/auxiliary_vat_accounts.h"
#include "app/core/company_settings.h"
#include "auxiliary_fixture.h"
#include "data/net_locks.h"

namespace kelm::test {
namespace {

using Texts = std::vector<std::string>;
using A = TTblAuxilAct;

// The transactions of the modules, as far as the tools ask about them.
class ModuleTransactions : public TAuxiliaryNeighbours {
 public:
  std::set<std::string> named;  // accounts a module transaction names
  Texts moves;                  // "from>to"
  bool AuxiliaryNamedByModuleTransactions(const CompanyContext&, std::string_view code) override {
    return named.count(std::string(code)) > 0;
  }
  void MoveAuxiliaryTransactions(const CompanyContext&, std::string_view from, std::string_view to) override {
    moves.push_back(std::string(from) + ">" + std::string(to));
  }
};

class AuxilToolsTest : public AuxilAccountTest {
 protected:
  void SetUp() override {
    AuxilAccountTest::SetUp();
    if (IsSkipped()) return;
    PutChart("411");
    PutChart("401");
    PutChart("445");
    TpCompanySettings(*company_).SetIsAccountingRebuildNeeded(false);
    // The lock table is there, as in the program.
    TpCustomTable::Create<TTblNetLocks>(session_->system())->Open();
    services_.events.clear();
  }
  std::vector<const TpTableClass*> ExtraClasses() override { return {&TTblNetLocks::StaticClass()}; }
  void Grouped(const std::string& code, const std::string& father, const std::string& grouping,
               const std::string& address = {}) {
    Put(code, father, "client " + code, [&](A& t) {
      t.FldWrString(A::CHARTACT, grouping);
      t.FldWrString(A::ADDRESS, address);
    });
  }
  // A salesman whose commissions go to that auxiliary: a reference the relation check keeps.
  void PutSalesmanOn(const std::string& auxiliary) {
    auto salesmen = TpCustomTable::CreateCompany<TTblSalesman>(session_->system(), *company_);
    salesmen->Insert();
    salesmen->FldWrString(TTblSalesman::CODE, "S" + std::to_string(++salesmen_));
    salesmen->FldWrString(TTblSalesman::NAME, "salesman of " + auxiliary);
    salesmen->FldWrBoolean(TTblSalesman::ISCOMMAUXIL, true);
    salesmen->FldWrString(TTblSalesman::COMMACT, auxiliary);
    salesmen->Post();
  }
  void PutRow(const std::string& code, const std::string& currency, int field, int64_t units) {
    rows_->GetAuxilCur(code, currency, true);
    rows_->FldWrAmount(field, Amt(units));
    rows_->Post();
  }
  // Every account as "code|father|grouping|address".
  Texts Accounts() {
    Texts out;
    aux_->Refresh();
    aux_->SetOrderPrimary();
    for (aux_->First(); aux_->HasRecord() && !aux_->Eof(); aux_->Next())
      out.push_back(aux_->FldRdString(A::CODE) + "|" + aux_->FldRdString(A::TREEFATHER) + "|" +
                    aux_->FldRdString(A::CHARTACT) + "|" + aux_->FldRdString(A::ADDRESS));
    return out;
  }
  Texts RowCodes() {
    Texts out;
    rows_->Refresh();
    rows_->SetOrderPrimary();
    for (rows_->First(); rows_->HasRecord() && !rows_->Eof(); rows_->Next())
      out.push_back(rows_->FldRdString(TTblAuxilCur::CODE) + "|" + rows_->FldRdString(TTblAuxilCur::CURRENCY));
    return out;
  }
  bool RebuildNeeded() { return TpCompanySettings(*company_).GetIsAccountingRebuildNeeded(); }
  Texts Everything() {
    Texts all = Accounts();
    for (const std::string& row : RowCodes()) all.push_back(row);
    all.push_back(RebuildNeeded() ? "rebuild" : "no rebuild");
    return all;
  }
  static bool StartsWith(const Texts& texts, const std::string& prefix) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(prefix, 0) == 0; });
  }

  int salesmen_ = 0;
  ModuleTransactions modules_;
  AuxiliaryNeighboursGuard modulesGuard_{modules_};
};

// ---- Who may run them ---------------------------------------------------------------------------

TEST_P(AuxilToolsTest, OnlyAnAdministratorAloneMayRunTheTools) {
  Grouped("T", {}, "411");
  Grouped("T.1", "T", "411");
  Put("VAT");
  const Texts before = Everything();
  const struct {
    const char* what;
    bool administrator;
    const char* otherLogin;  // the instance text of another operator's login
    std::string refusal;
  } cases[] = {
      {"an operator who is no administrator", false, nullptr, "only an administrator may run this tool"},
      {"another operator logged in", true, "Rana\\OP2\\PC-3\\rana",
       "this tool cannot run while other operators [OP2] are still logged in to the system"},
  };
  for (const auto& c : cases) {
    services_.administrator = c.administrator;
    std::string lockId;
    if (c.otherLogin) {
      ASSERT_TRUE(
          pGetLock(session_->system(), kLockScopeOperatorLogIn, nullptr, c.otherLogin, true, "", lockId, true));
    }
    TAuxilTreeCleanup cleanup(session_->system(), *company_);
    EXPECT_EQ(cleanup.TransactFathersDirectly().Refusal, c.refusal) << c.what;
    EXPECT_EQ(cleanup.DeleteNonTransactedAuxiliaries().Refusal, c.refusal) << c.what;
    TVatAccountsRequest request;
    request.RootAccount = "VAT";
    EXPECT_EQ(TAuxilVatAccountsCreation(session_->system(), *company_).Execute(request).Refusal, c.refusal)
        << c.what;
    EXPECT_EQ(Everything(), before) << c.what;
    pReleaseLock(session_->system(), lockId);
  }
}

// ---- Collapsing trees ---------------------------------------------------------------------------

TEST_P(AuxilToolsTest, ATreeOnOneGroupingAccountIsCollapsedIntoItsRoot) {
  // T: every terminal on 411, one below an intermediate account.
  Put("T");
  Grouped("T.0", "T", "", "zero");  // before the first grouping account met: it does not count
  Grouped("T.1", "T", "411", "first");
  Put("T.2", "T");
  Grouped("T.2.1", "T.2", "411", "second");
  PutRow("T.1", "USD", TTblAuxilCur::TXDBUSD, 10);
  PutRow("T.2.1", "EUR", TTblAuxilCur::OPCRCUR, 5);
  PutRow("T", "USD", TTblAuxilCur::TXDBUSD, 10);
  // U: two grouping accounts, untouched.
  Put("U");
  Grouped("U.1", "U", "411");
  Grouped("U.2", "U", "401");
  // W: a salesman's commissions go to its terminal, so the whole tree stays.
  Put("W");
  Grouped("W.1", "W", "411");
  PutSalesmanOn("W.1");
  services_.events.clear();

  const TAuxilCleanupOutcome outcome = TAuxilTreeCleanup(session_->system(), *company_).TransactFathersDirectly();
  EXPECT_EQ(outcome.Refusal, "");
  EXPECT_EQ(outcome.Changed, Texts{"T"});
  ASSERT_EQ(outcome.Kept.size(), 1u);
  EXPECT_EQ(outcome.Kept[0].rfind("W.1: ", 0), 0u) << outcome.Kept[0];
  EXPECT_EQ(Accounts(), (Texts{"T||411|second", "U|||", "U.1|U|411|", "U.2|U|401|", "W|||", "W.1|W|411|"}));
  EXPECT_EQ(RowCodes(), Texts{"T|USD"});
  EXPECT_FALSE(At("T").GetTreeHasChild());
  for (const char* move : {"T.0>T", "T.1>T", "T.2.1>T"})
    EXPECT_NE(std::find(modules_.moves.begin(), modules_.moves.end(), move), modules_.moves.end()) << move;
  EXPECT_TRUE(RebuildNeeded());
  EXPECT_TRUE(StartsWith(services_.events, "RcdDel")) << ::testing::PrintToString(services_.events);
}

TEST_P(AuxilToolsTest, ACollapseThatFailsChangesNothingAndLogsNothing) {
  Put("T");
  Grouped("T.1", "T", "411", "first");
  Grouped("T.2", "T", "411", "second");
  PutRow("T.1", "USD", TTblAuxilCur::OPDBUSD, 10);
  const Texts before = Everything();
  services_.events.clear();
  FailUpdatesOf("T", "aux_tools_fail_collapse");
  const TAuxilCleanupOutcome outcome = TAuxilTreeCleanup(session_->system(), *company_).TransactFathersDirectly();
  EXPECT_NE(outcome.Refusal.find("injected failure"), std::string::npos) << outcome.Refusal;
  EXPECT_EQ(outcome.Changed, Texts{});
  EXPECT_EQ(Everything(), before);
  EXPECT_EQ(services_.events, Texts{});
}

// ---- Deleting unused accounts ------------------------------------------------------------------

TEST_P(AuxilToolsTest, UnusedAccountsGoChildrenFirstAndWhatIsUsedStays) {
  Put("A");
  Grouped("A.1", "A", "411");
  Grouped("A.2", "A", "411");
  At("A.2").FldWrAmount(A::OPDBUSD, Amt(3));  // an opening
  aux_->Post();
  Put("B");
  Grouped("B.1", "B", "411");
  Grouped("C", {}, "411");
  PutRow("C", "EUR", TTblAuxilCur::OPDBCUR, 4);  // a total in its currency only
  Grouped("N", {}, "411");
  modules_.named.insert("N");
  Grouped("R", {}, "411");
  PutSalesmanOn("R");
  PutRow("B.1", "USD", TTblAuxilCur::OPDBUSD, 0);  // a row without totals goes with its account

  int steps = 0;
  const TAuxilCleanupOutcome outcome =
      TAuxilTreeCleanup(session_->system(), *company_).DeleteNonTransactedAuxiliaries([&] { ++steps; });
  EXPECT_EQ(outcome.Refusal, "");
  EXPECT_EQ(steps, 8);
  EXPECT_EQ(outcome.Changed, (Texts{"B.1", "B", "A.1"}));
  ASSERT_EQ(outcome.Kept.size(), 1u);
  EXPECT_EQ(outcome.Kept[0].rfind("R: ", 0), 0u) << outcome.Kept[0];
  EXPECT_EQ(Accounts(), (Texts{"A|||", "A.2|A|411|", "C||411|", "N||411|", "R||411|"}));
  EXPECT_EQ(RowCodes(), Texts{"C|EUR"});
  EXPECT_TRUE(RebuildNeeded());
}

// ---- VAT accounts -------------------------------------------------------------------------------

class AuxilVatToolTest : public AuxilToolsTest {
 protected:
  void PutParties() {
    Put("VAT");
    Put("JOHN", {}, "John", [](A& t) { t.FldWrString(A::CHARTACT, "411"); });
    Put("MARY", {}, "Mary", [](A& t) { t.FldWrString(A::CHARTACT, "401"); });
  }
  TVatAccountsOutcome Run(const std::function<void(TVatAccountsRequest&)>& fill = {}) {
    TVatAccountsRequest request;
    request.RootAccount = "VAT";
    request.GroupingAccountToSet = "445";
    if (fill) fill(request);
    return TAuxilVatAccountsCreation(session_->system(), *company_).Execute(request);
  }
  // "code|name|grouping|regular VAT|service VAT"
  std::string Account(const std::string& code) {
    aux_->Refresh();
    At(code);
    return code + "|" + aux_->GetActName() + "|" + aux_->FldRdString(A::CHARTACT) + "|" +
           aux_->FldRdString(A::VATACCOUNT) + "|" + aux_->FldRdString(A::VATACCOUNTSRVITM);
  }
};

TEST_P(AuxilVatToolTest, EachAuxiliaryGetsItsVatAccountUnderTheRoot) {
  PutParties();
  const TVatAccountsOutcome first = Run([](TVatAccountsRequest& r) {
    r.TerminalChar = "S";
    r.AssignTo = vaaRegularAndServiceItems;
  });
  EXPECT_EQ(first.Refusal, "");
  EXPECT_EQ(first.Failed, Texts{});
  EXPECT_EQ(first.Assigned, 2);
  EXPECT_EQ(Account("VAT.JOHN"), "VAT.JOHN|John|||");
  EXPECT_EQ(Account("VAT.JOHN.S"), "VAT.JOHN.S|VAT/John|445||");
  EXPECT_EQ(Account("JOHN"), "JOHN|John|411|VAT.JOHN.S|VAT.JOHN.S");
  EXPECT_EQ(Account("MARY"), "MARY|Mary|401|VAT.MARY.S|VAT.MARY.S");
  // Again: the accounts made are VAT accounts already and get none; the others' exist.
  const TVatAccountsOutcome again = Run([](TVatAccountsRequest& r) { r.TerminalChar = "S"; });
  EXPECT_EQ(again.Failed, (Texts{"VAT.JOHN.S (code already exists)", "VAT.MARY.S (code already exists)"}));
  EXPECT_EQ(again.Assigned, 0);
}

TEST_P(AuxilVatToolTest, WithoutTerminalCharacterASecondRunListsEveryAccountMade) {
  PutParties();
  const TVatAccountsOutcome first = Run([](TVatAccountsRequest& r) { r.GroupingAccount = "411"; });
  EXPECT_EQ(first.Assigned, 1);
  EXPECT_EQ(Account("VAT.JOHN"), "VAT.JOHN|VAT/John|445||");
  EXPECT_EQ(Account("JOHN"), "JOHN|John|411|VAT.JOHN|");
  EXPECT_EQ(Run().Failed, (Texts{"VAT.JOHN (code already exists)"}));
  EXPECT_EQ(Account("MARY"), "MARY|Mary|401|VAT.MARY|");
}

TEST_P(AuxilVatToolTest, TheLimitIsTheCodeSizeOfTheTable) {
  const struct {
    const char* what;
    bool budget;  // a company keeping a government budget: codes of 20
    std::string code, terminal;
    std::string failure;  // empty: created
  } cases[] = {
      {"17 characters in a company of 16", false, "ABCDEFGHIJKLM", "",
       "VAT.ABCDEFGHIJKLM (exceeded the number of allowed characters)"},
      {"20 characters in a company of 20", true, "ABCDEFGHIJKLMNOP", "", ""},
      {"its terminal sub-account beyond 20", true, "ABCDEFGHIJKLMNOP", "S",
       "VAT.ABCDEFGHIJKLMNOP.S (exceeded the number of allowed characters)"},
  };
  int number = 2;
  for (const auto& c : cases) {
    // A second company keeping a budget widens the codes of every company.
    company_ = &AddCompany("V" + std::to_string(number), number, CompanyOptions());
    std::vector<const CompanyContext*> companies{company_};
    ++number;
    if (c.budget) {
      companies.push_back(&AddCompany("G" + std::to_string(number), number, {HasAccounting, HasGovBudgeting}));
      ++number;
    }
    Open(companies);
    PutChart("411");
    PutChart("445");
    Put("VAT");
    Put(c.code, {}, "party", [](A& t) { t.FldWrString(A::CHARTACT, "411"); });
    const TVatAccountsOutcome outcome = Run([&](TVatAccountsRequest& r) { r.TerminalChar = c.terminal; });
    EXPECT_EQ(outcome.Failed, c.failure.empty() ? Texts{} : Texts{c.failure}) << c.what;
    EXPECT_EQ(At(c.code).FldRdString(A::VATACCOUNT), c.failure.empty() ? "VAT." + c.code : "") << c.what;
    aux_->SetOrderPrimary();
    EXPECT_EQ(aux_->SeekExact({TpKey("VAT." + c.code)}), c.failure.empty()) << c.what << ": nothing half made";
  }
}

TEST_P(AuxilVatToolTest, AFailingAuxiliaryKeepsNothingOfItsOwnAndTheOthersGoOn) {
  PutParties();
  FailUpdatesOf("MARY", "aux_tools_fail_vat");
  const TVatAccountsOutcome outcome = Run();
  EXPECT_EQ(outcome.Assigned, 1);
  ASSERT_EQ(outcome.Failed.size(), 1u);
  EXPECT_EQ(outcome.Failed[0].rfind("MARY (", 0), 0u) << outcome.Failed[0];
  EXPECT_EQ(Account("JOHN"), "JOHN|John|411|VAT.JOHN|");
  aux_->SetOrderPrimary();
  EXPECT_FALSE(aux_->SeekExact({TpKey("VAT.MARY")}));
}

TEST_P(AuxilVatToolTest, ARunWithoutAUsableRootOrWithHalfACategoryRangeIsRefused) {
  PutParties();
  Put("USED", {}, "used", [](A& t) {
    t.FldWrString(A::CHARTACT, "411");
    t.FldWrBoolean(A::HASXACTION, true);
  });
  const Texts before = Everything();
  const struct {
    const char* what;
    std::function<void(TVatAccountsRequest&)> fill;
    std::string refusal;
  } cases[] = {
      {"no root", [](TVatAccountsRequest& r) { r.RootAccount.clear(); }, "please specify the root VAT account"},
      {"an unknown root", [](TVatAccountsRequest& r) { r.RootAccount = "NOPE"; },
       "please specify the root VAT account"},
      {"a root with transactions", [](TVatAccountsRequest& r) { r.RootAccount = "USED"; },
       "Auxiliary has transactions. Cannot be selected"},
      {"one category only", [](TVatAccountsRequest& r) { r.CategoryFrom = "STANDARD"; },
       "please specify a category"},
      {"a terminal character that is a level", [](TVatAccountsRequest& r) { r.TerminalChar = "."; },
       "the terminal character must be one capital letter or digit"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.fill).Refusal, c.refusal) << c.what;
    EXPECT_EQ(Everything(), before) << c.what;
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(AuxilToolsTest);
KELM_INSTANTIATE_ENGINE_TESTS(AuxilVatToolTest);

}  // namespace
}  // namespace kelm::test
