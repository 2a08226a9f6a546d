// The routes and their customers on both engines: ranks given at the end of
// a route, moves that swap neighbours, removals that close the gap, the
// question whether a customer is on a range of routes, and the export of
// terminal routes in the old and the new tags.
#include <gtest/gtest.h>

#include "accounting/masters/masters_fixture.h"
#include "accounting/masters/route_auxiliary_table.h"
#include "accounting/masters/route_table.h"
#include "foundation/dates.h"
#include "foundation/integer_text.h"
#include "foundation/system_clock.h"

namespace kelm::test {
namespace {

class RouteTableTest : public MastersTest {
 protected:
  void SetUp() override {
    MastersTest::SetUp();
    if (IsSkipped()) return;
    routes_ = TpCustomTable::CreateCompany<TTblRoutes>(sys(), *company_);
  }
  void TearDown() override {
    routes_.reset();
    MastersTest::TearDown();
  }
  void PutRoute(const std::string& code, const std::string& salesman = {}) {
    routes_->Insert();
    routes_->FldWrString(TTblRoutes::CODE, code);
    routes_->FldWrString(TTblRoutes::TREEFATHER, routes_->FatherOfCode(code));
    routes_->FldWrString(TTblRoutes::NAME, "route " + code);
    routes_->FldWrString(TTblRoutes::DEFAULTSALESMAN, salesman);
    routes_->Post();
  }
  // Customers appended to the route as the routes form adds them.
  void AddCustomers(const std::string& route, const std::vector<std::string>& customers) {
    TTblRouteAuxil& list = routes_->GetTableRouteAuxil();
    list.SetOrderByRoute(route);
    for (const std::string& customer : customers) {
      list.Insert();
      list.FldWrString(TTblRouteAuxil::AUXIL, customer);
      list.Post();
    }
  }
  // "rank:customer" of the route, in rank order, read on an instance of its own.
  std::vector<std::string> Ranks(const std::string& route) {
    auto list = TpCustomTable::CreateCompany<TTblRouteAuxil>(sys(), *company_);
    list->SetOrderByRoute(route);
    std::vector<std::string> out;
    if (!list->HasRecords()) return out;
    for (list->First(); list->HasRecord() && !list->Eof(); list->Next())
      out.push_back(std::to_string(list->FldRdInteger(TTblRouteAuxil::AUXILRANK)) + ":" +
                    list->FldRdString(TTblRouteAuxil::AUXIL));
    return out;
  }
  TTblRouteAuxil& OnCustomer(const std::string& route, const std::string& customer) {
    TTblRouteAuxil& list = routes_->GetTableRouteAuxil();
    list.SetOrderByRoute(route);
    for (list.First(); list.HasRecord() && !list.Eof(); list.Next())
      if (list.FldRdString(TTblRouteAuxil::AUXIL) == customer) return list;
    ADD_FAILURE() << customer << " is not on " << route;
    return list;
  }

