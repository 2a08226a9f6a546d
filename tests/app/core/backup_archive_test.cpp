// Backup archives: their names and exclusions, a consistent copy of a
// database written to during the backup, the password, restoring to the
// same data, unsafe archives, and the server database through pg_dump.
#include "app/core/backup_archive.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/core/external_program.h"
#include "data/engine/connection.h"
#include "data/engine/open_database.h"
#include "data/engine/statement.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "support/pg_test_server.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace kelm {
namespace {

namespace fs = std::filesystem;

TpDate Day(int d, int m, int y) {
  TpDateRec rec{};
  rec.Day = static_cast<uint16_t>(d);
  rec.xMonth = static_cast<TpMonth>(m - 1);
  rec.Year = static_cast<uint16_t>(y);
  return DateRec2Date(rec);
}

TEST(BackupArchiveNameTest, FolderPrefixReleaseDateAndTime) {
  struct Case {
    const char* location;
    TpDate date;
    TpTime time;
    const char* expected;
  } cases[] = {
      {"/save", Day(5, 3, 2015), 9 * 3600 + 7 * 60 + 59, "/save/BK_0512_5.3.2015_09.07.zip"},
      {"/save/", Day(31, 12, 2099), 23 * 3600 + 59 * 60, "/save/BK_0512_31.12.2099_23.59.zip"},
      {"", Day(1, 1, 2026), 0, "/BK_0512_1.1.2026_00.00.zip"},
  };
  for (const Case& c : cases) EXPECT_EQ(BackupArchiveName(c.location, "BK", "0512", c.date, c.time), c.expected);
}

// Only the program's own work files are left out, by the exact form of
// their names; whatever the user keeps in the data folder goes in.
TEST(BackupArchiveNameTest, OnlyTheProgramsOwnWorkFilesAreLeftOut) {
  struct Case {
    const char* name;
    bool excluded;
  } cases[] = {
      {"Company.cfg.~1a2b3c4d", true},
      {"BK_0512_5.3.2015_09.07.zip", true},
      {"MY_BK_0512_31.12.2099_23.59.zip", true},
      {"BK_0512_5.3.2015_09.07.zip.Ab12Cd", true},
      {"report.xlsx", false},
      {"prices.xml", false},
      {"CUSTOMER.PX", false},
      {"STOCK.X01", false},
      {"items.ADI", false},
      {"OLD_BACKUP.zip", false},
      {"kelm.lck", false},
      {"PDOXUSRS.NET", false},
      {"kelm.db", false},
      {"Company.cfg", false},
      {"Company.cfg.~1a2b3c4", false},
      {"Company.cfg.~1A2B3C4G", false},
      {"BK_0512_5.3.2015.zip", false},
      {"BK_512_5.3.2015_09.07.zip", false},
      {"notes_0512_5.3.2015_09.07.txt", false},
      {"BK_0512_5.3.2015_09.07.zip.bak", false},
  };
  for (const Case& c : cases) EXPECT_EQ(BackupExcludesFile(c.name), c.excluded) << c.name;
}

TEST(BackupArchiveNameTest, CommandWordsAndServerConnections) {
  std::vector<std::string> words;
  ASSERT_TRUE(SplitCommandWords("  /opt/bk/run.sh --to \"/mnt/my disk\" 'a b'c ", words));
  EXPECT_EQ(words, (std::vector<std::string>{"/opt/bk/run.sh", "--to", "/mnt/my disk", "a bc"}));
  EXPECT_FALSE(SplitCommandWords("run \"open", words));
  EXPECT_TRUE(words.empty());

  EXPECT_EQ(BackupServerConninfo("kelm"), "service='kelm'");
  EXPECT_EQ(BackupServerConninfo("host=db1 dbname=kelm"), "host=db1 dbname=kelm");
  db::ServerSettings settings;
  settings.host = "db1";
  settings.database = "it's";
  settings.connectTimeoutSeconds = 0;
  EXPECT_EQ(BackupServerConninfo(settings), "host='db1' dbname='it\\'s'");
  for (const char* refused : {"host=db1 password=secret", "postgresql://kelm:secret@db1/kelm", "host='db1", ""})
    EXPECT_THROW(BackupServerConninfo(refused), TpExceptionRuntime) << refused;
}

// ---- Embedded data --------------------------------------------------------------

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const fs::path& file, std::string_view text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

int64_t Scalar(db::Connection& c, const std::string& sql) {
  auto s = c.Prepare(sql);
  s->Step();
  return s->Int(0);
}

std::unique_ptr<db::Connection> OpenRoot(const fs::path& root) {
  db::EmbeddedSettings settings;
  settings.dataRoot = root;
  settings.synchronousFull = false;
  return db::OpenEmbedded(settings);
}

std::vector<std::string> Entries(const fs::path& archive, std::vector<int>* methods = nullptr) {
  int error = 0;
  zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &error);
  EXPECT_NE(zip, nullptr);
  std::vector<std::string> names;
  if (!zip) return names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st);
    names.emplace_back(st.name);
    if (methods) methods->push_back(st.encryption_method);
  }
  zip_discard(zip);
  return names;
}

