#include "data/engine/sqlite_backup.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <thread>

#include "foundation/errors.h"
#include "foundation/format.h"

namespace kelm::db {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(std::string_view format, std::initializer_list<FormatArg> args) {
  throw TpExceptionRuntime(Format(format, args));
}

struct SqliteCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

}  // namespace

bool IsSqliteFile(const fs::path& file) {
  static constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
  std::ifstream in(file, std::ios::binary);
  char header[16] = {};
  return in.read(header, sizeof header) && std::memcmp(header, kMagic, sizeof header) == 0;
}

void CopyLiveSqliteDatabase(const fs::path& database, const fs::path& copy, int busyTimeoutMs,
                            const std::function<void(int)>& progress) {
  auto fail = [&](std::string_view reason) {
    Fail("cannot copy the database %s: %s", {database.string(), std::string(reason)});
  };
  sqlite3* raw = nullptr;
  // Read-write without create: a database in WAL mode may need its shared
  // memory file set up; nothing is written to it.
  int rc = sqlite3_open_v2(database.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  SqliteHandle source(raw);
  if (rc != SQLITE_OK) fail(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
  sqlite3_busy_timeout(source.get(), busyTimeoutMs);
  // One read transaction over the whole copy: every step reads the same
  // snapshot, so writers of other sessions neither restart nor tear it.
  if (sqlite3_exec(source.get(), "BEGIN; SELECT count(*) FROM sqlite_schema;", nullptr, nullptr, nullptr) !=
      SQLITE_OK)
    fail(sqlite3_errmsg(source.get()));

  std::error_code ec;
  fs::remove(copy, ec);
  // Made private before SQLite opens it: it would create it readable by all.
  const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) fail(std::strerror(errno));
  ::close(fd);
  raw = nullptr;
  rc = sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  SqliteHandle target(raw);
  if (rc != SQLITE_OK) fail(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));

  sqlite3_backup* backup = sqlite3_backup_init(target.get(), "main", source.get(), "main");
  if (!backup) fail(sqlite3_errmsg(target.get()));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyTimeoutMs);
  for (;;) {
    rc = sqlite3_backup_step(backup, 256);
    if (rc == SQLITE_OK || rc == SQLITE_DONE) {
      const int total = sqlite3_backup_pagecount(backup);
      if (progress && total > 0) progress(100 * (total - sqlite3_backup_remaining(backup)) / total);
      if (rc == SQLITE_DONE) break;
    } else if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } else {
      break;
    }
  }
  sqlite3_backup_finish(backup);
  sqlite3_exec(source.get(), "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_DONE) fail(sqlite3_errstr(rc));
  if (sqlite3_errcode(target.get()) != SQLITE_OK) fail(sqlite3_errmsg(target.get()));
}

}  // namespace kelm::db
