#include "accounting/masters/route_report_rows.h"

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/auxiliary/auxiliary_currency_table.h"
#include "accounting/masters/route_auxiliary_table.h"
#include "accounting/masters/route_table.h"
#include "data/query.h"

namespace kelm {

namespace {

template <class T>
std::string PhysicalName(TableSystem& system, const CompanyContext& company) {
  return TpCustomTable::CreateCompany<T>(system, company)->SQLTableName();
}

void Bind(TpQuery& query, const SqlFragment& statement) {
  query.Add(statement.text());
  query.SetParams(statement.values());
}

}  // namespace

std::vector<TRouteListRow> RouteListRows(TableSystem& system, const CompanyContext& company, const SqlFragment& scope) {
  SqlFragment sql("select distinct Route.code, Route.name, Route.treehaschild from " +
                  PhysicalName<TTblRoutes>(system, company) + " Route left join " +
                  PhysicalName<TTblRouteAuxil>(system, company) + " RouteAux on RouteAux.route = Route.code left join " +
                  PhysicalName<TTblAuxilAct>(system, company) + " Aux on Aux.code = RouteAux.auxil where 1 = 1");
  sql.Append(" ").Append(scope);
  sql.Append(" order by Route.code");
  TpQuery query(system);
  Bind(query, sql);
  query.Open();
  std::vector<TRouteListRow> rows;
  for (; !query.Eof(); query.Next())
    rows.push_back({query.AsString(0), query.AsString(1), query.AsInteger(2) != 0});
  return rows;
}

std::vector<std::pair<std::string, std::string>> RouteCustomers(TableSystem& system, const CompanyContext& company,
                                                                 const std::string& route) {
  TpQuery query(system);
  query.Add("select RouteAux.auxil, Aux.name from " + PhysicalName<TTblRouteAuxil>(system, company) +
            " RouteAux left join " + PhysicalName<TTblAuxilAct>(system, company) +
            " Aux on Aux.code = RouteAux.auxil where RouteAux.route = ? order by RouteAux.auxilrank, RouteAux.auxil");
  query.SetParams({route});
  query.Open();
  std::vector<std::pair<std::string, std::string>> customers;
  for (; !query.Eof(); query.Next()) customers.emplace_back(query.AsString(0), query.AsString(1));
  return customers;
}

TSalesmenRoutes SalesmenRoutesRows(TableSystem& system, const CompanyContext& company, const std::string& fromRoute,
                                   const std::string& toRoute, const SqlFragment& scope) {
  const std::string routes = PhysicalName<TTblRoutes>(system, company);
  const std::string customers = PhysicalName<TTblRouteAuxil>(system, company);
  const std::string accounts = PhysicalName<TTblAuxilAct>(system, company);
  const std::string currencies = PhysicalName<TTblAuxilCur>(system, company);
  TSalesmenRoutes report;

  SqlFragment count("select count(distinct RouteAux.route) from " + customers + " RouteAux join " + accounts +
                    " Aux on Aux.code = RouteAux.auxil where RouteAux.route >= ");
  count.AppendText(fromRoute).Append(" and RouteAux.route <= ").AppendText(toRoute);
  count.Append(" ").Append(scope);
  TpQuery counted(system);
  Bind(counted, count);
  counted.Open();
  report.routeCount = int(counted.AsInteger(0));

  // One route's customers together, in visiting order.
  SqlFragment main(
      "select Route.code, Route.name, Route.defaultsalesman, Route.monday, Route.tuesday, Route.wednesday, "
      "Route.thursday, Route.friday, Route.saturday, Route.sunday, Aux.code, Aux.name, Aux.zone from " +
      customers + " RouteAux join " + routes + " Route on Route.code = RouteAux.route join " + accounts +
      " Aux on Aux.code = RouteAux.auxil where Route.code >= ");
  main.AppendText(fromRoute).Append(" and Route.code <= ").AppendText(toRoute);
  main.Append(" ").Append(scope);
  main.Append(" order by Route.code, RouteAux.auxilrank, RouteAux.auxil");
  TpQuery query(system);
  Bind(query, main);
  query.Open();
  TpQuery balances(system);
  balances.Add("select currency, txdbcur, txcrcur from " + currencies +
               " where code = ? and txdbcur <> txcrcur order by currency");
  for (; !query.Eof(); query.Next()) {
    TRouteCustomerRow row;
    row.route = query.AsString(0);
    row.routeName = query.AsString(1);
    row.salesman = query.AsString(2);
    for (int day = 0; day < 7; ++day) row.weekdays[day] = query.AsInteger(3 + day) != 0;
    row.auxiliary = query.AsString(10);
    row.auxiliaryName = query.AsString(11);
    row.zone = query.AsString(12);
    balances.Close();
    balances.SetParams({row.auxiliary});
    balances.Open();
    for (; !balances.Eof(); balances.Next()) {
      const TAmount balance = balances.AsAmount(2) - balances.AsAmount(1);
      row.balances.emplace_back(balances.AsString(0), balance);
      report.totals[row.route][balances.AsString(0)] += balance;
    }
    report.rows.push_back(std::move(row));
  }
  return report;
}

}  // namespace kelm
