// A cursor walking a server table sends for its next rows before it needs
// them. Whatever happens while those rows are on their way (the walk stops,
// turns or jumps, the session writes, the server fails), the walk must give
// exactly SQL's order, the session must stay usable at once, and a failure
// must show on the move that needs the rows. On SQLite the same cases check
// that nothing changed there.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/engine/db_error.h"
#include "data/engine/table_cursor.h"
#include "data/engine/table_structure.h"
#include "support/engine_fixture.h"

namespace kelm::db {
namespace {

using test::EngineTest;

constexpr int kRows = 300;
constexpr int kWindow = 8;  // small, so that a walk of a few rows sends for more

PhysicalTable CodesTable() {
  PhysicalTable t;
  t.baseName = "AHEADCODES";
  t.scope = StorageScope::Global();
  t.fields = {{"CODE", pdkString, 10}, {"GRP", pdkInt32, 0}};
  t.indexes = {{"PRIMARY", {{"CODE"}}, true, false}, {"ByGroup", {{"GRP"}, {"CODE"}}, false, false}};
  return t;
}

std::string CodeOf(int i) { return "K" + std::to_string(10000 + i); }

class CursorReadAheadTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    CreateTable(conn(), table_);
    TableCursor c(conn(), table_);
    Transaction tx(conn());
    for (int i = 0; i < kRows; ++i) Put(c, CodeOf(i), i % 2);
    tx.Commit();
  }

  static void Put(TableCursor& c, const std::string& code, int64_t grp) {
    c.Insert();
    c.SetField(0, code);
    c.SetField(1, grp);
    c.Post();
  }

  static std::string Code(const TableCursor& c) { return std::get<std::string>(c.Field(0)); }

  // The codes SQL gives for a group (-1: all), in code order.
  std::vector<std::string> SqlCodes(int grp = -1) {
    auto s = conn().Prepare("SELECT \"code\" FROM " + conn().QualifiedName(table_.scope, table_.baseName) +
                            (grp < 0 ? "" : " WHERE \"grp\" = ?") + " ORDER BY \"code\"");
    if (grp >= 0) s->BindInt(1, grp);
    std::vector<std::string> out;
    while (s->Step()) out.emplace_back(s->Text(0));
    return out;
  }

  // The codes from the cursor's current record to the end of its range.
  static std::vector<std::string> WalkOn(TableCursor& c) {
    std::vector<std::string> out;
    for (; !c.Eof() && out.size() <= kRows; c.Next()) out.push_back(Code(c));
    return out;
  }

  // Goes `moves` rows on from the first record of the cursor's range: far
  // enough into the window that the next rows are sent for.
  static void WalkInto(TableCursor& c, int moves) {
    c.SetOrder("PRIMARY");
    c.First();
    for (int i = 0; i < moves; ++i) c.Next();
  }

  const PhysicalTable table_ = CodesTable();
};

