#pragma once
// Opening a session on the data root, in either of the two modes.
#include <filesystem>
#include <memory>
#include <string>

#include "data/engine/connection.h"

namespace kelm::db {

// Embedded mode: SQLite files on this machine. The global tables are in
// "kelm.db" in the data root; each company's tables in "company.db" in its
// folder. Any number of program instances on one machine may share them;
// several workstations must use the server mode.
struct EmbeddedSettings {
  std::filesystem::path dataRoot;
  int lockTimeoutMs = 7000;
  // FULL: a posted document survives a power cut. NORMAL only for tests and benchmarks.
  bool synchronousFull = true;
};

// Server mode: one PostgreSQL database, schema "global" and one schema per
// company. The password is never part of these settings: libpq takes it from
// the service file or the password file (~/.pgpass or PGPASSFILE).
struct ServerSettings {
  std::string service;   // a libpq service name; when set, the fields below may stay empty
  std::string host;
  int port = 0;          // 0: the libpq default
  std::string database;
  std::string user;
  int lockTimeoutMs = 7000;
  int connectTimeoutSeconds = 10;
};

std::unique_ptr<Connection> OpenEmbedded(const EmbeddedSettings& settings);
std::unique_ptr<Connection> OpenServer(const ServerSettings& settings);
// A server session from a ready libpq conninfo text (tests use the throwaway cluster's).
std::unique_ptr<Connection> OpenServer(const std::string& conninfo, int lockTimeoutMs = 7000);

}  // namespace kelm::db
