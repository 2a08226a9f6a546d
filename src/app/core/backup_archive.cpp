#include "app/core/backup_archive.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <set>
#include <vector>

#include "app/core/private_folder.h"
#include "app/core/secret_store.h"
#include "app/core/settings_file.h"
#include "data/engine/pg_dump.h"
#include "data/engine/sqlite_backup.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/file_helpers.h"
#include "foundation/format.h"

namespace kelm {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(std::string_view format, std::initializer_list<FormatArg> args) {
  throw TpExceptionRuntime(Format(format, args));
}

std::string ZipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// A private work folder removed with everything in it.
class WorkFolder {
 public:
  explicit WorkFolder(const fs::path& root, std::string_view prefix = "kelm-backup-")
      : path_(MakeTempFolder(root, prefix)) {}
  ~WorkFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

struct ZipCloser {
  void operator()(zip_t* archive) const {
    if (archive) zip_discard(archive);
  }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

void Report(const BackupProgress& progress, std::string_view step, int percent) {
  if (progress) progress(step, std::clamp(percent, 0, 100));
}

// An entry name that stays inside the folder it is extracted to.
bool SafeEntryName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos)
    return false;
  for (const fs::path& part : fs::path(std::string(name))) {
    if (part == ".." || part == "." || part.has_root_name()) return false;
  }
  return true;
}

}  // namespace

