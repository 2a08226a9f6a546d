#pragma once
// What the two route reports print, read from the routes, their customers,
// the customers' accounts and their balances per currency: the list of
// routes (optionally with the customers of each), and the salesmen and
// routes, route by route (in code order, customers in rank order) with each
// customer's non-zero balances and the totals of each route per currency. A
// customer on two routes of the range is printed, and counted, under both.
// The scope conditions come from the report's scoping and bind their values.
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/sql_fragment.h"
#include "foundation/amount.h"
#include "foundation/date_value.h"

namespace kelm {

class CompanyContext;
class TableSystem;

// ---- List of routes

struct TRouteListRow {
  std::string code, name;
  bool father = false;
};
// The routes with at least one customer passing `scope` when it restricts
// the customers' categories (`Aux.Category`), restricted on `Route.Code`, in
// code order.
std::vector<TRouteListRow> RouteListRows(TableSystem& system, const CompanyContext& company, const SqlFragment& scope);
// The customers of the route in rank order: code and name.
std::vector<std::pair<std::string, std::string>> RouteCustomers(TableSystem& system, const CompanyContext& company,
                                                                 const std::string& route);

// ---- Salesmen and routes

struct TRouteCustomerRow {
  std::string route, routeName, salesman;
  std::array<bool, 7> weekdays{};  // Monday first
  std::string auxiliary, auxiliaryName, zone;
  // Currency and balance (credit minus debit) of the currencies whose movements do not balance.
  std::vector<std::pair<std::string, TAmount>> balances;
};

struct TSalesmenRoutes {
  std::vector<TRouteCustomerRow> rows;
  // Route, then currency: the sum of the balances of its customers.
  std::map<std::string, std::map<std::string, TAmount>> totals;
  int routeCount = 0;
};

// The customers of the routes from `fromRoute` to `toRoute` whose accounts
// pass `scope` (conditions on `Aux.Code`, `Aux.ChartAct`, `Aux.Zone`,
// `Aux.Category`).
TSalesmenRoutes SalesmenRoutesRows(TableSystem& system, const CompanyContext& company, const std::string& fromRoute,
                                   const std::string& toRoute, const SqlFragment& scope);

}  // namespace kelm
