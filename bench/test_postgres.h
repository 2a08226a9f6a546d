#pragma once
// The throwaway PostgreSQL cluster the benchmarks run against when
// scripts/bench has started one: its connection text, and administration
// statements (a scratch database made and dropped).
#include <libpq-fe.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

namespace bench {

// The cluster's connection text, from the state file $KELM_PG_STATE names.
inline std::optional<std::string> PgConninfo() {
  const char* state = std::getenv("KELM_PG_STATE");
  if (!state || !*state) return std::nullopt;
  std::ifstream in(state);
  std::string line;
  if (!in || !std::getline(in, line) || line.empty()) return std::nullopt;
  return line;
}

// Runs one statement on its own connection; throws with the server's message.
inline void PgAdmin(const std::string& conninfo, const std::string& sql) {
  PGconn* c = PQconnectdb(conninfo.c_str());
  PGresult* r = PQexec(c, sql.c_str());
  const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
  std::string error = PQerrorMessage(c);
  PQclear(r);
  PQfinish(c);
  if (!ok) throw std::runtime_error(sql + ": " + error);
}

}  // namespace bench
