#pragma once
// Masters that the framework's own tables relate to but a higher layer owns:
// the operators (application core) and the branches (accounting). A layer
// installs its class as it registers its tables; until then a field that
// relates to such a master is a plain code of the master's width.
#include <cstdint>

namespace kelm {

class TpTableClass;

enum class TLateMaster : uint8_t { Operator, Branch };

void InstallLateMasterClass(TLateMaster which, const TpTableClass* tableClass);
// The installed class, or none.
const TpTableClass* LateMasterClass(TLateMaster which);

}  // namespace kelm