namespace {

bool AllOf(std::string_view text, std::size_t count, bool (*test)(char)) {
  return text.size() == count && std::all_of(text.begin(), text.end(), test);
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }
bool IsAlnum(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// "<number of 1 or 2 digits>" for day and month, four for the year.
bool IsDayMonthYear(std::string_view text) {
  const std::size_t dot1 = text.find('.'), dot2 = text.rfind('.');
  if (dot1 == std::string_view::npos || dot1 == dot2) return false;
  const std::string_view d = text.substr(0, dot1), m = text.substr(dot1 + 1, dot2 - dot1 - 1),
                         y = text.substr(dot2 + 1);
  auto digits = [](std::string_view t, std::size_t min, std::size_t max) {
    return t.size() >= min && t.size() <= max && std::all_of(t.begin(), t.end(), IsDigit);
  };
  return digits(d, 1, 2) && digits(m, 1, 2) && digits(y, 4, 4);
}

// prefix "_" release "_" day.month.year "_" hh.mm ".zip", as BackupArchiveName makes it.
bool IsPlanArchiveName(std::string_view name) {
  if (!name.ends_with(".zip")) return false;
  name.remove_suffix(4);
  const std::size_t u3 = name.rfind('_');
  if (u3 == std::string_view::npos) return false;
  const std::string_view time = name.substr(u3 + 1);
  if (time.size() != 5 || time[2] != '.' || !IsDigit(time[0]) || !IsDigit(time[1]) || !IsDigit(time[3]) ||
      !IsDigit(time[4]))
    return false;
  const std::size_t u2 = name.rfind('_', u3 - 1);
  if (u2 == std::string_view::npos || u3 == 0 || !IsDayMonthYear(name.substr(u2 + 1, u3 - u2 - 1))) return false;
  const std::size_t u1 = name.rfind('_', u2 - 1);
  return u1 != std::string_view::npos && u2 != 0 && AllOf(name.substr(u1 + 1, u2 - u1 - 1), 4, IsDigit);
}

}  // namespace

bool BackupExcludesFile(std::string_view fileName) {
  // The temporary of a record file being replaced: name ".~" and eight hex digits.
  const std::size_t tilde = fileName.rfind(".~");
  if (tilde != std::string_view::npos && tilde > 0 && AllOf(fileName.substr(tilde + 2), 8, IsHexDigit)) return true;
  if (IsPlanArchiveName(fileName)) return true;
  // The temporary that the zip library writes beside an archive: its name, "." and six characters.
  const std::size_t dot = fileName.rfind('.');
  return dot != std::string_view::npos && AllOf(fileName.substr(dot + 1), 6, IsAlnum) &&
         IsPlanArchiveName(fileName.substr(0, dot));
}

std::string BackupArchiveName(std::string_view location, std::string_view prefix, std::string_view partRelease,
                              TpDate date, TpTime timeOfDay) {
  const TpDateRec day = Date2DateRec(date);
  const TpTimeRec time = Time2TimeRec(timeOfDay);
  auto two = [](unsigned v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  return CheckPathBackSlash(location) + std::string(prefix) + "_" + std::string(partRelease) + "_" +
         std::to_string(day.Day) + "." + std::to_string(day.nMonth) + "." + std::to_string(day.Year) + "_" +
         two(time.Hours) + "." + two(time.Minutes) + ".zip";
}

// ---- Embedded databases and the server database --------------------------------

void CopyLiveDatabase(const fs::path& database, const fs::path& copy, int busyTimeoutMs,
                      const std::function<void(int)>& progress) {
  db::CopyLiveSqliteDatabase(database, copy, busyTimeoutMs, progress);
}

std::string BackupServerConninfo(std::string_view connection) { return db::PgToolConninfo(connection); }

std::string BackupServerConninfo(const db::ServerSettings& settings) { return db::PgToolConninfo(settings); }

void DumpServerDatabase(std::string_view connection, const fs::path& dumpFile, const fs::path& workRoot) {
  db::DumpPgDatabase(connection, dumpFile, workRoot);
}

void RestoreServerDump(const fs::path& dumpFile, std::string_view connection, const fs::path& workRoot) {
  db::RestorePgDump(dumpFile, connection, workRoot);
}

// ---- The archive -------------------------------------------------------------

namespace {

// The archive itself, or the zip library's temporary beside it, when the
// archive is made inside the data root.
bool IsArchiveBeingWritten(const fs::path& file, const fs::path& archive) {
  if (file.parent_path() != archive.parent_path()) return false;
  const std::string name = file.filename().string(), own = archive.filename().string();
  return name == own || (name.starts_with(own + ".") && name.size() == own.size() + 7);
}

struct ArchiveItem {
  std::string entry;   // relative name, "/" separated
  fs::path file;       // what goes in
  bool folder = false;
};

void CollectDataFiles(const fs::path& root, const fs::path& archive, std::vector<ArchiveItem>& items,
                      std::vector<fs::path>& databases) {
  std::error_code ec;
  if (!fs::is_directory(root, ec)) Fail("the data folder %s does not exist", {root.string()});
  std::vector<fs::path> files;
  std::set<fs::path> sqlite;
  fs::recursive_directory_iterator it(root, ec), end;
  if (ec) Fail("cannot read the data folder %s: %s", {root.string(), ec.message()});
  for (; it != end; it.increment(ec)) {
    if (ec) Fail("cannot read the data folder %s: %s", {root.string(), ec.message()});
    const fs::file_status status = it->symlink_status();
    const std::string entry = it->path().lexically_relative(root).generic_string();
    if (fs::is_directory(status)) {
      items.push_back({entry + "/", {}, true});
    } else if (fs::is_regular_file(status) && !BackupExcludesFile(it->path().filename().string()) &&
               !IsArchiveBeingWritten(it->path(), archive)) {
      files.push_back(it->path());
      if (db::IsSqliteFile(it->path())) sqlite.insert(it->path());
    }
  }
  for (const fs::path& file : files) {
    // The journal files of a database: the copy of the database holds their content.
    const std::string name = file.string();
    bool journal = false;
    for (std::string_view suffix : {"-wal", "-shm", "-journal"}) {
      if (name.ends_with(suffix) && sqlite.count(fs::path(name.substr(0, name.size() - suffix.size()))))
        journal = true;
    }
    if (journal) continue;
    if (sqlite.count(file)) databases.push_back(file);
    items.push_back({file.lexically_relative(root).generic_string(), file, false});
  }
  std::sort(items.begin(), items.end(), [](const ArchiveItem& a, const ArchiveItem& b) { return a.entry < b.entry; });
}

struct ZipProgressState {
  const BackupProgress* progress;
};

void ZipProgress(zip_t*, double done, void* state) {
  Report(*static_cast<ZipProgressState*>(state)->progress, "zipping", static_cast<int>(done * 100));
}

// The installation's settings as two files of the work folder: a settings
// file holding only the installation's key, and the key file that seals its
// cipher key there.
void WriteInstallationFiles(const InstallationSettings& installation, const fs::path& folder,
                            std::vector<ArchiveItem>& items) {
  std::error_code ec;
  fs::create_directory(folder, ec);
  if (ec) Fail("cannot create the folder %s: %s", {folder.string(), ec.message()});
  const fs::path settingsPath = folder / "settings", keyPath = folder / "secret.key";
  SettingsFile settings(settingsPath.string());
  SecretStore secrets(keyPath.string());
  StoreInstallationSettings(settings, secrets, installation);
  const std::string entry(kInstallationEntryFolder);
  items.push_back({entry, {}, true});
  items.push_back({entry + "settings", settingsPath, false});
  items.push_back({entry + "secret.key", keyPath, false});
}

// Creates the archive's file private before the zip library writes it: the
// library gives its new file the mode of the one it replaces.
bool CreatePrivateArchiveFile(const fs::path& archive) {
  const int fd = ::open(archive.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

void MakeBackupArchive(const BackupSource& source, const fs::path& archive, std::string_view password,
                       const fs::path& workRoot, const BackupProgress& progress) {
  if (!password.empty() && !zip_encryption_method_supported(ZIP_EM_AES_256, 1))
    Fail("cannot create the backup archive %s: %s", {archive.string(), "AES-256 encryption is not available"});
  WorkFolder work(workRoot);
  std::vector<ArchiveItem> items;
  std::vector<fs::path> databases;
  CollectDataFiles(source.dataRoot, archive, items, databases);

  // Databases first: their copies are what goes into the archive.
  int copyNo = 0;
  for (ArchiveItem& item : items) {
    if (item.folder || std::find(databases.begin(), databases.end(), item.file) == databases.end()) continue;
    const fs::path copy = work.path() / ("db" + std::to_string(++copyNo) + ".copy");
    const std::string step = "copying " + item.entry;
    CopyLiveDatabase(item.file, copy, 7000, [&](int percent) { Report(progress, step, percent); });
    item.file = copy;
  }
  if (!source.serverConnection.empty()) {
    const fs::path dump = work.path() / "server.dump";
    Report(progress, "dumping the server database", 0);
    DumpServerDatabase(source.serverConnection, dump, work.path());
    Report(progress, "dumping the server database", 100);
    items.push_back({std::string(kServerDumpEntry), dump, false});
  }
  if (source.installation) WriteInstallationFiles(*source.installation, work.path() / "installation", items);

  std::error_code ec;
  const bool madeHere = CreatePrivateArchiveFile(archive);
  // An archive of the same name is replaced: the new one takes its mode, so that must be private first.
  if (!madeHere) fs::permissions(archive, fs::perms::owner_read | fs::perms::owner_write, ec);
  // A failed archive leaves no empty file of ours behind.
  struct Cleanup {
    const fs::path& archive;
    bool armed;
    ~Cleanup() {
      std::error_code ignored;
      if (armed) fs::remove(archive, ignored);
    }
  } cleanup{archive, madeHere};

  int error = 0;
  ZipHandle zip(zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
  if (!zip) Fail("cannot create the backup archive %s: %s", {archive.string(), ZipErrorText(error)});
  auto zipFail = [&] { Fail("cannot create the backup archive %s: %s", {archive.string(), zip_strerror(zip.get())}); };
  const std::string secret(password);
  for (const ArchiveItem& item : items) {
    if (item.folder) {
      if (zip_dir_add(zip.get(), item.entry.c_str(), ZIP_FL_ENC_UTF_8) < 0) zipFail();
      continue;
    }
    zip_source_t* data = zip_source_file(zip.get(), item.file.c_str(), 0, -1);
    if (!data) zipFail();
    const zip_int64_t index = zip_file_add(zip.get(), item.entry.c_str(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
      zip_source_free(data);
      zipFail();
    }
    const auto i = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(zip.get(), i, ZIP_CM_DEFLATE, 0) < 0) zipFail();
    if (!secret.empty() && zip_file_set_encryption(zip.get(), i, ZIP_EM_AES_256, secret.c_str()) < 0) zipFail();
  }
  ZipProgressState state{&progress};
  zip_register_progress_callback_with_state(zip.get(), 0.01, ZipProgress, nullptr, &state);
  // libzip writes a temporary file and renames it over the archive at the end.
  if (zip_close(zip.get()) < 0) zipFail();
  zip.release();
  cleanup.armed = false;
  // An archive this name replaced may have been readable by others.
  fs::permissions(archive, fs::perms::owner_read | fs::perms::owner_write, ec);
}

// ---- Restore -----------------------------------------------------------------

namespace {

// Gives the extracted tree the modes of private data.
void MakePrivate(const fs::path& root) {
  std::error_code ec;
  fs::permissions(root, fs::perms::owner_all, ec);
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code one;
    const fs::file_status status = it->symlink_status(one);
    if (fs::is_directory(status))
      fs::permissions(it->path(), fs::perms::owner_all, one);
    else if (fs::is_regular_file(status))
      fs::permissions(it->path(), fs::perms::owner_read | fs::perms::owner_write, one);
  }
}

InstallationSettings ReadInstallationFiles(const fs::path& folder, const fs::path& archive) {
  try {
    const SettingsFile settings((folder / "settings").string());
    const SecretStore secrets((folder / "secret.key").string());
    InstallationSettings installation = LoadInstallationSettings(settings, secrets);
    if (!installation.Exists() || installation.cipherKey.empty())
      Fail("the installation settings in the backup archive %s are incomplete", {archive.string()});
    return installation;
  } catch (const TpExceptionRuntime& e) {
    Fail("cannot read the installation settings in the backup archive %s: %s", {archive.string(), e.what()});
  }
}

}  // namespace

RestoredBackup RestoreBackupArchive(const fs::path& archive, std::string_view password, const fs::path& target,
                                    std::string_view serverConnection, const BackupProgress& progress) {
  // "data/" names the folder "data": its staging folder goes beside it, not in it.
  const fs::path targetRoot = target.has_filename() ? target : target.parent_path();
  std::error_code ec;
  if (fs::exists(targetRoot, ec) && !(fs::is_directory(targetRoot, ec) && fs::is_empty(targetRoot, ec)))
    Fail("the folder %s to restore into is not empty", {targetRoot.string()});
  int error = 0;
  ZipHandle zip(zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!zip) Fail("cannot read the backup archive %s: %s", {archive.string(), ZipErrorText(error)});

  // Everything comes out into a private folder beside the target, so that
  // the move into place is a rename on the same file system.
  const fs::path parent = targetRoot.has_parent_path() ? targetRoot.parent_path() : fs::path(".");
  if (!fs::exists(parent, ec)) {
    CreatePrivateFolders(parent, ec);
    if (ec) Fail("cannot create the folder %s: %s", {parent.string(), ec.message()});
  }
  WorkFolder staging(parent, "." + targetRoot.filename().string() + ".restoring-");
  const fs::path data = staging.path() / "data";
  const fs::path side = staging.path() / "side";  // the server dump and the installation
  fs::create_directory(data, ec);
  fs::create_directory(side, ec);
  if (ec) Fail("cannot create the folder %s: %s", {staging.path().string(), ec.message()});
  bool hasInstallation = false;
  bool hasDump = false;

  const std::string secret(password);
  const std::string installationFolder(kInstallationEntryFolder);
  const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
  for (zip_int64_t n = 0; n < count; ++n) {
    const auto i = static_cast<zip_uint64_t>(n);
    const char* rawName = zip_get_name(zip.get(), i, ZIP_FL_ENC_GUESS);
    const std::string name = rawName ? rawName : "";
    if (!SafeEntryName(name)) Fail("the backup archive %s holds an unsafe name: %s", {archive.string(), name});
    Report(progress, "restoring " + name, static_cast<int>(100 * n / std::max<zip_int64_t>(count, 1)));
    const bool installationEntry = name.starts_with(installationFolder);
    if (installationEntry) hasInstallation = true;
    if (name.ends_with("/")) {
      if (installationEntry) continue;
      fs::create_directories(data / name, ec);
      if (ec) Fail("cannot create the folder %s: %s", {(data / name).string(), ec.message()});
      continue;
    }
    fs::path target = data / name;
    const bool serverDump = name == kServerDumpEntry && !serverConnection.empty();
    if (serverDump) {
      target = side / "server.dump";
      hasDump = true;
    } else if (installationEntry) {
      target = side / "installation" / name.substr(installationFolder.size());
    }
    zip_file_t* file = zip_fopen_index_encrypted(zip.get(), i, 0, secret.empty() ? nullptr : secret.c_str());
    if (!file) {
      const int code = zip_error_code_zip(zip_get_error(zip.get()));
      if (code == ZIP_ER_NOPASSWD) Fail("the backup archive %s needs its password", {archive.string()});
      if (code == ZIP_ER_WRONGPASSWD) Fail("wrong password for the backup archive %s", {archive.string()});
      Fail("cannot read the backup archive %s: %s", {archive.string(), zip_strerror(zip.get())});
    }
    fs::create_directories(target.parent_path(), ec);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, ec);
    std::array<char, 65536> buffer;
    zip_int64_t got = 0;
    while ((got = zip_fread(file, buffer.data(), buffer.size())) > 0) out.write(buffer.data(), got);
    std::string readError = got < 0 ? zip_file_strerror(file) : "";
    zip_fclose(file);
    out.close();
    // A wrong password can pass the quick check and fail the authentication code.
    if (got < 0) Fail("cannot read the backup archive %s: %s", {archive.string(), readError});
    if (!out) Fail("cannot write the file %s", {target.string()});
  }
  RestoredBackup restored;
  if (hasInstallation) restored.installation = ReadInstallationFiles(side / "installation", archive);
  MakePrivate(data);
  // The database last: once it is restored only the rename below is left.
  if (hasDump) RestoreServerDump(side / "server.dump", serverConnection, side);

  // rename() replaces an empty folder as well as none.
  fs::rename(data, targetRoot, ec);
  if (ec) Fail("cannot move the restored data into %s: %s", {targetRoot.string(), ec.message()});
  Report(progress, "restoring", 100);
  return restored;
}

}  // namespace kelm
