#include "ui/component_registry_key.h"

#include "data/table_system.h"
#include "ui/control_support.h"

namespace kelm {

TComponentKeyProps ComponentKeyProps(const QWidget* component, std::string_view description) {
  TComponentKeyProps p;
  p.identifier = ComponentRegistryID(component);
  p.companyMode = IsByCompanyForm(component) ? rkcCurrentCompany : rkcSystemGlobal;
  p.description = description.empty() ? p.identifier : std::string(description);
  return p;
}

bool ComponentKeysAvailable() { return TableSystem::Current() != nullptr; }

}  // namespace kelm
