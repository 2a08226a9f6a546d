#pragma once
// From a record of the menu catalogue to an item of the menu model: its tag,
// translation flag, usage options, access-right identifier and mode.
// Kept free of Qt: the catalogue's field names clash with Qt's keywords, so
// a file that includes Qt headers must include the catalogue first.
#include <string>
#include <string_view>

#include "app/core/access_right.h"

namespace kelm {

struct MainMenuItem;
class TpMenuItem;

TAccessRightMode AccessModeOf(const MainMenuItem& record);
// Everything but the handler and the access mode (applied once the item is in its menu).
void FillMenuItem(TpMenuItem& item, const MainMenuItem& record);
// The caption without its access-key marks ("&&" stays one ampersand).
std::string WithoutAccessKeys(std::string_view caption);

}  // namespace kelm
