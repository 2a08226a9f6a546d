#pragma once
// Whether a debugger is attached to the program (a tracer holds the process).
#include <string_view>

namespace kelm {

// From the text of the process's status file: true when its "TracerPid:"
// line names a process. A text without that line answers false.
bool StatusShowsTracer(std::string_view statusText);

// Read at each call; false when the status cannot be read.
bool IsRunningFromIDE();

}  // namespace kelm
