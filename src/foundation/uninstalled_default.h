#pragma once
// A process-wide install point that nobody filled answers with a neutral
// value. In the program that is right before the system object exists (and
// for subsystems not built yet); in a test it is almost always a forgotten
// installation, which would pass silently on neutral answers. The test
// programs therefore install a reporter that fails the running test; the
// program installs none, so the neutral answers stay silent there.
#include <string_view>

namespace kelm {

// Told the name of the install point whose neutral default just answered.
using UninstalledDefaultReporter = void (*)(std::string_view installPoint);

// Installs the reporter (nullptr: silent); returns the one replaced.
UninstalledDefaultReporter InstallUninstalledDefaultReporter(UninstalledDefaultReporter reporter);
// Called by a neutral default each time it answers.
void ReportUninstalledDefault(std::string_view installPoint);

}  // namespace kelm
