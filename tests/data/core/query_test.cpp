// SQL work: bound parameters, statements with and without rows as the engine
// tells them apart, errors that carry the SQL text and never the values,
// the SQL text routines, and the stored queries table.
#include <gtest/gtest.h>

#include "data/custom_table.h"
#include "data/engine/db_error.h"
#include "data/queries_table.h"
#include "data/query.h"
#include "data/sql_text.h"
#include "table_test_support.h"

namespace kelm::test {
namespace {

class QueryTest : public TableFrameworkTest {};

TEST_P(QueryTest, StatementsRunWithBoundValues) {
  auto session = NewSession({&TTstLocked::StaticClass()});
  auto table = TpCustomTable::Create<TTstLocked>(session->system());
  for (const char* code : {"A1", "B2", "C3"}) {
    table->Insert();
    table->FldWrString(0, code);
    table->FldWrString(1, std::string("UPDATE ME ") + code);
    table->Post();
  }
  const std::string from = " FROM " + SQLTblName(*table);

  TpQuery query(session->system(), "codes");
  ClearAddRun(query, "SELECT " + SQLTblName("CODE") + from + " WHERE " + SQLTblName("CODE") + " >= ? ORDER BY 1", 2,
              {db::DbValue(std::string("B2"))});
  ASSERT_TRUE(query.Active());
  EXPECT_EQ(query.AsString(0), "B2");
  EXPECT_EQ(query.GetRecNo(), 1);
  query.Next();
  EXPECT_EQ(query.AsString(0), "C3");
  query.Next();
  EXPECT_TRUE(query.Eof());

  // A condition holding the text of a keyword is still a query that gives rows.
  ClearAddRun(query, "SELECT COUNT(*)" + from + " WHERE " + SQLTblName("NAME") + " LIKE 'UPDATE ME %'", 2);
  ASSERT_TRUE(query.Active());
  EXPECT_EQ(query.AsInteger(0), 3);

  // Without rows: executed.
  ClearAddRun(query, "DELETE" + from + " WHERE " + SQLTblName("CODE") + " = ?", 2, {db::DbValue(std::string("A1"))});
  EXPECT_FALSE(query.Active());
  EXPECT_EQ(table->GetRecordCount(), 2);
  query.Clear();
  query.Add("UPDATE " + SQLTblName(*table) + " SET " + SQLTblName("NAME") + " = ?");
  query.Add("WHERE " + SQLTblName("CODE") + " = ?");
  query.SetParam(1, std::string("O'Neil"));
  query.SetParam(2, std::string("B2"));
  EXPECT_FALSE(query.ReturnsRows());
  EXPECT_EQ(query.ExecSQL(), 1);
  table->Refresh();
  table->First();
  EXPECT_EQ(table->FldRdString(1), "O'Neil");

  // A substring of a field, and an empty one that leaves a text as it is.
  ClearAddRun(query,
              "SELECT " + SQLSubString("NAME", 3, 4) + ", 'X' || " + SQLSubString("NAME", 1, 0) + from +
                  " WHERE " + SQLTblName("CODE") + " = ?",
              2, {db::DbValue(std::string("C3"))});
  EXPECT_EQ(query.AsString(0), "DATE");
  EXPECT_EQ(query.AsString(1), "X");
}

TEST_P(QueryTest, FailuresCarryTheStatementNotItsValues) {
  auto session = NewSession({&TTstLocked::StaticClass()});
  TpQuery query(session->system());
  const std::string sql = "SELECT nothing FROM nowhere WHERE secret = ?";
  try {
    ClearAddRun(query, sql, 2, {db::DbValue(std::string("password123"))});
    ADD_FAILURE() << "ran";
  } catch (const db::DbError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("sql statement: " + sql), std::string::npos) << message;
    EXPECT_EQ(message.find("password123"), std::string::npos);
  }
  ASSERT_EQ(session->services().runtimeErrors.size(), 1u);
  EXPECT_EQ(session->services().runtimeErrors[0].find("password123"), std::string::npos);
  EXPECT_FALSE(query.Active());
}

// Values the engine itself refuses: the server quotes them in its message
// ("invalid input syntax for type bigint: ...") and in its detail line ("Key
// (CODE)=(...) already exists"); neither reaches the error or the error log.
TEST_P(QueryTest, ValuesTheEngineRefusesStayOutOfTheErrorLog) {
  auto session = NewSession({&TTstLocked::StaticClass()});
  auto table = TpCustomTable::Create<TTstLocked>(session->system());
  for (const char* code : {"SECRET1", "OTHER"}) {
    table->Insert();
    table->FldWrString(0, code);
    table->Post();
  }
  const bool server = GetParam() == db::EngineKind::PostgreSQL;
  struct Case {
    const char* what;
    std::string sql;
    std::string value;
    bool fails;  // on this engine
  };
  const std::vector<Case> cases = {
      {"duplicate key",
       "UPDATE " + SQLTblName(*table) + " SET " + SQLTblName("CODE") + " = ? WHERE " + SQLTblName("CODE") +
           " = 'OTHER'",
       "SECRET1", true},
      // SQLite compares a text with a number without complaint.
      {"text for a number", "SELECT " + SQLTblName("CODE") + " FROM " + SQLTblName(*table) + " WHERE _rowid = ?",
       "SECRET\"2", server},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    session->services().runtimeErrors.clear();
    TpQuery query(session->system());
    try {
      ClearAddRun(query, c.sql, 2, {db::DbValue(c.value)});
      EXPECT_FALSE(c.fails) << "ran";
    } catch (const db::DbError& e) {
      EXPECT_TRUE(c.fails) << e.what();
      EXPECT_EQ(std::string(e.what()).find("SECRET"), std::string::npos) << e.what();
      ASSERT_EQ(session->services().runtimeErrors.size(), 1u);
      EXPECT_EQ(session->services().runtimeErrors[0].find("SECRET"), std::string::npos)
          << session->services().runtimeErrors[0];
    }
  }
}

TEST(SqlText, QuotesAndSubstrings) {
  EXPECT_EQ(SQLStrParam("O'Neil"), "'O''Neil'");
  EXPECT_EQ(SQLStrParam(""), "''");
  EXPECT_EQ(SQLTblName("Queries"), "\"queries\"");
  EXPECT_EQ(SQLSubString("CODE", 2, 3), "SubString (\"code\", 2, 3) ");
  EXPECT_EQ(SQLSubString("CODE", 2, 0), "''");
  EXPECT_THROW(SQLTblName("bad name; DROP"), db::DbError);
}

TEST_P(QueryTest, StoredQueriesKeepTheirStatements) {
  auto session = NewSession({&TTblQueries::StaticClass()});
  // Any operator may have it created.
  session->services().administrator = false;
  auto queries = TpCustomTable::Create<TTblQueries>(session->system());
  queries->Insert();
  queries->FldWrString(TTblQueries::DESCRIPTION, "all codes");
  queries->FldWrMemo(TTblQueries::SQLSTATEMENT, "SELECT *\r\nFROM codes  \r\n");
  queries->Post();
  auto again = TpCustomTable::Create<TTblQueries>(session->system());
  again->First();
  EXPECT_EQ(again->FldRdString(TTblQueries::DESCRIPTION), "ALL CODES");
  EXPECT_EQ(again->FldRdMemo(TTblQueries::SQLSTATEMENT), "SELECT *\r\nFROM codes");
}

KELM_INSTANTIATE_ENGINE_TESTS(QueryTest);

}  // namespace
}  // namespace kelm::test
