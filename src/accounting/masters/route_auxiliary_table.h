#pragma once
// TTblRouteAuxil ("RouteAux"): the customers (auxiliary accounts) of each
// route, ranked 1, 2, 3 ... in visiting order; the primary index (route,
// rank, customer) lists a route's customers in that order. A customer may
// be on several routes, or twice on one: the routes form warns, the table
// stores. The tables' view is normally one route (the primary order held
// on its code): a new customer goes at its end, moves swap neighbours, and
// a removal closes the gap; each is one transaction.
#include <string>
#include <string_view>

#include "data/company_table.h"

namespace kelm {

class TTblRouteAuxil : public TpCompanyTable {
  KELM_TABLE_CLASS(TTblRouteAuxil, TpCompanyTable)

 public:
  enum : int { ROUTE, AUXILRANK, AUXIL };
  enum TMoveDirection { mdUp, mdDown };

  // The customers of one route, in rank order.
  void SetOrderByRoute(std::string_view aRoute);
  // Swaps the current customer with the one before (up) or after (down) it
  // in the view; the first up or the last down changes nothing. The table
  // stays on the moved customer.
  void MoveInRank(TMoveDirection aDirection);
  // When the view holds at least `aRecordNo` customers, ranks them all 1, 2,
  // 3 ... in index order.
  void ReRank(int aRecordNo);
  // Removes the current customer from its route and ranks the others again
  // from 1, all of it or nothing.
  void DeleteAndReRank();
  // Whether the customer is on a route whose code lies from `aFromRoute` to
  // `aToRoute` (both included, compared character by character).
  bool AuxilRouteInRange(std::string_view aAuxil, std::string_view aFromRoute, std::string_view aToRoute);

 protected:
  TTblRouteAuxil() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  // A new customer of the viewed route comes after its last one.
  void DoOnNewRecord() override;

 private:
  // Rewrites the rank of the record (route, rank, customer); false when it is gone.
  bool WriteRank(const std::string& route, int64_t rank, const std::string& auxil, int64_t newRank);
};

}  // namespace kelm
