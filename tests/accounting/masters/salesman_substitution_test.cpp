// The substitution of default salesmen on both engines: which customers a
// replacement or a first default reaches within the scopes of customers,
// routes and categories, the refusals of the salesmen chosen, and a stop or
// a failure that leaves every customer as it was.
#include <gtest/gtest.h>

#include "accounting/masters/masters_fixture.h"
#include "accounting/masters/route_auxiliary_table.h"
#include "accounting/masters/route_table.h"
#include "accounting/masters/salesman_substitution.h"
#include "data/query.h"

namespace kelm::test {
namespace {

class SalesmanSubstitutionTest : public MastersTest {
 protected:
  void SetUp() override {
    MastersTest::SetUp();
    if (IsSkipped()) return;
    PutSalesman("A");
    PutSalesman("B");
    // C1 and C2 are A's, C1.1 takes A from its father, C3 has none, C4 is B's.
    for (const auto& [code, father, salesman] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"C1", "", "A"}, {"C1.1", "C1", "A"}, {"C2", "", "A"}, {"C3", "", ""}, {"C4", "", "B"}}) {
      PutAuxiliary(code, father);
      aux_->SetOrderPrimary();
      ASSERT_TRUE(aux_->SeekExact({TpKey(code)}));
      aux_->FldWrString(TTblAuxilAct::DEFAULTSALESMAN, salesman);
      aux_->FldWrBoolean(TTblAuxilAct::SALESMAN_SAMEAS, !father.empty());
      aux_->Post();
    }
    // Route R1 visits C2.
    auto routes = TpCustomTable::CreateCompany<TTblRoutes>(sys(), *company_);
    routes->Insert();
    routes->FldWrString(TTblRoutes::CODE, "R1");
    routes->FldWrString(TTblRoutes::NAME, "route R1");
    routes->Post();
    TTblRouteAuxil& list = routes->GetTableRouteAuxil();
    list.SetOrderByRoute("R1");
    list.Insert();
    list.FldWrString(TTblRouteAuxil::AUXIL, "C2");
    list.Post();
  }
  // "code:salesman" of every customer.
  std::vector<std::string> Salesmen() {
    auto table = TpCustomTable::CreateCompany<TTblAuxilAct>(sys(), *company_);
    std::vector<std::string> out;
    table->SetOrderPrimary();
    for (table->First(); table->HasRecord() && !table->Eof(); table->Next())
      out.push_back(table->FldRdString(TTblAuxilAct::CODE) + ":" + table->FldRdString(TTblAuxilAct::DEFAULTSALESMAN));
    return out;
  }
  static TSalesmanSubstitution Replace(const std::string& replaced, const std::string& target) {
    TSalesmanSubstitution s;
    s.replaced = replaced, s.target = target;
    return s;
  }
  void Sql(const std::string& sql) {
    TpQuery query(sys());
    query.Add(sql);
    query.ExecSQL();
  }
};

TEST_P(SalesmanSubstitutionTest, TheSubstitutionReachesTheCustomersInScopeThatOwnTheirSalesman) {
  const std::vector<std::string> before{"C1:A", "C1.1:A", "C2:A", "C3:", "C4:B"};
  struct Case {
    const char* what;
    std::function<void(TSalesmanSubstitution&)> scope;
    int changed;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"A replaced by B everywhere; the inherited one follows its father", [](TSalesmanSubstitution&) {}, 2,
       {"C1:B", "C1.1:B", "C2:B", "C3:", "C4:B"}},
      {"the inherited one alone in scope is not changed",
       [](TSalesmanSubstitution& s) { s.auxiliaries = {false, "C1.1", "C1.1"}; }, 0, before},
      {"a first default for those without one only",
       [](TSalesmanSubstitution& s) { s.mode = smSetDefaultSalesman, s.replaced.clear(); }, 1,
       {"C1:A", "C1.1:A", "C2:A", "C3:B", "C4:B"}},
      {"customers from C2 on", [](TSalesmanSubstitution& s) { s.auxiliaries = {false, "C2", "C9"}; }, 1,
       {"C1:A", "C1.1:A", "C2:B", "C3:", "C4:B"}},
      {"customers on routes R1 to R1", [](TSalesmanSubstitution& s) { s.routes = {false, "R1", "R1"}; }, 1,
       {"C1:A", "C1.1:A", "C2:B", "C3:", "C4:B"}},
      {"routes none of them is on", [](TSalesmanSubstitution& s) { s.routes = {false, "S", "T"}; }, 0, before},
      {"categories none of them has", [](TSalesmanSubstitution& s) { s.categories = {false, "A", "Z"}; }, 0, before},
  };
  for (const Case& c : cases) {
    TSalesmanSubstitution s = Replace("A", "B");
    c.scope(s);
    db::Transaction undo(sys().Connection());
    EXPECT_EQ(SubstituteDefaultSalesmen(sys(), *company_, s), c.changed) << c.what;
    EXPECT_EQ(Salesmen(), c.after) << c.what;
    // Each case starts from the same customers.
  }
}

TEST_P(SalesmanSubstitutionTest, TheSalesmenChosenAreCheckedInTheOrderTheOperatorMeetsThem) {
  const struct Case {
    TSalesmanSubstitution substitution;
    TSubstitutionField field;
    std::string message;
  } cases[] = {
      {Replace("", "B"), sfReplacedSalesman, "you must choose a salesman"},
      {Replace("A", ""), sfTargetSalesman, "you must choose a salesman"},
      {Replace("A", "A"), sfTargetSalesman, "you cannot replace the same salesman by itself"},
      {Replace("O'B", "A"), sfReplacedSalesman,
       "replacing default salesman: this salesman is not used as a default-salesman for any auxiliary"},
      {Replace("A", "B"), sfNone, ""},
      {TSalesmanSubstitution{smSetDefaultSalesman, "", "B", {}, {}, {}}, sfNone, ""},
  };
  for (const Case& c : cases) {
    const TSubstitutionProblem problem = CheckSubstitutionSalesmen(sys(), *company_, c.substitution);
    EXPECT_EQ(problem.field, c.field) << c.message;
    EXPECT_EQ(problem.message, c.message);
  }
}

TEST_P(SalesmanSubstitutionTest, AStopOrAFailureLeavesEveryCustomerAsItWas) {
  const std::vector<std::string> before = Salesmen();
  int told = 0;
  EXPECT_EQ(SubstituteDefaultSalesmen(sys(), *company_, Replace("A", "B"),
                                      [&](int walked) { return ++told, walked < 3; }),
            std::nullopt);
  EXPECT_EQ(told, 3);
  EXPECT_EQ(Salesmen(), before);
  // The second customer to change cannot be stored: the first goes back too.
  const std::string table = TpCustomTable::TablePhysicalName(TTblAuxilAct::StaticClass(), company_.get());
  if (GetParam() == db::EngineKind::SQLite) {
    Sql("create temp trigger subst_fail before update on " + table +
        " when new.code = 'C2' begin select raise(abort, 'injected failure'); end");
  } else {
    Sql("create function public.m22e_subst_fail() returns trigger language plpgsql as $f$ begin if new.code = 'C2' "
        "then raise exception 'injected failure'; end if; return new; end $f$");
    Sql("create trigger subst_fail before update on " + table +
        " for each row execute function public.m22e_subst_fail()");
  }
  EXPECT_ANY_THROW(SubstituteDefaultSalesmen(sys(), *company_, Replace("A", "B")));
  EXPECT_EQ(Salesmen(), before);
}

KELM_INSTANTIATE_ENGINE_TESTS(SalesmanSubstitutionTest);

}  // namespace
}  // namespace kelm::test