  std::unique_ptr<TTblRoutes> routes_;
};

TEST_P(RouteTableTest, NewCustomersGoAtTheEndAndARemovalClosesTheGap) {
  PutRoute("R1");
  PutRoute("R2");
  AddCustomers("R1", {"C1", "C2", "C3"});
  AddCustomers("R2", {"C9"});
  EXPECT_EQ(Ranks("R1"), (std::vector<std::string>{"1:C1", "2:C2", "3:C3"}));
  EXPECT_EQ(Ranks("R2"), (std::vector<std::string>{"1:C9"}));
  OnCustomer("R1", "C2").DeleteAndReRank();
  EXPECT_EQ(Ranks("R1"), (std::vector<std::string>{"1:C1", "2:C3"}));
  OnCustomer("R1", "C1").DeleteAndReRank();
  EXPECT_EQ(Ranks("R1"), (std::vector<std::string>{"1:C3"}));
  EXPECT_EQ(Ranks("R2"), (std::vector<std::string>{"1:C9"}));
  // A customer may be twice on a route; it is ranked like any other.
  AddCustomers("R1", {"C3"});
  EXPECT_EQ(Ranks("R1"), (std::vector<std::string>{"1:C3", "2:C3"}));
}

TEST_P(RouteTableTest, ARemovalThatFailsLeavesTheRouteAsItWas) {
  PutRoute("R1");
  AddCustomers("R1", {"C1", "C2", "C3"});
  TTblRouteAuxil& list = OnCustomer("R1", "C1");
  list.SetAfterDeleteHandler([](TpCustomTable&) { throw std::runtime_error("stopped"); });
  EXPECT_THROW(list.DeleteAndReRank(), std::runtime_error);
  list.SetAfterDeleteHandler({});
  EXPECT_EQ(Ranks("R1"), (std::vector<std::string>{"1:C1", "2:C2", "3:C3"}));
}

TEST_P(RouteTableTest, ReRankingNeedsTheViewToHoldTheRecordsAsked) {
  PutRoute("R1");
  AddCustomers("R1", {"C1", "C2", "C3"});
  auto list = TpCustomTable::CreateCompany<TTblRouteAuxil>(sys(), *company_);
  list->SetOrderPrimary();
  for (auto [rank, customer] : {std::pair{2, "C2"}, std::pair{3, "C3"}}) {
    ASSERT_TRUE(list->SeekExact({TpKey("R1"), TpKey(rank), TpKey(customer)}));
    list->FldWrInteger(TTblRouteAuxil::AUXILRANK, rank * 10);
    list->Post();
  }
  list->SetOrderByRoute("R1");
  list->ReRank(4);  // three records only: nothing changes
  EXPECT_EQ(Ranks("R1"), (std::vector<std::string>{"1:C1", "20:C2", "30:C3"}));
  list->ReRank(3);
  EXPECT_EQ(Ranks("R1"), (std::vector<std::string>{"1:C1", "2:C2", "3:C3"}));
}

TEST_P(RouteTableTest, AMoveSwapsTheCustomerWithItsNeighbourOnly) {
  PutRoute("R1");
  const struct {
    const char* what;
    const char* customer;
    TTblRouteAuxil::TMoveDirection direction;
    std::vector<std::string> ranks;
  } cases[] = {
      {"the first up", "C1", TTblRouteAuxil::mdUp, {"1:C1", "2:C2", "3:C3"}},
      {"the last down", "C3", TTblRouteAuxil::mdDown, {"1:C1", "2:C2", "3:C3"}},
      {"the second up", "C2", TTblRouteAuxil::mdUp, {"1:C2", "2:C1", "3:C3"}},
      {"the second down", "C2", TTblRouteAuxil::mdDown, {"1:C1", "2:C3", "3:C2"}},
  };
  for (const auto& c : cases) {
    routes_->GetTableRouteAuxil().SetOrderByRoute("R1");
    while (routes_->GetTableRouteAuxil().HasRecords()) routes_->GetTableRouteAuxil().Delete();
    AddCustomers("R1", {"C1", "C2", "C3"});
    TTblRouteAuxil& list = OnCustomer("R1", c.customer);
    list.MoveInRank(c.direction);
    EXPECT_EQ(Ranks("R1"), c.ranks) << c.what;
    EXPECT_EQ(list.FldRdString(TTblRouteAuxil::AUXIL), c.customer) << c.what << ": the table stays on it";
  }
}

TEST_P(RouteTableTest, ACustomerIsInARangeOfRoutesWhenOneOfItsRoutesLiesInIt) {
  for (const char* code : {"A", "B", "C", "D'X"}) PutRoute(code);
  AddCustomers("B", {"C1"});
  AddCustomers("D'X", {"C'2"});
  const struct {
    const char* customer;
    const char* from;
    const char* to;
    bool inRange;
  } cases[] = {
      {"C1", "A", "C", true}, {"C1", "B", "B", true},   {"C1", "C", "D", false}, {"C1", "A", "A", false},
      {"C3", "A", "Z", false}, {"C'2", "D", "E", true}, {"C'2", "D'X", "D'X", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(routes_->GetTableRouteAuxil().AuxilRouteInRange(c.customer, c.from, c.to), c.inRange)
        << c.customer << " " << c.from << "-" << c.to;
}

TEST_P(RouteTableTest, TerminalRoutesAreExportedInTheOldOrTheNewTags) {
  PutSalesman("S1");
  PutRoute("N");
  PutRoute("N.1", "S1");
  PutRoute("N.2");
  AddCustomers("N.1", {"C2", "C1"});
  const TpDateRec today = Date2DateRec(SystemDate());
  const std::string dd = Int2ZLeadStr(today.Day, 2), mm = Int2ZLeadStr(today.nMonth, 2),
                    yyyy = Int2ZLeadStr(today.Year, 4);
  const std::string dmy = dd + "/" + mm + "/" + yyyy, mdy = mm + "/" + dd + "/" + yyyy;
  const struct {
    const char* what;
    std::optional<TMobileExportModel> model;
    bool old;
    std::string xml;
    std::vector<int64_t> told;
  } cases[] = {
      {"new tags, month first", TMobileExportModel{.ExportRoutes = true}, false,
       "<ROUTES><ROUTE><CODE>N.1</CODE><DATE>" + mdy +
           "</DATE><ROUTESALESMAN>S1</ROUTESALESMAN><ROUTECLIENTS><ROUTECLIENT><CODE>C2</CODE></ROUTECLIENT>"
           "<ROUTECLIENT><CODE>C1</CODE></ROUTECLIENT></ROUTECLIENTS></ROUTE><ROUTE><CODE>N.2</CODE><DATE>" +
           mdy + "</DATE></ROUTE></ROUTES>",
       {1, 2, 3}},
      {"old tags, day first", TMobileExportModel{.ExportRoutes = true, .DateFormatDMY = true}, true,
       "<ROUTES><ROUTE><ROUTE>N.1</ROUTE><DATE>" + dmy +
           "</DATE><SALESMAN>S1</SALESMAN><ROUTECLIENTS><ROUTECLIENT><CODE>C2</CODE></ROUTECLIENT>"
           "<ROUTECLIENT><CODE>C1</CODE></ROUTECLIENT></ROUTECLIENTS></ROUTE><ROUTE><ROUTE>N.2</ROUTE><DATE>" +
           dmy + "</DATE></ROUTE></ROUTES>",
       {1, 2, 3}},
      {"a model without routes", TMobileExportModel{.ExportZonesRoutes = true}, false, "<ROUTES/>", {3}},
  };
  for (const auto& c : cases) {
    models_.model = c.model;
    pugi::xml_document doc;
    std::vector<int64_t> told;
    routes_->SetOrderPrimary();
    EXPECT_TRUE(routes_->ExportMobileBackOfficeToExternalApps(
        doc.append_child("ROUTES"),
        [&](int64_t n) {
          told.push_back(n);
          return false;
        },
        c.old))
        << c.what;
    EXPECT_EQ(Xml(doc.first_child()), c.xml) << c.what;
    EXPECT_EQ(told, c.told) << c.what;
  }
}

TEST_P(RouteTableTest, RoutesRelateToSalesmenAndTheirCustomersToRoutesAndAuxiliaries) {
  PutSalesman("S1");
  PutAuxiliary("C1");
  PutRoute("R1", "S1");
  PutRoute("R2", "S9");
  AddCustomers("R1", {"C1", "C9"});
  auto relationFindings = [&](TpCustomTable& table) {
    std::vector<std::string> found;
    for (const std::string& f : Certify(table))
      if (f.find("S9") != std::string::npos || f.find("C9") != std::string::npos) found.push_back(f);
    return found.size();
  };
  const struct {
    const char* what;
    const char* route;
    const char* customer;  // empty: the route itself
    std::size_t findings;
  } cases[] = {
      {"a route with its salesman", "R1", "", 0},
      {"a route with an unknown salesman", "R2", "", 1},
      {"a customer on the route", "R1", "C1", 0},
      {"an unknown customer", "R1", "C9", 1},
  };
  for (const auto& c : cases) {
    if (std::string(c.customer).empty()) {
      routes_->SetOrderPrimary();
      ASSERT_TRUE(routes_->SeekExact({TpKey(c.route)}));
      EXPECT_EQ(relationFindings(*routes_), c.findings) << c.what;
    } else {
      EXPECT_EQ(relationFindings(OnCustomer(c.route, c.customer)), c.findings) << c.what;
    }
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(RouteTableTest);

}  // namespace
}  // namespace kelm::test
