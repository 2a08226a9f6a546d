#include "data/xact_numbering_company.h"

#include "foundation/civil_calendar.h"
#include "foundation/uninstalled_default.h"

namespace kelm {

namespace {
XactNumberingCompany neutral;
XactNumberingCompany* installed = nullptr;
}  // namespace

int FiscalYearOfDate(TpDate date, int monthStart) {
  const civil::CivilDate day = civil::CivilFromSerial(static_cast<int32_t>(date));
  return day.month >= monthStart ? day.year : day.year - 1;
}

void InstallXactNumberingCompany(XactNumberingCompany* company) { installed = company; }

XactNumberingCompany& InstalledXactNumberingCompany() {
  if (installed) return *installed;
  ReportUninstalledDefault("XactNumberingCompany");
  return neutral;
}

}  // namespace kelm
