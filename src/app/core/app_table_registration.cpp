#include "app/core/app_table_registration.h"

#include <algorithm>
#include <vector>

#include "app/core/company_numbering_facts.h"
#include "app/core/group_access_table.h"
#include "app/core/operator_company_table.h"
#include "app/core/operator_group_table.h"
#include "app/core/operator_table.h"
#include "data/late_master_classes.h"
#include "data/table_system.h"

namespace kelm {

namespace {

std::vector<SubsystemTableRegistration>& SubsystemRegistrations() {
  static std::vector<SubsystemTableRegistration> registrations;
  return registrations;
}

}  // namespace

void AddSubsystemTableRegistration(SubsystemTableRegistration registration) {
  auto& list = SubsystemRegistrations();
  if (registration && std::find(list.begin(), list.end(), registration) == list.end()) list.push_back(registration);
}

void RegisterAppTableClasses(TableSystem& system) {
  static const TpTableClass* const kRegistrationList[] = {
      &TTblOperGroup::StaticClass(),
      &TTblOperator::StaticClass(),
      &TTblOperComp::StaticClass(),
      &TTblGroupAccess::StaticClass(),
  };
  for (const TpTableClass* tableClass : kRegistrationList) system.RegisterTableClass(*tableClass);
  // Documents name their operators.
  InstallLateMasterClass(TLateMaster::Operator, &TTblOperator::StaticClass());
  // Documents are numbered by their company's settings.
  static TpCompanyNumberingFacts numberingFacts;
  InstallXactNumberingCompany(&numberingFacts);
  for (SubsystemTableRegistration registration : SubsystemRegistrations()) registration(system);
}

}  // namespace kelm