class BackupArchiveTest : public ::testing::Test {
 protected:
  // A data root: the global database with entries and their counter, a
  // company database, plain files and files a backup leaves out.
  void SetUp() override {
    root_ = dir_.path() / "data";
    fs::create_directories(root_);
    auto c = OpenRoot(root_);
    c->ExecuteScript(
        "CREATE TABLE entries(id INTEGER PRIMARY KEY, pad TEXT NOT NULL);"
        "CREATE TABLE counter(n INTEGER NOT NULL); INSERT INTO counter VALUES (0);");
    c->OpenCompany("CO1", root_ / "CO1");
    c->ExecuteScript(
        "CREATE TABLE co1.items(code TEXT PRIMARY KEY, name TEXT);"
        "INSERT INTO co1.items VALUES ('A1', 'مرحبا'), ('B2', 'Bolt 10mm');");
    Insert(*c, kInitialRows);
    for (const char* kept : {"CO1/Company.cfg", "Language.dbf", "sub/deep/notes.txt", "sub/prices.xml", "out.xlsx"})
      WriteFile(root_ / kept, std::string("content of ") + kept);
    for (const char* left : {"BK_0512_1.2.2026_10.00.zip", "CO1/Company.cfg.~0badf00d"})
      WriteFile(root_ / left, "not archived");
  }

  // Rows after the last one, each with the counter in the same transaction.
  static void Insert(db::Connection& c, int rows) {
    const int64_t last = Scalar(c, "SELECT n FROM counter");
    db::Transaction t(c);
    auto insert = c.Prepare("INSERT INTO entries(id, pad) VALUES (?, ?)");
    for (int i = 1; i <= rows; ++i) {
      insert->BindInt(1, last + i);
      insert->BindText(2, std::string(1000, static_cast<char>('a' + (last + i) % 26)));
      insert->Execute();
      insert->Reset();
    }
    auto count = c.Prepare("UPDATE counter SET n = ?");
    count->BindInt(1, last + rows);
    count->Execute();
    t.Commit();
  }

  static constexpr int kInitialRows = 8000;
  test::TempDir dir_;
  fs::path root_;
};

