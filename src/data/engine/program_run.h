#pragma once
// Starting another program (the server's dump and restore tools, the
// installation's backup command): always with an argument list, never
// through a shell, so that no text given to us can become a command of its own.
#include <filesystem>
#include <string>
#include <vector>

namespace kelm::db {

// How a run ended.
struct ProgramRun {
  bool started = false;  // false: the program could not be started (see `failure`)
  int exitCode = -1;     // the exit status when waited for; -1 for a signal or no wait
  std::string failure;   // why it could not start, or how it ended badly
};

// Starts the program `args[0]` (searched on PATH when it holds no "/") with
// the remaining words as its arguments. With `wait`, waits for the end;
// standard output and error go to `outputFile` (made 0600) when one is
// given, otherwise they are inherited. Without `wait` the program is left
// running on its own.
ProgramRun RunProgram(const std::vector<std::string>& args, bool wait, const std::filesystem::path& outputFile = {});

}  // namespace kelm::db
