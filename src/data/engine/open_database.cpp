#include "data/engine/open_database.h"

#include <libpq-fe.h>

#include <vector>

#include "data/engine/pg_connection.h"
#include "data/engine/sqlite_connection.h"

namespace kelm::db {

std::unique_ptr<Connection> OpenEmbedded(const EmbeddedSettings& settings) {
  return std::make_unique<SqliteConnection>(settings);
}

// Settings go to libpq as separate keywords, so no value needs quoting; the
// password comes from the service or password file, never from here.
std::unique_ptr<Connection> OpenServer(const ServerSettings& settings) {
  std::vector<const char*> keywords;
  std::vector<const char*> values;
  auto add = [&](const char* key, const std::string& value) {
    if (value.empty()) return;
    keywords.push_back(key);
    values.push_back(value.c_str());
  };
  const std::string port = settings.port > 0 ? std::to_string(settings.port) : "";
  const std::string timeout =
      settings.connectTimeoutSeconds > 0 ? std::to_string(settings.connectTimeoutSeconds) : "";
  add("service", settings.service);
  add("host", settings.host);
  add("port", port);
  add("dbname", settings.database);
  add("user", settings.user);
  add("connect_timeout", timeout);
  add("client_encoding", "UTF8");
  add("application_name", "kelm");
  keywords.push_back(nullptr);
  values.push_back(nullptr);
  return std::make_unique<PgConnection>(PQconnectdbParams(keywords.data(), values.data(), 0),
                                        settings.lockTimeoutMs);
}

std::unique_ptr<Connection> OpenServer(const std::string& conninfo, int lockTimeoutMs) {
  // The conninfo is expanded in place of "dbname"; the keywords after it win.
  const char* keywords[] = {"dbname", "client_encoding", "application_name", nullptr};
  const char* values[] = {conninfo.c_str(), "UTF8", "kelm", nullptr};
  return std::make_unique<PgConnection>(PQconnectdbParams(keywords, values, 1), lockTimeoutMs);
}

}  // namespace kelm::db
