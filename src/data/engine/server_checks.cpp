#include "data/engine/server_checks.h"

#include "foundation/errors.h"

namespace kelm::db {

DatabaseServerReport CheckDatabaseServer(Connection& connection) {
  DatabaseServerReport report;
  if (connection.engine() == EngineKind::SQLite) {
    // SQLite files are always created in UTF-8 here; one process, no limit.
    auto st = connection.Prepare("PRAGMA encoding");
    if (st->Step()) report.encoding = std::string(st->Text(0));
    return report;
  }
  auto st = connection.Prepare(
      "SELECT pg_encoding_to_char(d.encoding), CAST(current_setting('max_connections') AS bigint) "
      "FROM pg_database d WHERE d.datname = current_database()");
  if (st->Step()) {
    report.encoding = std::string(st->Text(0));
    report.maxConnections = static_cast<int>(st->Int(1));
  }
  if (report.encoding != "UTF8")
    throw TpExceptionProgram("The database must use the UTF8 character set. KELM will not start");
  return report;
}

}  // namespace kelm::db
