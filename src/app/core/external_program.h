#pragma once
// Starting other programs: always with an argument list, never through a
// shell, so that no text given to us can become a command of its own.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kelm {

// Splits a command line into words: blanks separate words, and double or
// single quotes keep blanks inside a word (the quotes are dropped). False,
// with the words cleared, when a quote is left open.
bool SplitCommandWords(std::string_view command, std::vector<std::string>& words);

// How a run ended.
struct ProgramRun {
  bool started = false;  // false: the program could not be started (see `failure`)
  int exitCode = -1;     // the exit status when waited for; -1 for a signal or no wait
  std::string failure;   // why it could not start, or how it ended badly
};

// Starts the program `args[0]` (searched on PATH when it holds no "/") with
// the remaining words as its arguments. With `wait`, waits for the end;
// standard output and error go to `outputFile` when one is given, otherwise
// they are inherited. Without `wait` the program is left running on its own.
ProgramRun RunProgram(const std::vector<std::string>& args, bool wait,
                      const std::filesystem::path& outputFile = {});

// The PostgreSQL client tool `name` ("pg_dump", "pg_restore"): the newest
// version under /usr/lib/postgresql, else the first on PATH; empty when
// neither has it.
std::filesystem::path FindPgTool(std::string_view name);

}  // namespace kelm
