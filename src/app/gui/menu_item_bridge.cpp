#include "app/gui/menu_item_bridge.h"

#include "app/core/main_menu_catalogue.h"
#include "app/core/menu_items.h"

namespace kelm {

TAccessRightMode AccessModeOf(const MainMenuItem& record) {
  switch (record.access) {
    case MenuAccessMode::AlwaysAccessible:
      return armAlwaysAccessible;
    case MenuAccessMode::AdministratorOnly:
      return armAdministratorOnly;
    case MenuAccessMode::IfDebugModeActive:
      return armIfDebugModeActive;
    case MenuAccessMode::GroupControl:
      break;
  }
  return armGroupControl;
}

void FillMenuItem(TpMenuItem& item, const MainMenuItem& record) {
  item.Tag = record.tag;
  item.Localized = record.localized;
  if (!record.rightId.empty()) item.SetAccessRightID(std::string(record.rightId));
  int slot = 0;
  for (TKELMuserOption option : record.needs.options)
    if (option != UserOptionNone) item.UsageOptions.SetRequired(++slot, option);
  item.UsageOptions.UserRegionRestrict = record.region;
  if (!record.userCodeRestrict.empty()) item.UsageOptions.SetUserCodeRestrict(record.userCodeRestrict);
  if (record.disabledIf.globalTableOpen) item.UsageOptions.DisabledIfAny.Include(mdGlobalTableOpen);
  if (record.disabledIf.companyTableOpen) item.UsageOptions.DisabledIfAny.Include(mdCompanyTableOpen);
  if (record.disabledIf.singleCompany) item.UsageOptions.DisabledIfAny.Include(mdSingleCompany);
}

std::string WithoutAccessKeys(std::string_view caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') out += '&', ++i;
      continue;
    }
    out += caption[i];
  }
  return out;
}

}  // namespace kelm
