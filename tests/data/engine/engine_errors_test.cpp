// Error texts of the engines name what failed but never the values bound to
// the statement: they go to the error log and the error window, and a value
// may be a password typed in the wrong field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/engine/db_error.h"
#include "data/engine/pg_errors.h"
#include "data/engine/sql_dialect.h"
#include "support/engine_fixture.h"

namespace kelm::db {
namespace {

using test::EngineTest;

TEST(PgMessageWithoutValues, QuotedValuesAndBytesGoNamesStay) {
  struct Case {
    const char* message;
    std::vector<std::string_view> names;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"invalid input syntax for type bigint: \"Secret-1\"", {}, "invalid input syntax for type bigint: \"…\""},
      // A quote inside the value is not escaped by the server.
      {"invalid input syntax for type bigint: \"Se\"cr\"et\"", {}, "invalid input syntax for type bigint: \"…\""},
      {"value \"99999999999\" is out of range for type integer", {}, "value \"…\" is out of range for type integer"},
      {"null value in column \"code\" of relation \"ops\" violates not-null constraint",
       {"code", "ops"},
       "null value in column \"code\" of relation \"ops\" violates not-null constraint"},
      // A value before a name takes the name with it: nothing of the value may stay.
      {"invalid value \"Secret\" for \"YYYY\"", {"YYYY"}, "invalid value \"…\""},
      {"duplicate key value violates unique constraint \"ops_code\"",
       {"ops_code"},
       "duplicate key value violates unique constraint \"ops_code\""},
      {"invalid byte sequence for encoding \"UTF8\": 0xff 0xfe", {}, "invalid byte sequence for encoding \"…\": 0x… 0x…"},
      {"unterminated \"Secret", {}, "unterminated \"…\""},
      {"canceling statement due to lock timeout", {}, "canceling statement due to lock timeout"},
      {"relation \"t0x1f\" has no column 0x1f", {"t0x1f"}, "relation \"t0x1f\" has no column 0x…"},
  };
  for (const Case& c : cases) EXPECT_EQ(PgMessageWithoutValues(c.message, c.names), c.expected) << c.message;
}

class EngineErrorTextTest : public EngineTest {};

TEST_P(EngineErrorTextTest, RefusedValuesNeverReachTheMessage) {
  const SqlDialect& d = conn().dialect();
  const std::string table = conn().QualifiedName(StorageScope::Global(), "secrets");
  conn().ExecuteScript("CREATE TABLE " + table + " (\"k\" " + d.ColumnType(pdkInt32) + " NOT NULL, \"s\" " +
                       d.ColumnType(pdkString) + ", \"n\" " + d.ColumnType(pdkInt32) + ")");
  conn().ExecuteScript(d.CreateIndex(conn().SchemaOf(StorageScope::Global()), QuoteIdentifier("secrets_s"),
                                     QuoteIdentifier("secrets"), true) +
                       " (\"s\")");
  auto first = conn().Prepare("INSERT INTO " + table + " (\"k\", \"s\") VALUES (1, ?)");
  first->BindText(1, "Secret-Code-7");
  first->Execute();

  const bool server = GetParam() == EngineKind::PostgreSQL;
  struct Case {
    const char* what;
    std::string sql;
    DbValue value;
    bool fails;  // on this engine
  };
  const std::vector<Case> cases = {
      // The server's detail line would say "Key (s)=(Secret-Code-7) already exists".
      {"duplicate key", "INSERT INTO " + table + " (\"k\", \"s\") VALUES (2, ?)", std::string("Secret-Code-7"), true},
      // ... and "Failing row contains (null, Secret-Row, null)".
      {"missing value", "INSERT INTO " + table + " (\"s\") VALUES (?)", std::string("Secret-Row"), true},
      // The server quotes a text it cannot read as a number; SQLite stores it.
      {"text for a number", "INSERT INTO " + table + " (\"k\", \"n\") VALUES (3, ?)", std::string("Secret\"Pass"),
       server},
      {"text compared with a number", "SELECT \"k\" FROM " + table + " WHERE \"n\" = ?", std::string("Secret-Pin"),
       server},
      // The server shows the bytes of a text that is not UTF-8.
      {"bytes that are not UTF-8", "INSERT INTO " + table + " (\"k\", \"s\") VALUES (4, ?)",
       std::string("Secret\xff\xfe"), server},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      auto st = conn().Prepare(c.sql);
      st->Bind(1, c.value);
      while (st->Step()) {
      }
      EXPECT_FALSE(c.fails) << "no error";
    } catch (const DbError& e) {
      const std::string message = e.what();
      EXPECT_TRUE(c.fails) << message;
      EXPECT_EQ(message.find("Secret"), std::string::npos) << message;
      EXPECT_EQ(message.find("0xff"), std::string::npos) << message;
      // Still says which statement failed.
      EXPECT_NE(message.find("secrets"), std::string::npos) << message;
    }
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(EngineErrorTextTest);

}  // namespace
}  // namespace kelm::db
