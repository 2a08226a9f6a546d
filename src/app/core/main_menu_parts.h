#pragma once
// The items of each top-level menu, one function per menu; the catalogue joins
// them in menu order. Only the catalogue includes this.
#include <span>

#include "app/core/main_menu_catalogue.h"

namespace kelm::main_menu_parts {

std::span<const MainMenuItem> AccountingMenu();
std::span<const MainMenuItem> BudgetMenu();
std::span<const MainMenuItem> StockMenu();
std::span<const MainMenuItem> ProductionMenu();
std::span<const MainMenuItem> FixedAssetsMenu();
std::span<const MainMenuItem> HumanResourcesMenu();
std::span<const MainMenuItem> PayrollMenu();
std::span<const MainMenuItem> ToolsMenu();
std::span<const MainMenuItem> CompanyMenu();
std::span<const MainMenuItem> HelpMenu();
std::span<const MainMenuItem> ExitMenu();

}  // namespace kelm::main_menu_parts
