#include "app/core/option_consistency.h"

#include "app/core/kelm_user_options.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/warning_sink.h"

namespace kelm {

namespace {

class Checker {
 public:
  Checker(TUserOptionSet& options, std::string_view userName) : options_(options), userName_(userName) {}

  void RemoveOption(TKELMuserOption option, std::string_view prerequisiteText, std::string_view optionText) {
    if (!options_.Has(option)) return;
    TUserOptionSet kept;
    for (TKELMuserOption o = 0; o <= kMaxUserOption; ++o)
      if (o != option && options_.Has(o)) kept.Include(o);
    options_ = kept;
    removed_ = true;
    if (!userName_.empty())
      WarnOperator(
          XFormat("User <%s>: has %s %s, but no %s", {userName_, prerequisiteText, optionText, prerequisiteText}));
  }
  bool Absent(TKELMuserOption option) const { return !options_.Has(option); }
  bool Removed() const { return removed_; }

 private:
  TUserOptionSet& options_;
  std::string_view userName_;
  bool removed_ = false;
};

}  // namespace

bool CheckOptionsConsistency(TUserOptionSet& options, std::string_view userName) {
  Checker c(options, userName);
  if (c.Absent(HasInvoicing)) {
    c.RemoveOption(HasStock, "Invoicing", "Stock-Inventory");
    c.RemoveOption(HasStockRepGen, "Invoicing", "Stock Report-Generator");
    // Only reached without invoicing: with it, stock options stand even without stock.
    if (c.Absent(HasStock)) {
      c.RemoveOption(HasSupplierOrderExpert, "Stock", "Supplier-Orders Expert");
      c.RemoveOption(HasProduction, "Stock", "Production-Jobs");
      c.RemoveOption(HasTagPrint, "Stock", "Tags-Printing");
      c.RemoveOption(HasShipment, "Stock", "Shipment & Packaging");
      c.RemoveOption(HasStockDataColl, "Stock", "Stock Data-Collector");
    }
  }
  if (c.Absent(HasAccounting) && c.Absent(HasInvoicing)) {
    c.RemoveOption(HasBackOffice, "Accounting", "Back-Office");
    c.RemoveOption(HasPOSinterface, "Tillwave", "Back-Office");
    c.RemoveOption(HasScheduler, "Accounting or Invoicing", "Scheduler");
  }
  if (c.Absent(HasFixedAssets)) c.RemoveOption(HasFixAssDataColl, "Fixed-Assets", "Fixed-Assets Data Collector");
  if (c.Absent(HasPayroll)) {
    c.RemoveOption(HasPayrollRepGen, "Payroll", "Payroll Report-Generator");
    c.RemoveOption(HasTimeAttendance, "Payroll", "Payroll Time-Attendance");
    c.RemoveOption(HasPayrollPoints, "Payroll", "Payroll-Points");
  }
  return c.Removed();
}

}  // namespace kelm
