#include "accounting/masters/salesman_substitution.h"

#include <vector>

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/masters/route_auxiliary_table.h"
#include "data/engine/connection.h"
#include "data/query.h"
#include "data/table_system.h"
#include "foundation/multi_language.h"

namespace kelm {

namespace {

bool SalesmanIsADefault(TableSystem& system, const CompanyContext& company, const std::string& salesman) {
  auto auxiliaries = TpCustomTable::CreateCompany<TTblAuxilAct>(system, company);
  TpQuery query(system);
  query.Add("select count(*) from " + auxiliaries->SQLTableName() +
            " where defaultsalesman = ? and defaultsalesman is not null");
  query.SetParams({salesman});
  query.Open();
  return query.AsInteger(0) > 0;
}

}  // namespace

TSubstitutionProblem CheckSubstitutionSalesmen(TableSystem& system, const CompanyContext& company,
                                               const TSalesmanSubstitution& substitution) {
  const bool replacing = substitution.mode == smReplaceSalesman;
  if (replacing && substitution.replaced.empty())
    return {sfReplacedSalesman, XFormat("you must choose a salesman")};
  if (substitution.target.empty()) return {sfTargetSalesman, XFormat("you must choose a salesman")};
  if (replacing && substitution.replaced == substitution.target)
    return {sfTargetSalesman, XFormat("you cannot replace the same salesman by itself")};
  if (replacing && !SalesmanIsADefault(system, company, substitution.replaced))
    return {sfReplacedSalesman,
            XFormat("replacing default salesman: this salesman is not used as a default-salesman for any auxiliary")};
  return {};
}

std::optional<int> SubstituteDefaultSalesmen(TableSystem& system, const CompanyContext& company,
                                             const TSalesmanSubstitution& substitution,
                                             const TSubstitutionProgress& progress) {
  auto auxiliaries = TpCustomTable::CreateCompany<TTblAuxilAct>(system, company);
  auto routes = TpCustomTable::CreateCompany<TTblRouteAuxil>(system, company);
  const bool replacing = substitution.mode == smReplaceSalesman;
  const auto inScope = [&](TTblAuxilAct& aux, const std::string& code) {
    if (!substitution.auxiliaries.Contains(code)) return false;
    if (!substitution.categories.Contains(aux.FldRdString(TTblAuxilAct::CATEGORY))) return false;
    return substitution.routes.all ||
           routes->AuxilRouteInRange(code, substitution.routes.first, substitution.routes.last);
  };

  db::Transaction transaction(system.Connection());
  std::vector<std::string> candidates;
  int walked = 0;
  auxiliaries->SetOrderPrimary();
  if (auxiliaries->HasRecords()) {
    for (auxiliaries->First(); auxiliaries->HasRecord() && !auxiliaries->Eof(); auxiliaries->Next()) {
      if (progress && !progress(++walked)) return std::nullopt;
      // A customer inheriting its salesman from its father follows the father.
      if (auxiliaries->FldRdBoolean(TTblAuxilAct::SALESMAN_SAMEAS)) continue;
      const std::string salesman = auxiliaries->FldRdString(TTblAuxilAct::DEFAULTSALESMAN);
      const bool candidate = replacing ? salesman == substitution.replaced : salesman.empty();
      const std::string code = auxiliaries->FldRdString(TTblAuxilAct::CODE);
      if (candidate && inScope(*auxiliaries, code)) candidates.push_back(code);
    }
  }
  for (const std::string& code : candidates) {
    if (!auxiliaries->SeekExact({TpKey(code)})) continue;
    auxiliaries->FldWrString(TTblAuxilAct::DEFAULTSALESMAN, substitution.target);
    auxiliaries->Post();
  }
  transaction.Commit();
  return static_cast<int>(candidates.size());
}

}  // namespace kelm
