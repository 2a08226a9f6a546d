#include "data/xact_numbering_company.h"

#include "foundation/uninstalled_default.h"

namespace kelm {

namespace {
XactNumberingCompany neutral;
XactNumberingCompany* installed = nullptr;
}  // namespace

void InstallXactNumberingCompany(XactNumberingCompany* company) { installed = company; }

XactNumberingCompany& InstalledXactNumberingCompany() {
  if (installed) return *installed;
  ReportUninstalledDefault("XactNumberingCompany");
  return neutral;
}

}  // namespace kelm
