#include "data/table_registration.h"

#include "data/closing_dates.h"
#include "data/net_locks.h"
#include "data/queries_table.h"
#include "data/registry_tables.h"
#include "data/table_system.h"

namespace kelm {

void RegisterTableClasses(TableSystem& system) {
  // The registration list, in its fixed order. Classes are added at their
  // place as they are written.
  static const TpTableClass* const kRegistrationList[] = {
      &TTblNetLocks::StaticClass(),
      &TTblRegistryGlobal::StaticClass(),
      &TTblQueries::StaticClass(),
      &TTblRegistryCompany::StaticClass(),
      &TTblEopClosingDates::StaticClass(),
  };
  for (const TpTableClass* tableClass : kRegistrationList) system.RegisterTableClass(*tableClass);
}

}  // namespace kelm
