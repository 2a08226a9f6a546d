#include "app/core/app_table_registration.h"

#include "app/core/group_access_table.h"
#include "app/core/operator_company_table.h"
#include "app/core/operator_group_table.h"
#include "app/core/operator_table.h"
#include "data/table_system.h"

namespace kelm {

void RegisterAppTableClasses(TableSystem& system) {
  static const TpTableClass* const kRegistrationList[] = {
      &TTblOperGroup::StaticClass(),
      &TTblOperator::StaticClass(),
      &TTblOperComp::StaticClass(),
      &TTblGroupAccess::StaticClass(),
  };
  for (const TpTableClass* tableClass : kRegistrationList) system.RegisterTableClass(*tableClass);
}

}  // namespace kelm
