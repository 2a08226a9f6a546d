#pragma once
// Which master tables of the scopings the system knows. Each subsystem
// registers a factory for the table classes it owns, under the class name
// the scoping lookup gives ("TTblSalesman"); a scoping whose class nobody
// registered (its subsystem is not built) stays disabled and shows no
// panel. A factory may give no table, for a company without the module the
// table needs: the scoping is then disabled as well.
#include <functional>
#include <memory>
#include <string_view>

#include "reports/report_scoping_table.h"

namespace kelm {

class TpCustomTable;
class TpTableOwner;

using TScopingTableFactory = std::function<std::unique_ptr<TpCustomTable>(TpTableOwner& owner)>;

// Registers (or, with an empty factory, removes) the factory of a table class.
void RegisterScopingTableClass(std::string_view tableClass, TScopingTableFactory factory);
// The lookup table of a scoping value, or none when its class is not registered.
std::unique_ptr<TpCustomTable> CreateScopingLookupTable(TReportScopingTable value, TpTableOwner& owner);
bool ScopingTableClassRegistered(TReportScopingTable value);
// A table of a registered class by its name (reports that describe codes
// of master tables the scopings do not list), or none.
std::unique_ptr<TpCustomTable> CreateRegisteredTable(std::string_view tableClass, TpTableOwner& owner);

// How a scoping's lookup table is ordered before its selectors search: the
// subsystem that owns the table installs it (the chart's grouping accounts,
// the properties offered in scoping). Without one the usual suppliers are
// searched in primary order and every other table in its selection order.
struct TScopeSearchOptions {
  bool onlyTransactableChart = false;  // the chart selectors offer transactable accounts only
};
using TScopingSearchOrder = std::function<void(TpCustomTable& table, const TScopeSearchOptions& options)>;
// Installs (or, empty, removes) the order of one scoping value.
void RegisterScopingSearchOrder(TReportScopingTable value, TScopingSearchOrder order);
void SetScopingSearchOrder(TReportScopingTable value, TpCustomTable& table, const TScopeSearchOptions& options);

// Registers a factory while it lives (tests).
class ScopingTableClassGuard {
 public:
  ScopingTableClassGuard(std::string_view tableClass, TScopingTableFactory factory);
  ~ScopingTableClassGuard();
  ScopingTableClassGuard(const ScopingTableClassGuard&) = delete;
  ScopingTableClassGuard& operator=(const ScopingTableClassGuard&) = delete;

 private:
  std::string_view tableClass_;
};

}  // namespace kelm
