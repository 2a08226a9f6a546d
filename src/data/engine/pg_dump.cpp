#include "data/engine/pg_dump.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "data/engine/open_database.h"
#include "data/engine/program_run.h"
#include "foundation/errors.h"
#include "foundation/format.h"

namespace kelm::db {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(std::string_view format, std::initializer_list<FormatArg> args) {
  throw TpExceptionRuntime(Format(format, args));
}

std::string QuoteConninfoValue(std::string_view value) {
  std::string quoted = "'";
  for (char c : value) {
    if (c == '\'' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "'";
}

std::string ReadLog(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  if (s.size() > 2000) s.resize(2000);
  return s;
}

void RunPgTool(std::string_view toolName, std::vector<std::string> args, const fs::path& logFile,
               std::string_view failure) {
  const fs::path tool = FindPgTool(toolName);
  if (tool.empty()) Fail("%s is not installed: %s", {std::string(toolName), std::string(failure)});
  args.insert(args.begin(), tool.string());
  const ProgramRun run = RunProgram(args, true, logFile);
  std::string log = ReadLog(logFile);
  std::error_code ec;
  fs::remove(logFile, ec);
  if (!run.started || run.exitCode != 0)
    Fail("%s: %s", {std::string(failure), log.empty() ? run.failure : log});
}

}  // namespace

fs::path FindPgTool(std::string_view name) {
  std::error_code ec;
  // Debian keeps each version's tools apart; the newest dumps every older server.
  fs::path best;
  int bestVersion = -1;
  for (fs::directory_iterator it("/usr/lib/postgresql", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string version = it->path().filename().string();
    char* stop = nullptr;
    const long number = std::strtol(version.c_str(), &stop, 10);
    if (stop == version.c_str() || *stop != '\0') continue;
    const fs::path tool = it->path() / "bin" / std::string(name);
    if (number > bestVersion && access(tool.c_str(), X_OK) == 0) {
      best = tool;
      bestVersion = static_cast<int>(number);
    }
  }
  if (!best.empty()) return best;
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    if (!dir.empty()) {
      const fs::path tool = fs::path(std::string(dir)) / std::string(name);
      if (access(tool.c_str(), X_OK) == 0) return tool;
    }
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return {};
}

std::string PgToolConninfo(std::string_view connection) {
  if (connection.empty()) Fail("no server connection is given for the backup", {});
  const bool isConninfo = connection.find('=') != std::string_view::npos || connection.starts_with("postgres://") ||
                          connection.starts_with("postgresql://");
  std::string conninfo = isConninfo ? std::string(connection) : "service=" + QuoteConninfoValue(connection);
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), &error);
  if (!options) {
    std::string reason = error ? error : "out of memory";
    if (error) PQfreemem(error);
    while (!reason.empty() && reason.back() == '\n') reason.pop_back();
    Fail("the server connection of the backup is malformed: %s", {reason});
  }
  bool hasPassword = false;
  for (PQconninfoOption* o = options; o->keyword; ++o) {
    if (std::strcmp(o->keyword, "password") == 0 && o->val && *o->val) hasPassword = true;
  }
  PQconninfoFree(options);
  // Arguments of a program are visible to every user of the machine.
  if (hasPassword)
    Fail("the server connection of the backup must not hold a password: keep it in the password file", {});
  return conninfo;
}

std::string PgToolConninfo(const ServerSettings& settings) {
  std::string conninfo;
  auto add = [&](std::string_view key, const std::string& value) {
    if (value.empty()) return;
    if (!conninfo.empty()) conninfo += ' ';
    conninfo += std::string(key) + "=" + QuoteConninfoValue(value);
  };
  add("service", settings.service);
  add("host", settings.host);
  add("port", settings.port > 0 ? std::to_string(settings.port) : "");
  add("dbname", settings.database);
  add("user", settings.user);
  add("connect_timeout", settings.connectTimeoutSeconds > 0 ? std::to_string(settings.connectTimeoutSeconds) : "");
  return PgToolConninfo(conninfo.empty() ? std::string("dbname=postgres") : conninfo);
}

void DumpPgDatabase(std::string_view connection, const fs::path& dumpFile, const fs::path& workFolder) {
  const std::string conninfo = PgToolConninfo(connection);
  RunPgTool("pg_dump",
            {"--format=custom", "--no-password", "--file=" + dumpFile.string(), "--dbname=" + conninfo},
            workFolder / "pg_dump.log", "cannot dump the server database");
}

void RestorePgDump(const fs::path& dumpFile, std::string_view connection, const fs::path& workFolder) {
  const std::string conninfo = PgToolConninfo(connection);
  RunPgTool("pg_restore",
            {"--no-password", "--no-owner", "--exit-on-error", "--single-transaction", "--dbname=" + conninfo,
             dumpFile.string()},
            workFolder / "pg_restore.log", "cannot restore the server database");
}

}  // namespace kelm::db
