// Sessions on both engines: typed values, transactions and savepoints,
// two sessions competing for a key or a lock, buffer tables, companies and
// errors.
#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <functional>
#include <latch>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "data/engine/db_error.h"
#include "data/engine/text_fold.h"
#include "data/engine/table_layout.h"
#include "support/engine_fixture.h"

namespace kelm::db {
namespace {

using test::EngineTest;

class ConnectionTest : public EngineTest {
 protected:
  // A table with a unique key and one column of each storage class.
  std::string CreateTable(Connection& c, const StorageScope& scope, std::string_view name) {
    const SqlDialect& d = c.dialect();
    std::string table = c.QualifiedName(scope, name);
    std::string create = scope.kind == StorageScope::Kind::Buffer ? d.CreateTempTable() : "CREATE TABLE";
    c.ExecuteScript(create + " " + table + " (" + d.RowIdColumnDefinition() + ", " +
                    "\"k\" " + d.ColumnType(pdkInt32) + " NOT NULL, " +
                    "\"s\" " + d.ColumnType(pdkString) + ", " +
                    "\"b\" " + d.ColumnType(pdkGraphic) + ", " +
                    "\"d\" double precision)");
    c.ExecuteScript(d.CreateIndex(c.SchemaOf(scope), QuoteIdentifier(std::string(name) + "_k"),
                                  QuoteIdentifier(name), true) +
                    " (\"k\")");
    return table;
  }

  static void Insert(Connection& c, const std::string& table, int64_t k, std::string_view s = {}) {
    auto st = c.Prepare("INSERT INTO " + table + " (\"k\", \"s\") VALUES (?, ?)");
    st->BindInt(1, k);
    st->BindText(2, s);
    EXPECT_EQ(st->Execute(), 1);
  }

  static int64_t Count(Connection& c, const std::string& table) {
    auto st = c.Prepare("SELECT count(*) FROM " + table);
    EXPECT_TRUE(st->Step());
    return st->Int(0);
  }

