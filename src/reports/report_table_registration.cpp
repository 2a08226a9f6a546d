#include "reports/report_table_registration.h"

#include <span>

#include "data/table_system.h"
#include "reports/paper_forms_table.h"

namespace kelm {

namespace {

std::span<const TpTableClass* const> ReportTableClasses() {
  static const TpTableClass* const kRegistrationList[] = {
      &TTblPaperForms::StaticClass(),
  };
  return kRegistrationList;
}

}  // namespace

void RegisterReportTableClasses(TableSystem& system) {
  for (const TpTableClass* tableClass : ReportTableClasses()) system.RegisterTableClass(*tableClass);
}

void EnsureReportTableClasses(TableSystem& system) {
  for (const TpTableClass* tableClass : ReportTableClasses())
    if (!system.IsRegistered(*tableClass)) system.RegisterTableClass(*tableClass);
}

}  // namespace kelm
