#pragma once
// What the salesmen table asks of the stock documents, which are built above
// it: the date of a salesman's last transaction, that certification compares
// with his discontinuation date. The stock subsystem installs its answer at
// start-up; until then the neutral one says he has none (reported as an
// uninstalled default).
#include <string_view>

#include "foundation/date_value.h"

namespace kelm {

class CompanyContext;
class TableSystem;

class SalesmanNeighbours {
 public:
  virtual ~SalesmanNeighbours() = default;
  // The latest input date of the company's stock documents of that salesman; 0 when none.
  virtual TpDate LastTransactionDate(TableSystem& system, const CompanyContext& company, std::string_view salesman);
};

// The implementation in use; never null. nullptr restores the neutral one.
// The caller keeps ownership and must outlive its installation.
void InstallSalesmanNeighbours(SalesmanNeighbours* neighbours);
SalesmanNeighbours& InstalledSalesmanNeighbours();

}  // namespace kelm