  static DbErrorKind KindOf(const std::function<void()>& work) {
    try {
      work();
    } catch (const DbError& e) {
      EXPECT_FALSE(std::string(e.what()).empty());
      return e.kind();
    }
    ADD_FAILURE() << "no DbError raised";
    return DbErrorKind::Other;
  }
};

TEST_P(ConnectionTest, TypedValuesRoundTripAndRowIdsComeBackFromInsert) {
  const std::string t = CreateTable(conn(), StorageScope::Global(), "vals");
  struct Row {
    DbValue k, s, b, d;
  };
  const std::vector<Row> rows = {
      {std::numeric_limits<int64_t>::min(), std::string("شركة الأمل للتجارة"), Blob{std::string("\0\x01\xff\0", 4)},
       0.1},
      {std::numeric_limits<int64_t>::max(), std::string(""), Blob{""}, -1e300},
      {int64_t{9007199254740993}, std::string("it's \"quoted\" ?"), std::monostate{}, 5e-324},
      {int64_t{-1}, std::monostate{}, Blob{std::string(1000, '\0')}, std::monostate{}},
  };
  auto insert = conn().Prepare("INSERT INTO " + t + " (\"k\", \"s\", \"b\", \"d\") VALUES (?, ?, ?, ?) RETURNING " +
                               QuoteIdentifier(kRowIdColumn));
  auto select = conn().Prepare("SELECT \"k\", \"s\", \"b\", \"d\" FROM " + t + " WHERE " +
                               QuoteIdentifier(kRowIdColumn) + " = ?");
  // Beside an exact sum the server sends every column as text: the values
  // must read back the same.
  auto besideSum = conn().Prepare("SELECT \"k\", \"s\", \"b\", \"d\", (SELECT sum(\"k\") FROM " + t +
                                  " WHERE \"k\" > 0 AND \"k\" < 4611686018427387904) FROM " + t + " WHERE " +
                                  QuoteIdentifier(kRowIdColumn) + " = ?");
  ASSERT_EQ(insert->ParameterCount(), 4);
  int64_t lastId = 0;
  for (const Row& row : rows) {
    insert->Bind(1, row.k);
    insert->Bind(2, row.s);
    insert->Bind(3, row.b);
    insert->Bind(4, row.d);
    ASSERT_TRUE(insert->Step());
    const int64_t id = insert->Int(0);
    EXPECT_GT(id, lastId);
    lastId = id;
    EXPECT_FALSE(insert->Step());
    EXPECT_EQ(insert->Changes(), 1);

    select->BindInt(1, id);
    ASSERT_TRUE(select->Step());
    EXPECT_EQ(select->Value(0), row.k);
    EXPECT_EQ(select->Value(1), row.s);
    EXPECT_EQ(select->Value(2), row.b);
    EXPECT_EQ(select->Value(3), row.d);
    EXPECT_EQ(select->IsNull(1), IsNull(row.s));
    EXPECT_FALSE(select->Step());

    besideSum->BindInt(1, id);
    ASSERT_TRUE(besideSum->Step());
    EXPECT_EQ(besideSum->Value(0), row.k);
    EXPECT_EQ(besideSum->Value(1), row.s);
    EXPECT_EQ(besideSum->Value(2), row.b);
    EXPECT_EQ(besideSum->Value(3), row.d);
    if (!besideSum->IsNull(4)) {
      EXPECT_EQ(besideSum->Type(4), Statement::ColumnType::Integer);
      EXPECT_EQ(besideSum->Int(4), 9007199254740993);
    }
  }
}

// Texts order by code point, and a folded order folds ASCII letters only, on
// both engines alike.
TEST_P(ConnectionTest, TextOrderAndFoldedOrderAreTheSameOnBothEngines) {
  const std::string t = CreateTable(conn(), StorageScope::Global(), "names");
  const std::vector<std::string> names = {"b", "é", "A", "ب", "a", "É", "B", "z"};
  for (size_t i = 0; i < names.size(); ++i) Insert(conn(), t, static_cast<int64_t>(i), names[i]);
  auto order = [&](const std::string& by) {
    std::vector<std::string> out;
    auto st = conn().Prepare("SELECT \"s\" FROM " + t + " ORDER BY " + by);
    while (st->Step()) out.emplace_back(st->Text(0));
    return out;
  };
  EXPECT_EQ(order("\"s\""), (std::vector<std::string>{"A", "B", "a", "b", "z", "É", "é", "ب"}));
  EXPECT_EQ(order(conn().dialect().FoldedExpression("\"s\"") + ", \"s\""),
            (std::vector<std::string>{"A", "a", "B", "b", "É", "é", "z", "ب"}));
}

// The database folds exactly as the system upper-cases, so a key folded in
// the program lands on the entry the index holds.
TEST_P(ConnectionTest, DatabaseFoldIsTheSystemUpperCase) {
  const std::string t = CreateTable(conn(), StorageScope::Global(), "folds");
  const std::vector<std::string> texts = {"abc", "Élève", "çà et là", "œuvre", "ÿ", "Straße", "مرحبا", "x1-Y2", ""};
  for (size_t i = 0; i < texts.size(); ++i) Insert(conn(), t, static_cast<int64_t>(i), texts[i]);
  auto st = conn().Prepare("SELECT \"s\", " + conn().dialect().FoldedExpression("\"s\"") + " FROM " + t);
  int rows = 0;
  while (st->Step()) {
    EXPECT_EQ(st->Text(1), FoldForIndex(st->Text(0))) << st->Text(0);
    ++rows;
  }
  EXPECT_EQ(rows, static_cast<int>(texts.size()));
}

TEST_P(ConnectionTest, QuestionMarksInLiteralsIdentifiersAndCommentsAreNotParameters) {
  auto st = conn().Prepare("SELECT 'b?''?' AS \"a?\", /* ? */ CAST(? AS bigint) -- ?\n");
  ASSERT_EQ(st->ParameterCount(), 1);
  st->BindInt(1, 7);
  ASSERT_TRUE(st->Step());
  EXPECT_EQ(st->Text(0), "b?'?");
  EXPECT_EQ(st->Value(1), DbValue(int64_t{7}));
}

TEST_P(ConnectionTest, InnerRollbackKeepsOuterWorkAndAnExceptionLeavesNothing) {
  const std::string t = CreateTable(conn(), StorageScope::Global(), "tx");
  {
    Transaction outer(conn());
    Insert(conn(), t, 1);
    {
      Transaction inner(conn());
      Insert(conn(), t, 2);
    }  // not committed: rolled back to its savepoint
    {
      Transaction inner(conn());
      Insert(conn(), t, 3);
      {
        Transaction innermost(conn());
        Insert(conn(), t, 4);
        innermost.Commit();
      }
      inner.Commit();
    }
    outer.Commit();
  }
  EXPECT_FALSE(conn().InTransaction());
  auto keys = conn().Prepare("SELECT \"k\" FROM " + t + " ORDER BY \"k\"");
  std::vector<int64_t> found;
  while (keys->Step()) found.push_back(keys->Int(0));
  EXPECT_EQ(found, (std::vector<int64_t>{1, 3, 4}));
  EXPECT_EQ(conn().Prepare("UPDATE " + t + " SET \"s\" = 'seen' WHERE \"k\" > 1")->Execute(), 2);
  EXPECT_EQ(conn().Prepare("SELECT \"k\" FROM " + t)->Execute(), 0);

  EXPECT_THROW(
      {
        Transaction tx(conn());
        Insert(conn(), t, 10);
        Insert(conn(), t, 11);
        throw std::runtime_error("failure half-way");
      },
      std::runtime_error);
  EXPECT_FALSE(conn().InTransaction());
  EXPECT_EQ(Count(conn(), t), 3);
}

// SQLite undoes only the failed statement, PostgreSQL the whole transaction:
// either way a commit must not report success for work that is gone.
TEST_P(ConnectionTest, CommitAfterAFailedStatementNeverClaimsLostWork) {
  const std::string t = CreateTable(conn(), StorageScope::Global(), "claims");
  Insert(conn(), t, 1);
  conn().Begin();
  Insert(conn(), t, 2);
  EXPECT_EQ(KindOf([&] { Insert(conn(), t, 1); }), DbErrorKind::DuplicateKey);
  bool committed = false;
  try {
    conn().Commit();
    committed = true;
  } catch (const DbError&) {
  }
  EXPECT_FALSE(conn().InTransaction());
  EXPECT_EQ(Count(conn(), t), committed ? 2 : 1);
}

TEST_P(ConnectionTest, FailureInTheMiddleOfAPostLeavesNothingAcrossGlobalAndCompanyTables) {
  conn().OpenCompany("ACME", database().dataRoot() / "acme");
  const std::string g = CreateTable(conn(), StorageScope::Global(), "ledger");
  const std::string c = CreateTable(conn(), StorageScope::Company("ACME"), "ledger");
  try {
    Transaction tx(conn());
    for (int i = 1; i <= 50; ++i) {
      Insert(conn(), g, i, "global");
      Insert(conn(), c, i, "company");
      if (i == 30) throw std::runtime_error("injected failure");
    }
    tx.Commit();
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(Count(conn(), g), 0);
  EXPECT_EQ(Count(conn(), c), 0);
  EXPECT_TRUE(conn().IntegrityCheck());
}

// The embedded engine commits each file on its own, so a transaction may
// write one file only: one that writes two is rolled back and reported, even
// when the second write changed no row; reads, buffer tables and one file of
// any kind pass. The server commits everything at once and takes all.
TEST_P(ConnectionTest, OnTheEmbeddedEngineATransactionWritesOneFile) {
  conn().OpenCompany("ACME", database().dataRoot() / "acme");
  conn().OpenCompany("BETA", database().dataRoot() / "beta");
  const std::string g = CreateTable(conn(), StorageScope::Global(), "ledger");
  const std::string a = CreateTable(conn(), StorageScope::Company("ACME"), "ledger");
  const std::string b = CreateTable(conn(), StorageScope::Company("BETA"), "ledger");
  const std::string t = CreateTable(conn(), StorageScope::Buffer(), "work");
  Insert(conn(), b, 99);  // a row in BETA that later updates may miss
  auto script = [&](const std::string& sql) { return [this, sql] { conn().ExecuteScript(sql); }; };
  int64_t key = 0;
  auto insert = [&](const std::string& table) { return [this, table, &key] { Insert(conn(), table, ++key); }; };
  auto updateNothing = [&](const std::string& table) {
    return [this, table] {
      auto st = conn().Prepare("UPDATE " + table + " SET \"s\" = 'x' WHERE \"k\" = -1");
      EXPECT_EQ(st->Execute(), 0);
    };
  };
  struct Case {
    const char* what;
    std::vector<std::function<void()>> work;
    bool oneFile;
  };
  const Case cases[] = {
      {"global alone", {insert(g), insert(g)}, true},
      {"one company, buffer tables and reads of the others", {insert(t), insert(a), script("SELECT count(*) FROM " + g)},
       true},
      {"global and a company", {insert(g), insert(a)}, false},
      {"two companies", {insert(a), insert(b)}, false},
      {"a company and an update of the global file that matched nothing", {insert(a), updateNothing(g)}, false},
      {"a script emptying a company's table, then the global file", {script("DELETE FROM " + b), insert(g)}, false},
      {"a table created in a company, then the global file",
       {script("CREATE TABLE " + conn().QualifiedName(StorageScope::Company("ACME"), "extra") + " (x integer)"),
        insert(g)},
       false},
  };
  const bool embedded = conn().engine() == EngineKind::SQLite;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    conn().ExecuteScript("DELETE FROM " + g + "; DELETE FROM " + a + "; DELETE FROM " + t);
    std::string refusal;
    try {
      Transaction tx(conn());
      for (const auto& step : c.work) step();
      tx.Commit();
    } catch (const DbError& e) {
      EXPECT_EQ(e.kind(), DbErrorKind::Misuse);
      refusal = e.what();
    }
    const bool refused = !refusal.empty();
    EXPECT_EQ(refused, embedded && !c.oneFile) << refusal;
    if (refused) {
      EXPECT_NE(refusal.find("writes one database file"), std::string::npos) << refusal;
      EXPECT_FALSE(conn().InTransaction());
      EXPECT_EQ(Count(conn(), g), 0);
      EXPECT_EQ(Count(conn(), a), 0);
      EXPECT_EQ(Count(conn(), b), 1);
    }
    // The session goes on: the next transaction is judged on its own writes.
    Transaction next(conn());
    Insert(conn(), g, ++key);
    next.Commit();
  }
  EXPECT_TRUE(conn().IntegrityCheck());
}

TEST_P(ConnectionTest, SameKeyFromTwoSessionsFailsForExactlyOneAndTheOuterWorkGoesOn) {
  const std::string t = CreateTable(conn(), StorageScope::Global(), "keys");
  auto a = database().Connect();
  auto b = database().Connect();
  std::latch start(2);
  std::vector<DbErrorKind> outcome(2, DbErrorKind::Misuse);
  auto post = [&](Connection& session, int which) {
    start.arrive_and_wait();
    try {
      Transaction tx(session);
      Insert(session, t, 1, which == 0 ? "a" : "b");
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      tx.Commit();
      outcome[which] = DbErrorKind::Other;  // stands for success
    } catch (const DbError& e) {
      outcome[which] = e.kind();
    }
  };
  std::thread ta(post, std::ref(*a), 0);
  std::thread tb(post, std::ref(*b), 1);
  ta.join();
  tb.join();
  EXPECT_EQ(std::count(outcome.begin(), outcome.end(), DbErrorKind::Other), 1);
  EXPECT_EQ(std::count(outcome.begin(), outcome.end(), DbErrorKind::DuplicateKey), 1);

  // Each post in its own savepoint: a refused one does not spoil the rest.
  {
    Transaction outer(*b);
    Insert(*b, t, 2);
    try {
      Transaction post(*b);
      Insert(*b, t, 1);
      post.Commit();
      ADD_FAILURE() << "the duplicate key was accepted";
    } catch (const DbError& e) {
      EXPECT_EQ(e.kind(), DbErrorKind::DuplicateKey);
    }
    Insert(*b, t, 3);
    outer.Commit();
  }
  EXPECT_EQ(Count(conn(), t), 3);
}

TEST_P(ConnectionTest, BusyWriterMakesTheOtherSessionFailAfterItsLockTimeout) {
  const std::string t = CreateTable(conn(), StorageScope::Global(), "busy");
  Insert(conn(), t, 1);
  auto update = [&](Connection& session) {
    Transaction tx(session);
    session.Prepare("UPDATE " + t + " SET \"s\" = 'changed' WHERE \"k\" = 1")->Execute();
    tx.Commit();
  };
  auto other = database().Connect(300);
  conn().Begin();
  conn().Prepare("UPDATE " + t + " SET \"s\" = 'mine' WHERE \"k\" = 1")->Execute();
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(KindOf([&] { update(*other); }), DbErrorKind::Locked);
  const auto waited = std::chrono::steady_clock::now() - started;
  EXPECT_GE(waited, std::chrono::milliseconds(250));
  EXPECT_LT(waited, std::chrono::seconds(5));
  EXPECT_FALSE(other->InTransaction());
  conn().Rollback();
  update(*other);  // free again
}

TEST_P(ConnectionTest, ALockTimeoutSetOnAnOpenSessionHoldsFromThen) {
  const std::string t = CreateTable(conn(), StorageScope::Global(), "busy");
  Insert(conn(), t, 1);
  auto other = database().Connect();
  other->SetLockTimeout(300);
  conn().Begin();
  conn().Prepare("UPDATE " + t + " SET \"s\" = 'mine' WHERE \"k\" = 1")->Execute();
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(KindOf([&] { other->Prepare("UPDATE " + t + " SET \"s\" = 'other' WHERE \"k\" = 1")->Execute(); }),
            DbErrorKind::Locked);
  const auto waited = std::chrono::steady_clock::now() - started;
  EXPECT_GE(waited, std::chrono::milliseconds(250));
  EXPECT_LT(waited, std::chrono::seconds(5));
  conn().Rollback();
}

TEST_P(ConnectionTest, BufferTablesBelongToTheirSessionAndJoinCompanyTables) {
  conn().OpenCompany("ACME", database().dataRoot() / "acme");
  const std::string items = CreateTable(conn(), StorageScope::Company("ACME"), "items");
  for (int k = 1; k <= 5; ++k) Insert(conn(), items, k, "item " + std::to_string(k));

  auto a = database().Connect();
  auto b = database().Connect();
  a->OpenCompany("ACME", database().dataRoot() / "acme");
  const std::string picked = CreateTable(*a, StorageScope::Buffer(), "picked");
  Insert(*a, picked, 2);
  Insert(*a, picked, 4);
  EXPECT_TRUE(a->TableExists(StorageScope::Buffer(), "picked"));
  EXPECT_FALSE(b->TableExists(StorageScope::Buffer(), "picked"));
  CreateTable(*b, StorageScope::Buffer(), "picked");  // the same name is free in another session
  EXPECT_EQ(Count(*b, b->QualifiedName(StorageScope::Buffer(), "picked")), 0);

  auto join = a->Prepare("SELECT i.\"s\" FROM " + a->QualifiedName(StorageScope::Company("ACME"), "items") +
                         " i JOIN " + picked + " p ON p.\"k\" = i.\"k\" ORDER BY i.\"k\"");
  std::vector<std::string> names;
  while (join->Step()) names.emplace_back(join->Text(0));
  EXPECT_EQ(names, (std::vector<std::string>{"item 2", "item 4"}));

  join.reset();
  a.reset();
  EXPECT_FALSE(database().Connect()->TableExists(StorageScope::Buffer(), "picked"));
}

TEST_P(ConnectionTest, CompaniesKeepTablesOfTheSameNameApart) {
  const auto acmeFolder = database().dataRoot() / "companies" / "acme";
  conn().OpenCompany("ACME", acmeFolder);
  conn().OpenCompany("Beta", database().dataRoot() / "companies" / "beta");
  EXPECT_TRUE(conn().IsCompanyOpen("acme"));
  if (GetParam() == EngineKind::SQLite) {
    EXPECT_TRUE(std::filesystem::exists(acmeFolder / "company.db"));
  }
  EXPECT_NE(conn().SchemaOf(StorageScope::Company("ACME")), conn().SchemaOf(StorageScope::Company("BETA")));

  const std::string acme = CreateTable(conn(), StorageScope::Company("ACME"), "items");
  const std::string beta = CreateTable(conn(), StorageScope::Company("BETA"), "items");
  Insert(conn(), acme, 1);
  EXPECT_EQ(Count(conn(), acme), 1);
  EXPECT_EQ(Count(conn(), beta), 0);
  EXPECT_FALSE(conn().TableExists(StorageScope::Global(), "items"));

  conn().CloseCompany("ACME");
  EXPECT_FALSE(conn().IsCompanyOpen("ACME"));
  EXPECT_EQ(KindOf([&] { conn().SchemaOf(StorageScope::Company("ACME")); }), DbErrorKind::Misuse);
  conn().OpenCompany("ACME", acmeFolder);
  EXPECT_EQ(Count(conn(), acme), 1);
}

TEST_P(ConnectionTest, TwelveCompaniesStayReachableWhileOnlyTenFilesCanBeAttached) {
  auto code = [](int i) { return "C" + std::to_string(100 + i); };
  auto open = [&](int i) { conn().OpenCompany(code(i), database().dataRoot() / code(i)); };
  auto table = [&](int i) { return conn().QualifiedName(StorageScope::Company(code(i)), "owner"); };
  auto fill = [&](int i) {
    CreateTable(conn(), StorageScope::Company(code(i)), "owner");
    Insert(conn(), table(i), 1, code(i));
    Insert(conn(), table(i), 2, code(i));
  };
  for (int i = 1; i <= 10; ++i) {
    open(i);
    fill(i);
  }
  auto early = conn().Prepare("SELECT \"s\" FROM " + table(1) + " ORDER BY \"k\"");
  auto unfinished = conn().Prepare("SELECT \"s\" FROM " + table(2) + " ORDER BY \"k\"");
  ASSERT_TRUE(unfinished->Step());  // one of two rows read: its file is in use
  for (int i = 3; i <= 10; ++i) conn().SchemaOf(StorageScope::Company(code(i)));
  conn().SchemaOf(StorageScope::Company(code(1)));
  open(11);  // sets aside the least recently used file that is not in use
  ASSERT_TRUE(unfinished->Step());
  EXPECT_EQ(unfinished->Text(0), code(2));
  EXPECT_FALSE(unfinished->Step());

  fill(11);
  open(12);
  fill(12);
  for (int round = 0; round < 2; ++round) {
    for (int i = 1; i <= 12; ++i) {
      auto st = conn().Prepare("SELECT \"s\" FROM " + table(i) + " WHERE \"k\" = 1");
      ASSERT_TRUE(st->Step()) << code(i);
      EXPECT_EQ(st->Text(0), code(i));
    }
  }
  ASSERT_TRUE(early->Step());  // prepared before its company was set aside
  EXPECT_EQ(early->Text(0), code(1));
  early->Reset();
  EXPECT_TRUE(conn().IntegrityCheck());

  if (GetParam() == EngineKind::SQLite) {
    // A transaction holds every attached file: one more is refused, not
    // silently reached outside the transaction.
    for (int i = 3; i <= 12; ++i) conn().SchemaOf(StorageScope::Company(code(i)));
    Transaction tx(conn());
    EXPECT_EQ(KindOf([&] { conn().SchemaOf(StorageScope::Company(code(1))); }), DbErrorKind::Misuse);
  }
}

TEST_P(ConnectionTest, ErrorsSayWhatWentWrong) {
  const std::string t = CreateTable(conn(), StorageScope::Global(), "errs");
  Insert(conn(), t, 1);
  struct Case {
    std::string sql;
    DbErrorKind kind;
  };
  const std::vector<Case> cases = {
      {"SELECT * FROM " + conn().QualifiedName(StorageScope::Global(), "nowhere"), DbErrorKind::MissingTable},
      {"SELECT \"nothing\" FROM " + t, DbErrorKind::MissingColumn},
      {"UPDATE " + t + " SET \"nothing\" = 1", DbErrorKind::MissingColumn},
      {"SELEC 1", DbErrorKind::Syntax},
      {"SELECT FROM WHERE", DbErrorKind::Syntax},
      {"INSERT INTO " + t + " (\"s\") VALUES ('no key')", DbErrorKind::ConstraintFailed},
      {"INSERT INTO " + t + " (\"k\") VALUES (1)", DbErrorKind::DuplicateKey},
  };
  for (const Case& c : cases) {
    try {
      conn().Prepare(c.sql)->Execute();
      ADD_FAILURE() << c.sql << ": no error";
    } catch (const DbError& e) {
      EXPECT_EQ(e.kind(), c.kind) << c.sql << ": " << e.what();
      EXPECT_FALSE(e.engineCode().empty()) << c.sql;
    }
  }
  EXPECT_EQ(KindOf([&] { conn().Prepare("SELECT 1; SELECT 2"); }), DbErrorKind::Misuse);
  auto st = conn().Prepare("SELECT ?");
  EXPECT_EQ(KindOf([&] { st->BindInt(2, 1); }), DbErrorKind::Misuse);
  EXPECT_EQ(Count(conn(), t), 1);

  auto other = database().Connect();
  auto orphan = other->Prepare("SELECT 1");
  other.reset();
  EXPECT_EQ(KindOf([&] { orphan->Step(); }), DbErrorKind::Misuse);
}

TEST_P(ConnectionTest, ServerClockIsTheMachineClockAndAFreshDatabaseIsSound) {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  const double machine = 25569.0 + static_cast<double>(now + local.tm_gmtoff) / 86400.0;
  EXPECT_NEAR(conn().ServerNow(), machine, 1.0 / 1440);
  EXPECT_TRUE(conn().IntegrityCheck());
}

TEST_P(ConnectionTest, IntrospectionFindsTablesColumnsAndIndexes) {
  conn().OpenCompany("ACME", database().dataRoot() / "acme");
  const StorageScope scope = StorageScope::Company("ACME");
  const std::string t = CreateTable(conn(), scope, "parts");
  conn().ExecuteScript(conn().dialect().CreateIndex(conn().SchemaOf(scope), "\"parts_byname\"", "\"parts\"", false) +
                       " (\"s\", \"k\" DESC)");
  EXPECT_TRUE(conn().TableExists(scope, "PARTS"));
  EXPECT_FALSE(conn().TableExists(scope, "PART"));
  EXPECT_FALSE(conn().TableExists(StorageScope::Global(), "PARTS"));
  EXPECT_EQ(conn().ColumnNames(scope, "PARTS"), (std::vector<std::string>{"_rowid", "k", "s", "b", "d"}));
  EXPECT_EQ(conn().IndexNames(scope, "PARTS"), (std::vector<std::string>{"parts_byname", "parts_k"}));
  EXPECT_TRUE(conn().ColumnNames(scope, "missing").empty());
}

KELM_INSTANTIATE_ENGINE_TESTS(ConnectionTest);

}  // namespace
}  // namespace kelm::db