TEST_F(BackupArchiveTest, ACopyMadeWhileAnotherSessionWritesIsOneConsistentMoment) {
  std::atomic<bool> stop{false};
  std::atomic<int64_t> written{kInitialRows};
  std::thread writer([&] {
    auto c = OpenRoot(root_);
    while (!stop) {
      Insert(*c, 1 + static_cast<int>(written % 3));  // one to three rows per transaction
      written = Scalar(*c, "SELECT n FROM counter");
    }
  });
  // The copy is made in several steps; the writer gets time between them.
  while (written == kInitialRows) std::this_thread::yield();
  const int64_t writtenBefore = written;
  int64_t writtenAtFirstStep = -1, writtenAtLastStep = -1;
  const fs::path archive = dir_.path() / "live.zip";
  MakeBackupArchive({root_, {}}, archive, "", dir_.path(), [&](std::string_view step, int) {
    if (step != "copying kelm.db") return;
    if (writtenAtFirstStep < 0) writtenAtFirstStep = written;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    writtenAtLastStep = written;
  });
  stop = true;
  writer.join();
  ASSERT_GE(writtenAtFirstStep, 0);
  EXPECT_GT(writtenAtLastStep, writtenAtFirstStep) << "the writer must have committed during the copy";

  const fs::path restored = dir_.path() / "restored";
  RestoreBackupArchive(archive, "", restored);
  auto copy = OpenRoot(restored);
  EXPECT_TRUE(copy->IntegrityCheck());
  // A prefix of the writer's transactions: every entry up to the counter, none beyond.
  const int64_t n = Scalar(*copy, "SELECT n FROM counter");
  // The moment is the start of the copy: later commits are not in it.
  EXPECT_GE(n, writtenBefore);
  EXPECT_LE(n, writtenAtFirstStep + 3);
  EXPECT_LT(n, writtenAtLastStep);
  EXPECT_EQ(Scalar(*copy, "SELECT COUNT(*) FROM entries"), n);
  EXPECT_EQ(Scalar(*copy, "SELECT MAX(id) FROM entries"), n);
  auto source = OpenRoot(root_);
  const std::string upTo = "SELECT id, pad FROM entries WHERE id <= " + std::to_string(n) + " ORDER BY id";
  EXPECT_TRUE(test::QueryRows(*copy, upTo) == test::QueryRows(*source, upTo));
}

TEST_F(BackupArchiveTest, RestoringGivesTheSameDataAndTheArchiveAsksForItsPassword) {
  auto session = OpenRoot(root_);  // a live session keeps its WAL files beside the database
  session->OpenCompany("CO1", root_ / "CO1");
  ASSERT_TRUE(fs::exists(root_ / "kelm.db-wal"));
  const fs::path archive = dir_.path() / "BK.zip";
  MakeBackupArchive({root_, {}}, archive, "S3cret pass", dir_.path());

  std::vector<int> methods;
  std::vector<std::string> names = Entries(archive, &methods);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!names[i].ends_with("/")) {
      EXPECT_EQ(methods[i], ZIP_EM_AES_256) << names[i];
    }
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"CO1/", "CO1/Company.cfg", "CO1/company.db", "Language.dbf", "kelm.db",
                                             "out.xlsx", "sub/", "sub/deep/", "sub/deep/notes.txt", "sub/prices.xml"}));

  struct Attempt {
    const char* password;
    const char* error;
  } attempts[] = {{"", "needs its password"}, {"S3cret Pass", "wrong password"}};
  for (const Attempt& a : attempts) {
    try {
      RestoreBackupArchive(archive, a.password, dir_.path() / ("try" + std::string(a.password)));
      ADD_FAILURE() << "restored with [" << a.password << "]";
    } catch (const TpExceptionRuntime& e) {
      EXPECT_NE(std::string(e.what()).find(a.error), std::string::npos) << e.what();
    }
  }

  const fs::path restored = dir_.path() / "restored";
  RestoreBackupArchive(archive, "S3cret pass", restored);
  for (const char* file : {"CO1/Company.cfg", "Language.dbf", "sub/deep/notes.txt", "sub/prices.xml", "out.xlsx"})
    EXPECT_EQ(ReadFile(restored / file), ReadFile(root_ / file)) << file;
  for (const char* left : {"BK_0512_1.2.2026_10.00.zip", "CO1/Company.cfg.~0badf00d", "kelm.db-wal", "kelm.db-shm"})
    EXPECT_FALSE(fs::exists(restored / left)) << left;
  auto copy = OpenRoot(restored);
  copy->OpenCompany("CO1", restored / "CO1");
  EXPECT_TRUE(copy->IntegrityCheck());
  for (const char* sql : {"SELECT id, pad FROM entries ORDER BY id", "SELECT n FROM counter",
                          "SELECT code, name FROM co1.items ORDER BY code"})
    EXPECT_TRUE(test::QueryRows(*copy, sql) == test::QueryRows(*session, sql)) << sql;

  // The same name again replaces the archive; without a password it is not encrypted.
  MakeBackupArchive({root_, {}}, archive, "", dir_.path());
  methods.clear();
  Entries(archive, &methods);
  for (int method : methods) EXPECT_EQ(method, ZIP_EM_NONE);
  RestoreBackupArchive(archive, "", dir_.path() / "plain");
  EXPECT_EQ(ReadFile(dir_.path() / "plain" / "Language.dbf"), ReadFile(root_ / "Language.dbf"));
}