TEST_P(CursorReadAheadTest, AWalkStoppedEarlyLeavesTheSessionUsableAtOnce) {
  const std::vector<std::string> all = SqlCodes();
  struct Case {
    const char* what;
    std::function<void(TableCursor&)> stop;
    std::vector<std::string> then;  // the walk from where the stop leaves the cursor
  };
  const Case cases[] = {
      {"first again", [](TableCursor& c) { c.First(); }, all},
      {"exact seek", [](TableCursor& c) { c.SeekExact({DbValue(CodeOf(200))}); },
       std::vector<std::string>(all.begin() + 200, all.end())},
      {"turned back", [](TableCursor& c) {
         for (int i = 0; i < 6; ++i) c.Prior();
       },
       std::vector<std::string>(all.begin() + 1, all.end())},
      {"refresh", [](TableCursor& c) { c.Refresh(); }, std::vector<std::string>(all.begin() + 7, all.end())},
      {"another order", [](TableCursor& c) { c.SetOrder("ByGroup", {DbValue(int64_t{1})}); }, SqlCodes(1)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TableCursor c(conn(), table_, TableCursorOptions{kWindow});
    WalkInto(c, 7);
    ASSERT_EQ(Code(c), all[7]);
    k.stop(c);
    EXPECT_EQ(SqlCodes(), all) << "the session answers another statement";
    EXPECT_EQ(WalkOn(c), k.then);
  }

  // A cursor dropped in the middle of a walk, even after one row: the session
  // writes and reads on at once.
  for (int moves : {1, 7}) {
    {
      TableCursor c(conn(), table_, TableCursorOptions{kWindow});
      WalkInto(c, moves);
      ASSERT_EQ(Code(c), all[static_cast<size_t>(moves)]);
    }
    {
      Transaction tx(conn());
      TableCursor w(conn(), table_);
      Put(w, "NEW", 0);
      EXPECT_EQ(SqlCodes().size(), all.size() + 1);
    }  // rolled back
    EXPECT_EQ(SqlCodes(), all);
  }
}

// A change the session makes between two moves shows past the rows the
// window holds: the walk goes on from the window's last key, never from rows
// read before the change.
TEST_P(CursorReadAheadTest, AWriteBetweenTwoMovesContinuesFromTheRightKey) {
  struct Case {
    const char* what;
    std::function<void(Connection&, TableCursor& writer)> write;
  };
  const Case cases[] = {
      {"insert and delete by another cursor",
       [](Connection&, TableCursor& w) {
         Put(w, CodeOf(20) + "A", 0);
         ASSERT_TRUE(w.SeekExact({DbValue(CodeOf(25))}));
         w.Delete();
       }},
      {"script",
       [this](Connection& conn, TableCursor&) {
         conn.ExecuteScript("DELETE FROM " + conn.QualifiedName(table_.scope, table_.baseName) +
                            " WHERE \"code\" IN ('" + CodeOf(30) + "', '" + CodeOf(31) + "')");
       }},
      {"transaction rolled back",
       [](Connection& conn, TableCursor& w) {
         Transaction tx(conn);
         Put(w, CodeOf(40) + "A", 0);
       }},
      {"transaction committed",
       [](Connection& conn, TableCursor& w) {
         Transaction tx(conn);
         Put(w, CodeOf(41) + "A", 0);
         ASSERT_TRUE(w.SeekExact({DbValue(CodeOf(42))}));
         w.Edit();
         w.SetField(0, CodeOf(299) + "Z");
         w.Post();
         tx.Commit();
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TableCursor c(conn(), table_, TableCursorOptions{kWindow});
    TableCursor writer(conn(), table_);
    writer.SetOrder("PRIMARY");
    WalkInto(c, 6);
    k.write(conn(), writer);
    const std::vector<std::string> now = SqlCodes();
    EXPECT_EQ(WalkOn(c), std::vector<std::string>(now.begin() + 6, now.end()));
  }
}

// The rows sent for may fail on the server (here: a lock another session
// holds, past the lock timeout). The moves through the rows already held go
// on; the move that needs the failed rows raises, and the walk then goes on
// from where it stood.
TEST_P(CursorReadAheadTest, AServerErrorInTheRowsSentForRaisesOnTheMoveThatNeedsThem) {
  if (GetParam() == EngineKind::SQLite) GTEST_SKIP() << "SQLite reads no rows ahead and readers never wait";
  const std::vector<std::string> all = SqlCodes();
  conn().SetLockTimeout(200);
  TableCursor c(conn(), table_, TableCursorOptions{kWindow});
  // Its statements are prepared before the lock (preparing waits for it too).
  WalkInto(c, 2 * kWindow);
  c.First();
  auto other = database().Connect();
  other->Begin();
  other->ExecuteScript("LOCK TABLE " + other->QualifiedName(table_.scope, table_.baseName) +
                       " IN ACCESS EXCLUSIVE MODE");
  // Half the window walked: the next rows are sent for, and wait for the lock.
  for (int i = 1; i < kWindow; ++i) {
    ASSERT_NO_THROW(c.Next()) << "row " << i << " is in the window";
    ASSERT_EQ(Code(c), all[static_cast<size_t>(i)]);
  }
  // Another statement of the session takes the failed rows without raising their error.
  EXPECT_NO_THROW(conn().Prepare("SELECT 1")->Execute());
  try {
    c.Next();
    ADD_FAILURE() << "the move past the window did not raise";
  } catch (const DbError& e) {
    EXPECT_EQ(e.kind(), DbErrorKind::Locked);
  }
  EXPECT_EQ(Code(c), all[kWindow - 1]) << "the cursor stays where it was";
  other->Rollback();
  EXPECT_EQ(WalkOn(c), std::vector<std::string>(all.begin() + kWindow - 1, all.end()));
}

KELM_INSTANTIATE_ENGINE_TESTS(CursorReadAheadTest);

}  // namespace
}  // namespace kelm::db
