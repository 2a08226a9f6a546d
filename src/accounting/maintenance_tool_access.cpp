#include "accounting/maintenance_tool_access.h"

#include "app/core/backup_plan.h"
#include "data/data_services.h"
#include "data/table_system.h"
#include "foundation/multi_language.h"

namespace kelm {

std::string MaintenanceToolRefusal(TableSystem& system) {
  const DataServices& services = system.Services();
  if (!services.CurrentOperatorIsAdministrator()) return XFormat("only an administrator may run this tool");
  const std::string others = OtherLoggedOperators(system, services.CurrentOperatorCode());
  if (!others.empty())
    return XFormat("this tool cannot run while other operators [%s] are still logged in to the system", {others});
  return {};
}

}  // namespace kelm