TEST_F(BackupArchiveTest, ARestoreNeverWritesOutsideAnEmptyTarget) {
  const fs::path archive = dir_.path() / "evil.zip";
  int error = 0;
  zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(zip, nullptr);
  static const char kText[] = "overwritten";
  zip_file_add(zip, "../evil.txt", zip_source_buffer(zip, kText, sizeof kText - 1, 0), 0);
  ASSERT_EQ(zip_close(zip), 0);
  EXPECT_THROW(RestoreBackupArchive(archive, "", dir_.path() / "target"), TpExceptionRuntime);
  EXPECT_FALSE(fs::exists(dir_.path() / "evil.txt"));

  // Live data is never restored over.
  MakeBackupArchive({root_, {}}, archive, "", dir_.path());
  EXPECT_THROW(RestoreBackupArchive(archive, "", root_), TpExceptionRuntime);
  EXPECT_THROW(RestoreBackupArchive(dir_.path() / "missing.zip", "", dir_.path() / "t2"), TpExceptionRuntime);
  EXPECT_THROW(MakeBackupArchive({dir_.path() / "no-such-root", {}}, archive, "", dir_.path()), TpExceptionRuntime);
}

// ---- Server data ----------------------------------------------------------------

TEST(BackupServerTest, TheServerDatabaseIsDumpedAndRestoredToTheSameData) {
  KELM_REQUIRE_PG(admin);
  KELM_REQUIRE_PG_TOOLS(!FindPgTool("pg_dump").empty() && !FindPgTool("pg_restore").empty(), "pg_dump or pg_restore");
  const test::ScratchDatabasePair databases(admin, "kelm_bk");
  const std::string fromInfo = databases.FromConninfo(), toInfo = databases.ToConninfo();
  auto source = db::OpenServer(fromInfo);
  source->ExecuteScript(
      "CREATE TABLE global.entries(id integer PRIMARY KEY, name text, amount bigint);"
      "INSERT INTO global.entries SELECT g, 'مرحبا ' || g, g * 10000 FROM generate_series(1, 500) g;"
      "CREATE SCHEMA c_co1; CREATE TABLE c_co1.items(code text PRIMARY KEY, name text);"
      "INSERT INTO c_co1.items VALUES ('A1', 'Bolt'), ('B2', NULL);");

  test::TempDir dir;
  WriteFile(dir.path() / "data" / "CO1" / "Company.cfg", "company settings");
  const fs::path archive = dir.path() / "server.zip";
  MakeBackupArchive({dir.path() / "data", fromInfo}, archive, "pw", dir.path());
  std::vector<std::string> names = Entries(archive);
  EXPECT_NE(std::find(names.begin(), names.end(), std::string(kServerDumpEntry)), names.end());

  RestoreBackupArchive(archive, "pw", dir.path() / "restored", toInfo);
  EXPECT_EQ(ReadFile(dir.path() / "restored" / "CO1" / "Company.cfg"), "company settings");
  EXPECT_FALSE(fs::exists(dir.path() / "restored" / std::string(kServerDumpEntry)));
  auto copy = db::OpenServer(toInfo);
  for (const char* sql : {"SELECT id, name, amount FROM global.entries ORDER BY id",
                          "SELECT code, coalesce(name, '<null>') FROM c_co1.items ORDER BY code"})
    EXPECT_TRUE(test::QueryRows(*copy, sql) == test::QueryRows(*source, sql)) << sql;
  EXPECT_EQ(test::QueryRows(*copy, "SELECT COUNT(*) FROM global.entries"), std::vector<std::string>{"500|"});

  // A server that cannot be reached fails the backup with pg_dump's reason.
  try {
    MakeBackupArchive({dir.path() / "data", admin + " dbname=kelm_no_such_db"}, dir.path() / "x.zip", "",
                      dir.path());
    ADD_FAILURE() << "a backup of a missing database succeeded";
  } catch (const TpExceptionRuntime& e) {
    EXPECT_NE(std::string(e.what()).find("cannot dump the server database"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(dir.path() / "x.zip"));
}

}  // namespace
}  // namespace kelm
