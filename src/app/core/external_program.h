#pragma once
// Starting other programs: always with an argument list, never through a
// shell, so that no text given to us can become a command of its own. The
// runner itself and the search for the server's tools live in the engine,
// which starts pg_dump and pg_restore.
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/pg_dump.h"
#include "data/engine/program_run.h"

namespace kelm {

using db::FindPgTool;
using db::ProgramRun;
using db::RunProgram;

// Splits a command line into words: blanks separate words, and double or
// single quotes keep blanks inside a word (the quotes are dropped). False,
// with the words cleared, when a quote is left open.
bool SplitCommandWords(std::string_view command, std::vector<std::string>& words);

}  // namespace kelm
