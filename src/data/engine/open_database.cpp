#include "data/engine/open_database.h"

#include "data/engine/db_error.h"
#include "data/engine/sqlite_connection.h"

namespace kelm::db {

std::unique_ptr<Connection> OpenEmbedded(const EmbeddedSettings& settings) {
  return std::make_unique<SqliteConnection>(settings);
}

std::unique_ptr<Connection> OpenServer(const ServerSettings&) {
  throw DbError(DbErrorKind::LostConnection, "", "the server mode is not available yet");
}

std::unique_ptr<Connection> OpenServer(const std::string&, int) {
  throw DbError(DbErrorKind::LostConnection, "", "the server mode is not available yet");
}

}  // namespace kelm::db
