#include "ui/editors/payslip_periods.h"

#include "foundation/uninstalled_default.h"

namespace kelm {

namespace {
PayslipPeriods neutral;
PayslipPeriods* installed = nullptr;
}  // namespace

void InstallPayslipPeriods(PayslipPeriods* periods) { installed = periods; }

PayslipPeriods& InstalledPayslipPeriods() {
  if (installed) return *installed;
  ReportUninstalledDefault("PayslipPeriods");
  return neutral;
}

}  // namespace kelm
