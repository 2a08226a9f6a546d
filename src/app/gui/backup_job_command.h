#pragma once
// The backup job of the command line ("kelm -BACKUP"): the installation's
// backup plan without a window, ending the process with the job's code.
#include <iosfwd>
#include <string>

namespace kelm {

class CommandLine;
class SystemEnvironment;

inline constexpr const char* kBackupJobOption = "BACKUP";
// The job could not start: no installation, or the system did not start.
inline constexpr int kBackupJobNotStarted = 5;

bool IsBackupJobCommand(const CommandLine& line);
// Starts the system object without a user, runs the plan, and ends the system.
int RunBackupJobCommand(SystemEnvironment& environment, const std::string& systemFilesPath, std::ostream& messages);

}  // namespace kelm
