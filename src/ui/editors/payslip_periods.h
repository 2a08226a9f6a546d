#pragma once
// What the payslip date-range dialog asks of the payroll subsystem that
// owns the payslip documents: the period they cover, from the first
// document's start (PAYFROM, the documents ordered by it) to the last one's
// end (PAYTO). The payroll subsystem answers through one implementation
// installed at start-up; until then the neutral answer below stands (no
// documents), reported as an uninstalled default. No Qt.
#include "foundation/dates.h"

namespace kelm {

class PayslipPeriods {
 public:
  virtual ~PayslipPeriods() = default;
  // False when the company has no payslip documents.
  virtual bool DocumentsPeriod(TpDate& firstPayFrom, TpDate& lastPayTo) {
    (void)firstPayFrom, (void)lastPayTo;
    return false;
  }
};

// The implementation in use; never null. nullptr restores the neutral one.
// The caller keeps ownership and must outlive its installation.
void InstallPayslipPeriods(PayslipPeriods* periods);
PayslipPeriods& InstalledPayslipPeriods();

}  // namespace kelm
