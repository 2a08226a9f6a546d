#pragma once
// What the program needs of the database it reaches, checked right after
// connecting.
#include <string>

#include "data/engine/connection.h"

namespace kelm::db {

struct DatabaseServerReport {
  std::string encoding;    // the database's character set as the engine names it
  int maxConnections = 0;  // sessions the server accepts at once; 0 when the engine has no such limit
};

// Raises TpExceptionProgram "The database must use the UTF8 character set.
// KELM will not start" when a server database could not hold every text the
// system writes; otherwise reports what it found.
DatabaseServerReport CheckDatabaseServer(Connection& connection);

}  // namespace kelm::db
