#pragma once
// The repair tools of the utilities window rewrite many records behind the
// other windows' backs: only an administrator may run them, and only while
// no other operator is logged in. The right is checked here, in the core,
// so that no window, debug switch or developer machine opens a tool to
// anybody else.
#include <string>

namespace kelm {

class TableSystem;

// Empty when the current operator may run a repair tool now; otherwise the
// reason, in the operator's words.
std::string MaintenanceToolRefusal(TableSystem& system);

}  // namespace kelm
