// Opening sessions in both modes, and storage that cannot be reached or read.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <fstream>
#include <map>
#include <random>
#include <string>

#include "data/engine/db_error.h"
#include "data/engine/open_database.h"
#include "support/pg_test_server.h"
#include "support/temp_dir.h"

namespace kelm::db {
namespace {

template <typename Work>
DbErrorKind KindOf(Work&& work) {
  try {
    work();
  } catch (const DbError& e) {
    return e.kind();
  }
  ADD_FAILURE() << "no DbError raised";
  return DbErrorKind::Other;
}

TEST(OpenEmbedded, MissingDataRootOrDamagedFilesAreReportedAsSuch) {
  test::TempDir dir;
  EmbeddedSettings settings;
  settings.dataRoot = dir.path() / "no such folder";
  EXPECT_EQ(KindOf([&] { OpenEmbedded(settings); }), DbErrorKind::LostConnection);

  settings.dataRoot = dir.path();
  const auto damaged = dir.path() / "damaged";
  std::filesystem::create_directories(damaged);
  std::ofstream(damaged / "company.db") << std::string(4096, 'x');
  auto session = OpenEmbedded(settings);
  EXPECT_EQ(KindOf([&] { session->OpenCompany("DAMAGED", damaged); }), DbErrorKind::Corrupt);
  EXPECT_FALSE(session->IsCompanyOpen("DAMAGED"));
  EXPECT_EQ(KindOf([&] { session->OpenCompany("main", dir.path() / "main"); }), DbErrorKind::Misuse);
}

std::map<std::string, std::string> ParseConninfo(const std::string& conninfo) {
  std::map<std::string, std::string> out;
  PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), nullptr);
  for (PQconninfoOption* o = options; o && o->keyword; ++o)
    if (o->val) out[o->keyword] = o->val;
  PQconninfoFree(options);
  return out;
}

void Admin(const std::string& conninfo, const std::string& sql) {
  PGconn* c = PQconnectdb(conninfo.c_str());
  PGresult* r = PQexec(c, sql.c_str());
  EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQerrorMessage(c);
  PQclear(r);
  PQfinish(c);
}

TEST(OpenServer, SettingsReachTheServerAsGivenAndFailuresAreLostConnections) {
  KELM_REQUIRE_PG(conninfo);
  auto fields = ParseConninfo(conninfo);
  const std::string name = "kelm_open_" + std::to_string(std::random_device{}());
  Admin(conninfo, "CREATE DATABASE " + name);
  {
    ServerSettings settings;
    settings.host = fields["host"];
    settings.port = std::stoi(fields["port"]);
    settings.user = fields["user"];
    settings.database = name;
    auto session = OpenServer(settings);
    auto st = session->Prepare("SELECT current_database(), current_setting('lock_timeout')");
    ASSERT_TRUE(st->Step());
    EXPECT_EQ(st->Text(0), name);
    EXPECT_EQ(st->Text(1), "7s");
    EXPECT_TRUE(session->TableExists(StorageScope::Global(), "missing") == false);

    // A value with quotes is one value, not more settings.
    settings.user = "nobody' dbname='postgres";
    EXPECT_EQ(KindOf([&] { OpenServer(settings); }), DbErrorKind::LostConnection);

    // The server ends the session under it.
    auto killer = OpenServer(conninfo + " dbname=" + name);
    auto pid = session->Prepare("SELECT pg_backend_pid()");
    ASSERT_TRUE(pid->Step());
    auto kill = killer->Prepare("SELECT pg_terminate_backend(?)");
    kill->BindInt(1, pid->Int(0));
    ASSERT_TRUE(kill->Step());
    EXPECT_EQ(KindOf([&] { session->Prepare("SELECT 1")->Step(); }), DbErrorKind::LostConnection);
  }
  Admin(conninfo, "DROP DATABASE " + name + " WITH (FORCE)");
}

TEST(OpenServer, NoServerListeningIsALostConnection) {
  ServerSettings settings;
  settings.host = "127.0.0.1";
  settings.port = 1;
  settings.database = "kelm";
  settings.connectTimeoutSeconds = 2;
  EXPECT_EQ(KindOf([&] { OpenServer(settings); }), DbErrorKind::LostConnection);
}

}  // namespace
}  // namespace kelm::db
