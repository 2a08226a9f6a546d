// A database as one file and back, on each engine: the online copy of an
// embedded database that a session holds open, and pg_dump / pg_restore of
// a server database.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "data/engine/connection.h"
#include "data/engine/open_database.h"
#include "data/engine/pg_dump.h"
#include "data/engine/sqlite_backup.h"
#include "data/engine/statement.h"
#include "foundation/errors.h"
#include "support/pg_test_server.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace kelm::db {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<Connection> OpenRoot(const fs::path& root) {
  EmbeddedSettings settings;
  settings.dataRoot = root;
  settings.synchronousFull = false;
  return OpenEmbedded(settings);
}

TEST(SqliteBackupTest, AnOpenDatabaseIsCopiedWholeAndPrivate) {
  test::TempDir dir;
  fs::create_directories(dir.path() / "data");
  auto session = OpenRoot(dir.path() / "data");
  session->ExecuteScript(
      "CREATE TABLE items(code TEXT PRIMARY KEY, name TEXT);"
      "INSERT INTO items VALUES ('A1', 'مرحبا'), ('B2', 'Bolt 10mm');");
  const fs::path database = dir.path() / "data" / "kelm.db";
  ASSERT_TRUE(fs::exists(database.string() + "-wal")) << "the rows are still in the open session's journal";

  const fs::path copy = dir.path() / "copy" / "kelm.db";
  fs::create_directories(copy.parent_path());
  std::vector<int> progress;
  CopyLiveSqliteDatabase(database, copy, 2000, [&](int percent) { progress.push_back(percent); });
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 100);
  EXPECT_EQ(fs::status(copy).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(IsSqliteFile(copy));
  auto copied = OpenRoot(copy.parent_path());
  EXPECT_EQ(test::QueryRows(*copied, "SELECT code, name FROM items ORDER BY code"),
            test::QueryRows(*session, "SELECT code, name FROM items ORDER BY code"));

  std::ofstream(dir.path() / "notes.txt") << "SQLite format 2, not a database";
  EXPECT_FALSE(IsSqliteFile(dir.path() / "notes.txt"));
  EXPECT_FALSE(IsSqliteFile(dir.path() / "missing.db"));
  try {
    CopyLiveSqliteDatabase(dir.path() / "missing.db", dir.path() / "x.db", 100);
    ADD_FAILURE() << "a missing database was copied";
  } catch (const TpExceptionRuntime& e) {
    EXPECT_NE(std::string(e.what()).find("missing.db"), std::string::npos) << e.what();
  }
}

TEST(PgDumpTest, ADumpRestoresTheSameRowsAndAFailureSaysWhy) {
  KELM_REQUIRE_PG(admin);
  KELM_REQUIRE_PG_TOOLS(!FindPgTool("pg_dump").empty() && !FindPgTool("pg_restore").empty(), "pg_dump or pg_restore");
  const test::ScratchDatabasePair databases(admin, "kelm_dump");
  auto source = OpenServer(databases.FromConninfo());
  source->ExecuteScript(
      "CREATE TABLE global.items(code text PRIMARY KEY, name text, amount bigint);"
      "INSERT INTO global.items VALUES ('A1', 'مرحبا', 120000), ('B2', NULL, -5);");

  test::TempDir dir;
  DumpPgDatabase(databases.FromConninfo(), dir.path() / "db.dump", dir.path());
  ASSERT_TRUE(fs::exists(dir.path() / "db.dump"));
  RestorePgDump(dir.path() / "db.dump", databases.ToConninfo(), dir.path());
  auto copy = OpenServer(databases.ToConninfo());
  const std::string sql = "SELECT code, coalesce(name, '-'), amount FROM global.items ORDER BY code";
  EXPECT_EQ(test::QueryRows(*copy, sql), test::QueryRows(*source, sql));

  try {
    DumpPgDatabase(admin + " dbname=kelm_no_such_db", dir.path() / "x.dump", dir.path());
    ADD_FAILURE() << "a missing database was dumped";
  } catch (const TpExceptionRuntime& e) {
    EXPECT_NE(std::string(e.what()).find("kelm_no_such_db"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace kelm::db
