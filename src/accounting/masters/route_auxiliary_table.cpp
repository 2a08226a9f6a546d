#include "accounting/masters/route_auxiliary_table.h"

#include <vector>

#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/masters/route_table.h"
#include "app/core/kelm_user_options.h"
#include "data/engine/connection.h"
#include "data/query.h"

namespace kelm {

void TTblRouteAuxil::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "RouteAux";
  props.Description = "Auxil-Route relations";
  props.ObjNameSingular = "RouteAuxil";
  props.ObjNamePlural = "RouteAuxil";
  props.PrimaryIndexFields = 3;
  props.Persistence = TblPrsCustom;
}

void TTblRouteAuxil::DefineField(int fieldNo, const CompanyContext* company) {
  (void)company;
  const TFieldRoles exchanged{frExportable, frOnValueModifStampToExptToBch};
  switch (fieldNo) {
    case ROUTE:
      DefFldStrRelated("ROUTE", TTblRoutes::StaticClass(), exchanged, TRelationOptions{roAllowEmptySlave},
                       rfReportFailure);
      break;
    case AUXILRANK: DefFldInt16("AUXILRANK", 1, 32767); break;
    case AUXIL:
      // An auxiliary account where the company keeps them; a plain code otherwise.
      DefFldStrRelated("AUXIL", TTblAuxilAct::StaticClass(), exchanged, {}, rfReportFailure)
          .Relations[0]
          .OptionsNeeded = TUserOptionSet{HasAccounting, HasFixedAssets, HasInvoicing, HasGovBudgeting};
      break;
    default: break;
  }
}

void TTblRouteAuxil::SetOrderByRoute(std::string_view aRoute) { SetOrderIndexKey("PRIMARY", aRoute); }

void TTblRouteAuxil::DoOnNewRecord() {
  inherited::DoOnNewRecord();
  if (CurrentRangeKeysCount() < 1) return;
  const auto* route = std::get_if<std::string>(&CurrentRangeKeys().front().Stored());
  if (!route) return;
  // The viewed route's last customer, read without leaving the new record.
  auto view = CreateSameCompany<TTblRouteAuxil>(*this);
  view->SetSameIndexRangeAs(*this);
  int64_t rank = 1;
  if (view->HasRecords()) {
    view->Last();
    rank = view->FldRdInteger(AUXILRANK) + 1;
  }
  FldWrString(ROUTE, *route);
  FldWrInteger(AUXILRANK, rank);
}

bool TTblRouteAuxil::WriteRank(const std::string& route, int64_t rank, const std::string& auxil, int64_t newRank) {
  auto probe = CreateSameCompany<TTblRouteAuxil>(*this);
  probe->SetOrderPrimary();
  if (!probe->SeekExact({TpKey(route), TpKey(rank), TpKey(auxil)})) return false;
  probe->FldWrInteger(AUXILRANK, newRank);
  probe->Post();
  return true;
}

void TTblRouteAuxil::MoveInRank(TMoveDirection aDirection) {
  if (!HasRecord() || State() != TableState::Browse) return;
  const std::string route = FldRdString(ROUTE), auxil = FldRdString(AUXIL);
  const int64_t rank = FldRdInteger(AUXILRANK);
  // The route's last rank, then the neighbour, on an instance of their own.
  auto view = CreateSameCompany<TTblRouteAuxil>(*this);
  view->SetOrderByRoute(route);
  view->Last();
  const int64_t temporary = view->FldRdInteger(AUXILRANK) + 1;  // free: after every rank of the route
  if (!view->SeekExact({TpKey(rank), TpKey(auxil)})) return;
  if (aDirection == mdUp) {
    view->Prior();
    if (view->Bof() && view->FldRdInteger(AUXILRANK) == rank && view->FldRdString(AUXIL) == auxil) return;
  } else {
    view->Next();
    if (view->Eof() && view->FldRdInteger(AUXILRANK) == rank && view->FldRdString(AUXIL) == auxil) return;
  }
  const int64_t neighbourRank = view->FldRdInteger(AUXILRANK);
  const std::string neighbourAuxil = view->FldRdString(AUXIL);
  view.reset();

  db::Transaction transaction(System().Connection());
  WriteRank(route, rank, auxil, temporary);
  WriteRank(route, neighbourRank, neighbourAuxil, rank);
  WriteRank(route, temporary, auxil, neighbourRank);
  transaction.Commit();
  Refresh();
  if (CurrentRangeKeysCount() == 1)
    SeekExact({TpKey(neighbourRank), TpKey(auxil)});
  else
    SeekExact({TpKey(route), TpKey(neighbourRank), TpKey(auxil)});
}

void TTblRouteAuxil::ReRank(int aRecordNo) {
  auto view = CreateSameCompany<TTblRouteAuxil>(*this);
  view->SetSameIndexRangeAs(*this);
  struct Row {
    std::string route, auxil;
    int64_t rank;
  };
  std::vector<Row> rows;
  if (view->HasRecords())
    for (view->First(); view->HasRecord() && !view->Eof(); view->Next())
      rows.push_back({view->FldRdString(ROUTE), view->FldRdString(AUXIL), view->FldRdInteger(AUXILRANK)});
  if (static_cast<int>(rows.size()) < aRecordNo) return;
  // Ascending, each rank only falls: the rank a record takes is never held.
  db::Transaction transaction(System().Connection());
  int64_t next = 0;
  for (const Row& row : rows)
    if (++next != row.rank) WriteRank(row.route, row.rank, row.auxil, next);
  transaction.Commit();
  Refresh();
}

void TTblRouteAuxil::DeleteAndReRank() {
  if (!HasRecord()) return;
  db::Transaction transaction(System().Connection());
  Delete();
  ReRank(1);
  transaction.Commit();
}

bool TTblRouteAuxil::AuxilRouteInRange(std::string_view aAuxil, std::string_view aFromRoute,
                                       std::string_view aToRoute) {
  TpQuery query(System());
  query.Add("select count(*) from " + SQLTableName() + " where auxil = ? and route >= ? and route <= ?");
  query.SetParams({std::string(aAuxil), std::string(aFromRoute), std::string(aToRoute)});
  query.Open();
  return query.AsInteger(0) > 0;
}

}  // namespace kelm
