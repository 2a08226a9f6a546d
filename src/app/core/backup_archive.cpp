#include "app/core/backup_archive.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "app/core/external_program.h"
#include "data/engine/pg_dump.h"
#include "data/engine/sqlite_backup.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/file_helpers.h"
#include "foundation/format.h"

namespace kelm {

namespace fs = std::filesystem;

namespace {

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// "*" and "?" wildcards, ASCII letters in any case.
bool MaskMatches(std::string_view mask, std::string_view name) {
  std::size_t m = 0, n = 0, starM = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || FoldAscii(mask[m]) == FoldAscii(name[n]))) {
      ++m, ++n;
    } else if (m < mask.size() && mask[m] == '*') {
      starM = m++;
      starN = n;
    } else if (starM != std::string_view::npos) {
      m = starM + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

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
  explicit WorkFolder(const fs::path& root) : path_(MakeTempFolder(root, "kelm-backup-")) {}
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

bool BackupExcludesFile(std::string_view fileName) {
  return std::any_of(std::begin(kBackupExcludeMasks), std::end(kBackupExcludeMasks),
                     [&](std::string_view mask) { return MaskMatches(mask, fileName); });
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

struct ArchiveItem {
  std::string entry;   // relative name, "/" separated
  fs::path file;       // what goes in
  bool folder = false;
};

void CollectDataFiles(const fs::path& root, std::vector<ArchiveItem>& items, std::vector<fs::path>& databases) {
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
    } else if (fs::is_regular_file(status) && !BackupExcludesFile(it->path().filename().string())) {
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

}  // namespace

void MakeBackupArchive(const BackupSource& source, const fs::path& archive, std::string_view password,
                       const fs::path& workRoot, const BackupProgress& progress) {
  if (!password.empty() && !zip_encryption_method_supported(ZIP_EM_AES_256, 1))
    Fail("cannot create the backup archive %s: %s", {archive.string(), "AES-256 encryption is not available"});
  WorkFolder work(workRoot);
  std::vector<ArchiveItem> items;
  std::vector<fs::path> databases;
  CollectDataFiles(source.dataRoot, items, databases);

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
}

// ---- Restore -----------------------------------------------------------------

void RestoreBackupArchive(const fs::path& archive, std::string_view password, const fs::path& targetRoot,
                          std::string_view serverConnection, const BackupProgress& progress) {
  std::error_code ec;
  if (fs::exists(targetRoot, ec) && !fs::is_empty(targetRoot, ec))
    Fail("the folder %s to restore into is not empty", {targetRoot.string()});
  int error = 0;
  ZipHandle zip(zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!zip) Fail("cannot read the backup archive %s: %s", {archive.string(), ZipErrorText(error)});
  fs::create_directories(targetRoot, ec);
  if (ec) Fail("cannot create the folder %s: %s", {targetRoot.string(), ec.message()});
  std::unique_ptr<WorkFolder> work;

  const std::string secret(password);
  const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
  for (zip_int64_t n = 0; n < count; ++n) {
    const auto i = static_cast<zip_uint64_t>(n);
    const char* rawName = zip_get_name(zip.get(), i, ZIP_FL_ENC_GUESS);
    const std::string name = rawName ? rawName : "";
    if (!SafeEntryName(name)) Fail("the backup archive %s holds an unsafe name: %s", {archive.string(), name});
    Report(progress, "restoring " + name, static_cast<int>(100 * n / std::max<zip_int64_t>(count, 1)));
    if (name.ends_with("/")) {
      fs::create_directories(targetRoot / name, ec);
      if (ec) Fail("cannot create the folder %s: %s", {(targetRoot / name).string(), ec.message()});
      continue;
    }
    fs::path target = targetRoot / name;
    const bool serverDump = name == kServerDumpEntry && !serverConnection.empty();
    if (serverDump) {
      if (!work) work = std::make_unique<WorkFolder>(fs::temp_directory_path());
      target = work->path() / "server.dump";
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
    std::array<char, 65536> buffer;
    zip_int64_t got = 0;
    while ((got = zip_fread(file, buffer.data(), buffer.size())) > 0) out.write(buffer.data(), got);
    std::string readError = got < 0 ? zip_file_strerror(file) : "";
    zip_fclose(file);
    out.close();
    if (got < 0) {
      fs::remove(target, ec);
      // A wrong password can pass the quick check and fail the authentication code.
      Fail("cannot read the backup archive %s: %s", {archive.string(), readError});
    }
    if (!out) Fail("cannot write the file %s", {target.string()});
    if (serverDump) RestoreServerDump(target, serverConnection, work->path());
  }
  Report(progress, "restoring", 100);
}

}  // namespace kelm
