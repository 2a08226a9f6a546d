#pragma once
// What some submenus adjust each time they open: items that depend on the
// current company's modules and settings, the installation's region and
// switches, or the debug mode are shown, hidden or recaptioned, so that the
// menu always reflects the company and operator of the moment.
#include <functional>
#include <string>
#include <string_view>

#include "data/user_options.h"
#include "foundation/regional.h"

namespace kelm {

class TpMenuItem;

// What the rules read of the running program.
struct MenuOpeningFacts {
  std::function<bool(const TUserOptionSet&)> companyHasAny = [](const TUserOptionSet&) { return false; };
  std::function<bool(std::string_view)> installationOption = [](std::string_view) { return false; };
  TUserFiscalRegion region = usrRegionAny;
  bool debugMode = false;
  bool hasPhoneListData = false;
  bool subjectToVAT = false;
  bool payOfficialRulesApply = false;
  bool firstStockGroupNamed = false;
  int companies = 0;
  // The companies the operator may enter (the company submenu's items).
  int accessibleCompanies = 0;
  bool serverStorage = false;  // the data sit on a database server, not in local files
  bool installationHasNetwork = false;
  bool translateModeActive = false;
  bool helpModeActive = false;
};

// The facts of the system object (defaults without one).
MenuOpeningFacts CurrentMenuOpeningFacts(int accessibleCompanies);

// What the rules change on the menu.
class MenuOpeningTarget {
 public:
  virtual ~MenuOpeningTarget() = default;
  virtual TpMenuItem* Item(std::string_view name) = 0;
  // Whether the item's command can run at all (its target is built).
  virtual bool Built(std::string_view name) = 0;
  // The whole menu's disabled conditions again.
  virtual void RecheckDisabledConditions() = 0;
};

// False when the submenu has no rule.
bool HasOpeningRule(std::string_view submenu);
// Runs the submenu's rule; items are shown only as far as their options and
// rights allow, and new captions are translated through `translate`.
void ApplyOpeningRule(std::string_view submenu, MenuOpeningTarget& menu, const MenuOpeningFacts& facts,
                      const std::function<std::string(std::string_view)>& translate);

}  // namespace kelm
