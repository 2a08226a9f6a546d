#pragma once
// The server database as one file: pg_dump writes it (custom format, one
// snapshot) and pg_restore gives it back in one transaction. The connection
// is a libpq service name or conninfo text that holds no password: the
// arguments of a program are visible to every user of the machine, so libpq
// takes the password from the service or password file.
#include <filesystem>
#include <string>
#include <string_view>

namespace kelm::db {

struct ServerSettings;

// The PostgreSQL client tool `name` ("pg_dump", "pg_restore"): the newest
// version under /usr/lib/postgresql, else the first on PATH; empty when
// neither has it.
std::filesystem::path FindPgTool(std::string_view name);

// The libpq conninfo text of a connection: "service=name" for a bare
// service name, the text itself for a conninfo. Raises TpExceptionRuntime
// when the text is malformed or holds a password.
std::string PgToolConninfo(std::string_view connection);
// The same from the settings of the server mode.
std::string PgToolConninfo(const ServerSettings& settings);

// Dumps the database of `connection` into `dumpFile`; the tool's messages go
// to a log in `workFolder` and into the error raised when it fails.
void DumpPgDatabase(std::string_view connection, const std::filesystem::path& dumpFile,
                    const std::filesystem::path& workFolder);
// Restores a dump made by DumpPgDatabase into the database of `connection`.
void RestorePgDump(const std::filesystem::path& dumpFile, std::string_view connection,
                   const std::filesystem::path& workFolder);

}  // namespace kelm::db
