#pragma once
// Backup archives of the data: one zip file holding every file under the
// data root (with the folder names relative to it), deflated, and AES-256
// encrypted when a password is given. Databases are never copied as files
// while they may be in use:
// - an embedded database (any SQLite file, "kelm.db" in the data root and
//   "company.db" in each company folder) is copied through SQLite's online
//   backup inside one read transaction, so the copy is the state of one
//   moment even while other sessions write;
// - in server mode the database is dumped with pg_dump (one snapshot) and
//   the dump goes into the archive under kServerDumpEntry.
// The archive also carries the installation's settings with the cipher key
// of the company files (under kInstallationEntryFolder): without them a new
// installation reads every company as garbage. They are inside the archive's
// encryption when it has a password.
// RestoreBackupArchive gives the data back.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/installation_settings.h"
#include "foundation/date_value.h"
#include "foundation/times.h"

namespace kelm {

namespace db {
struct ServerSettings;
}

// Whether a backup leaves the file (its name, without folder) out. Only the
// program's own work files are left out, each by the exact form of name the
// program gives it: the temporary of a record file being replaced
// ("Company.cfg.~1a2b3c4d"), an archive of the backup plan
// ("BK_0512_5.3.2015_09.07.zip") and the temporary beside one being written
// ("BK_0512_5.3.2015_09.07.zip.Ab12Cd"). Every other file of the user's is
// kept, whatever its extension. (The journal files of a database are left
// out beside it: its copy holds their content.)
bool BackupExcludesFile(std::string_view fileName);

// location (with a trailing "/" added) + prefix + "_" + release + "_" +
// day.month.year (no leading zeros) + "_" + hh.mm + ".zip".
std::string BackupArchiveName(std::string_view location, std::string_view prefix, std::string_view partRelease,
                              TpDate date, TpTime timeOfDay);

// The entry that holds the server database's dump.
inline constexpr std::string_view kServerDumpEntry = "kelm-server.dump";
// The entries that hold the installation settings: a settings file with
// only the installation's key, and the key file that seals its cipher key
// (made for the archive alone, never the installation's own secret key).
inline constexpr std::string_view kInstallationEntryFolder = "kelm-installation/";

// What is backed up.
struct BackupSource {
  std::filesystem::path dataRoot;
  // Server mode: a libpq service name or conninfo text of the database. It
  // must hold no password (libpq takes it from the service or password
  // file). Empty in embedded mode.
  std::string serverConnection;
  // The installation whose settings and cipher key go with the data; none
  // when not given (the archive then holds the data alone).
  const InstallationSettings* installation = nullptr;
};

// Each step of a backup or restore as it runs, with its progress in percent.
using BackupProgress = std::function<void(std::string_view step, int percent)>;

// Makes the archive (mode 0600). Temporary copies go to a private folder
// made in `workRoot` and removed afterwards. An archive of the same name is
// replaced only once the new one is complete. Raises TpExceptionRuntime with
// the reason when the backup fails.
void MakeBackupArchive(const BackupSource& source, const std::filesystem::path& archive, std::string_view password,
                       const std::filesystem::path& workRoot, const BackupProgress& progress = {});

// Copies a database that other sessions may be writing to, as of one moment.
// `progress` receives the percentage copied.
void CopyLiveDatabase(const std::filesystem::path& database, const std::filesystem::path& copy, int busyTimeoutMs,
                      const std::function<void(int percent)>& progress = {});

// The libpq conninfo text of a server connection: "service=name" for a bare
// service name, the text itself for a conninfo. Raises TpExceptionRuntime
// when the text is malformed or holds a password.
std::string BackupServerConninfo(std::string_view connection);
// The same from the settings of the server mode.
std::string BackupServerConninfo(const db::ServerSettings& settings);

// Dumps the server database (pg_dump, custom format) into `dumpFile`.
void DumpServerDatabase(std::string_view connection, const std::filesystem::path& dumpFile,
                        const std::filesystem::path& workRoot);
// Restores a dump made by DumpServerDatabase into the database of
// `connection` (pg_restore, one transaction).
void RestoreServerDump(const std::filesystem::path& dumpFile, std::string_view connection,
                       const std::filesystem::path& workRoot);

// What a restore gave back besides the data.
struct RestoredBackup {
  // The settings of the installation that made the archive, with its cipher
  // key; none for an archive that holds no installation.
  std::optional<InstallationSettings> installation;
};

// Extracts the archive into `targetRoot`, which must be empty or not exist
// yet (live data is never overwritten). Everything is extracted into a
// private folder beside the target first and moved into place only when the
// whole archive came out (files 0600, folders 0700): a restore that fails (a
// wrong password, a damaged archive) leaves the target as it was and can be
// tried again. A server dump in the archive is restored into the database
// of `serverConnection` when one is given, and otherwise extracted as a
// file. An encrypted archive needs its password. The installation entries
// never go into the data: they come back in the result. Raises
// TpExceptionRuntime with the reason when the archive cannot be read.
RestoredBackup RestoreBackupArchive(const std::filesystem::path& archive, std::string_view password,
                                    const std::filesystem::path& targetRoot, std::string_view serverConnection = {},
                                    const BackupProgress& progress = {});

}  // namespace kelm
