// The navigational cursor on both engines: it must walk exactly the order
// that SQL's ORDER BY gives, in every direction, range and kind of index,
// with a small window so that moves cross the window's edges often.
#include "data/engine/table_cursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "data/engine/db_error.h"
#include "data/engine/keyset_query.h"
#include "data/engine/table_structure.h"
#include "data/engine/text_fold.h"
#include "support/engine_fixture.h"

namespace kelm::db {
namespace {

using test::EngineTest;

// Fields of the test table.
enum : int { kCode, kGrp, kName, kDay };

PhysicalTable ItemsTable() {
  PhysicalTable t;
  t.baseName = "CURITEMS";
  t.scope = StorageScope::Global();
  t.fields = {{"CODE", pdkString, 10}, {"GRP", pdkInt32, 0}, {"NAME", pdkString, 20}, {"DAY", pdkDate, 0}};
  t.indexes = {
      {"PRIMARY", {{"CODE"}}, true, false},
      {"ByGroup", {{"GRP"}, {"NAME"}}, false, false},
      {"ByGroupDesc", {{"GRP", true}, {"NAME", true}}, false, false},
      {"ByGroupMixed", {{"GRP"}, {"NAME", true}}, false, false},
      {"ByName", {{"NAME"}}, false, true},
      {"ByGroupDay", {{"GRP"}, {"DAY"}}, false, false},
  };
  return t;
}

PhysicalTable CodesTable() {
  PhysicalTable t;
  t.baseName = "CURCODES";
  t.scope = StorageScope::Global();
  t.fields = {{"CODE", pdkString, 10}};
  t.indexes = {{"PRIMARY", {{"CODE"}}, true, false}};
  return t;
}

std::string ColumnExpression(const SqlDialect& d, const PhysicalTable& t, const PhysicalIndex& index,
                             const IndexColumn& c) {
  std::string e = QuoteIdentifier(c.field);
  if (index.caseInsensitive && StorageClassOf(t.FindField(c.field)->kind) == StorageClass::Text)
    e = d.FoldedExpression(e);
  return e;
}

struct Item {
  std::string code;
  int64_t grp;
  std::string name;
  int64_t day;
};

void Put(TableCursor& c, const Item& item) {
  c.Insert();
  c.SetField(kCode, item.code);
  c.SetField(kGrp, item.grp);
  c.SetField(kName, item.name);
  c.SetField(kDay, item.day);
  c.Post();
}

std::string Text(const DbValue& v) { return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : ""; }

class TableCursorTest : public EngineTest {
 protected:
  // Rows of SQL's own answer: the _rowids of the table in the range, in order.
  std::vector<int64_t> SqlOrder(const PhysicalTable& t, const PhysicalIndex& index, const std::string& where,
                                const std::vector<DbValue>& params) {
    std::string order;
    for (const auto& c : index.columns) {
      if (!order.empty()) order += ", ";
      order += ColumnExpression(conn().dialect(), t, index, c) + (c.descending ? " DESC" : "");
    }
    if (!index.unique) order += ", " + QuoteIdentifier(kRowIdColumn);
    auto s = conn().Prepare("SELECT " + QuoteIdentifier(kRowIdColumn) + " FROM " +
                            conn().QualifiedName(t.scope, t.baseName) + (where.empty() ? "" : " WHERE " + where) +
                            " ORDER BY " + order);
    for (size_t i = 0; i < params.size(); ++i) s->Bind(static_cast<int>(i + 1), params[i]);
    std::vector<int64_t> out;
    while (s->Step()) out.push_back(s->Int(0));
    return out;
  }

  // Forward, backward and a random walk over the cursor's range must all
  // follow `expected`, with Bof and Eof exactly at its ends.
  void ExpectWalk(TableCursor& c, const std::vector<int64_t>& expected, std::mt19937& rng) {
    // Bounded, so that a cursor that loops fails instead of running on.
    const size_t most = expected.size() + 1;
    std::vector<int64_t> seen;
    for (c.First(); !c.Eof() && seen.size() < most; c.Next()) seen.push_back(c.RowId());
    EXPECT_EQ(seen, expected) << "forward";
    seen.clear();
    for (c.Last(); !c.Bof() && seen.size() < most; c.Prior()) seen.push_back(c.RowId());
    std::reverse(seen.begin(), seen.end());
    EXPECT_EQ(seen, expected) << "backward";
    EXPECT_EQ(c.RecordCount(), static_cast<int64_t>(expected.size()));
    if (expected.empty()) {
      EXPECT_TRUE(c.Bof() && c.Eof() && !c.HasRecord());
      return;
    }
    // Short runs either way, so that moves turn at and across the window's edges.
    c.First();
    size_t p = 0;
    for (int step = 0; step < 600; ++step) {
      int run = static_cast<int>(rng() % 12);
      bool forward = rng() % 2;
      for (int i = 0; i < run; ++i) {
        if (forward) {
          c.Next();
          if (p + 1 < expected.size()) {
            ++p;
            ASSERT_FALSE(c.Eof());
          } else {
            ASSERT_TRUE(c.Eof());
          }
        } else {
          c.Prior();
          if (p > 0) {
            --p;
            ASSERT_FALSE(c.Bof());
          } else {
            ASSERT_TRUE(c.Bof());
          }
        }
        ASSERT_EQ(c.RowId(), expected[p]) << "step " << step;
      }
    }
  }
};

TEST_P(TableCursorTest, WalksTheOrderOfEveryIndexInsideItsRanges) {
  const PhysicalTable t = ItemsTable();
  CreateTable(conn(), t);
  std::mt19937 rng(20240611);
  const std::vector<std::string> names = {"alpha", "Alpha", "ALPHA", "beta", "b", "\u00E9l\u00E8ve", "ELEVE",
                                          "eleve", "zeta", "Z\u00E8bre", "", "\u0645\u062D\u0645\u062F"};
  {
    TableCursor c(conn(), t);
    Transaction tx(conn());
    std::vector<int> codes(2500);
    for (int i = 0; i < 2500; ++i) codes[i] = i;
    std::shuffle(codes.begin(), codes.end(), rng);
    for (int code : codes)
      Put(c, {"K" + std::to_string(100000 + code), static_cast<int64_t>(rng() % 7), names[rng() % names.size()],
              static_cast<int64_t>(45000 + rng() % 40)});
    tx.Commit();
  }

  TableCursor c(conn(), t, TableCursorOptions{7});
  const std::string grp = QuoteIdentifier("GRP");
  const std::string day = QuoteIdentifier("DAY");
  for (const PhysicalIndex& index : t.indexes) {
    SCOPED_TRACE(index.name);
    c.SetOrder(index.name);
    ExpectWalk(c, SqlOrder(t, index, "", {}), rng);
    if (index.name == "ByName" || index.name == "PRIMARY") continue;

    // Equality range on the group.
    c.SetOrder(index.name, {int64_t{3}});
    ExpectWalk(c, SqlOrder(t, index, grp + " = ?", {int64_t{3}}), rng);
    // An empty equality range.
    c.SetEqualityRange({int64_t{99}});
    ExpectWalk(c, {}, rng);
  }

  // From-to range on the name within a group: "alpha" up to every name beginning with "eleve".
  for (const char* name : {"ByGroup", "ByGroupDesc", "ByGroupMixed"}) {
    SCOPED_TRACE(name);
    c.SetOrder(name, {int64_t{2}});
    c.SetFromToRange("alpha", "eleve");
    const std::string n = QuoteIdentifier("NAME");
    ExpectWalk(c, SqlOrder(t, *t.FindIndex(name), grp + " = ? AND " + n + " >= ? AND " + n + " < ?",
                           {int64_t{2}, std::string("alpha"), std::string("elevf")}),
               rng);
  }

  // Date range within a group.
  c.SetOrder("ByGroupDay", {int64_t{4}});
  c.SetValueRange(int64_t{45010}, int64_t{45019});
  ExpectWalk(c, SqlOrder(t, *t.FindIndex("ByGroupDay"), grp + " = ? AND " + day + " >= ? AND " + day + " <= ?",
                         {int64_t{4}, int64_t{45010}, int64_t{45019}}),
             rng);
  c.CancelFromToRange();
  ExpectWalk(c, SqlOrder(t, *t.FindIndex("ByGroupDay"), grp + " = ?", {int64_t{4}}), rng);
}

TEST_P(TableCursorTest, FromToRangeTakesEveryCodeThatBeginsWithTheToKey) {
  const PhysicalTable t = CodesTable();
  CreateTable(conn(), t);
  TableCursor c(conn(), t, TableCursorOptions{2});
  for (const char* code : {"A1", "B2", "C3", "C35", "D1"}) {
    c.Insert();
    c.SetField(0, std::string(code));
    c.Post();
  }
  c.SetOrder("PRIMARY");

  struct Case {
    std::string from, to;
    std::vector<std::string> codes;
  } cases[] = {
      {"B", "C", {"B2", "C3", "C35"}},
      {"C3", "C3", {"C3", "C35"}},
      {"E", "F", {}},
      {"", "B", {"A1", "B2"}},
      {"C", "", {"C3", "C35", "D1"}},
      {"", "", {"A1", "B2", "C3", "C35", "D1"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.from + ".." + k.to);
    c.SetFromToRange(k.from, k.to);
    std::vector<std::string> seen;
    for (; !c.Eof(); c.Next()) seen.push_back(Text(c.Field(0)));
    EXPECT_EQ(seen, k.codes);
    EXPECT_EQ(c.RecordCount(), static_cast<int64_t>(k.codes.size()));
    c.First();
    EXPECT_EQ(c.HasRecord(), !k.codes.empty());
    EXPECT_TRUE(c.Bof());
    EXPECT_EQ(c.Eof(), k.codes.empty());
  }
}

TEST(PrefixSuccessor, RaisesTheLastCharacterWithoutInvalidBytes) {
  // The highest code point carries into the one before it.
  const std::string top = "\xF4\x8F\xBF\xBF";  // U+10FFFF
  struct Case {
    std::string prefix;
    std::optional<std::string> successor;
  } cases[] = {
      {"C", "D"},
      {"az", "a{"},
      {"\u00E9", "\u00EA"},
      {"\u0645", "\u0646"},
      {"a\u007F", "a\u0080"},          // one byte to two
      {"\uD7FF" + std::string(), "\uE000"},  // over the surrogates
      {"b" + top, "c"},
      {"b" + top + top, "c"},
      {top, std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& k : cases) EXPECT_EQ(PrefixSuccessor(k.prefix), k.successor) << k.prefix;
}

TEST_P(TableCursorTest, SeeksPrefixTheRangeKeysAndStayInTheRange) {
  const PhysicalTable t = ItemsTable();
  CreateTable(conn(), t);
  TableCursor c(conn(), t, TableCursorOptions{3});
  const Item items[] = {{"A", 1, "ABA", 45000}, {"B", 1, "ABC", 45001}, {"C", 1, "ACE", 45002},
                        {"D", 1, "BCD", 45003}, {"E", 2, "ABA", 45004}, {"F", 2, "ACE", 45005},
                        {"G", 2, "ACE", 45006}};
  for (const auto& i : items) Put(c, i);

  c.SetOrder("PRIMARY");
  EXPECT_TRUE(c.SeekExact({std::string("C")}));
  EXPECT_EQ(Text(c.Field(kName)), "ACE");
  // A failed exact seek leaves the cursor where it was.
  EXPECT_FALSE(c.SeekExact({std::string("CC")}));
  EXPECT_EQ(Text(c.Field(kCode)), "C");
  c.Next();
  EXPECT_EQ(Text(c.Field(kCode)), "D");

  // After an equality range on group 2, a seek of "ACE" looks for (2, "ACE"): the first of them.
  c.SetOrder("ByGroup", {int64_t{2}});
  EXPECT_TRUE(c.SeekExact({std::string("ACE")}));
  EXPECT_EQ(Text(c.Field(kCode)), "F");
  EXPECT_FALSE(c.SeekExact({std::string("BCD")}));  // only in group 1
  c.Next();
  EXPECT_EQ(Text(c.Field(kCode)), "G");
  c.Next();
  EXPECT_TRUE(c.Eof());
  // Without the range it looks for the group itself.
  c.SetOrder("ByGroup");
  EXPECT_TRUE(c.SeekExact({int64_t{1}, std::string("BCD")}));
  EXPECT_EQ(Text(c.Field(kCode)), "D");
  EXPECT_TRUE(c.SeekExact({int64_t{2}}));
  EXPECT_EQ(Text(c.Field(kCode)), "E");

  // Nearest: at or after the keys, partial keys allowed; beyond the end, the last record with Eof.
  c.SetOrder("ByGroup", {int64_t{1}});
  EXPECT_TRUE(c.SeekNearest({std::string("AB")}));
  EXPECT_EQ(Text(c.Field(kCode)), "A");
  EXPECT_TRUE(c.SeekNearest({std::string("ABD")}));
  EXPECT_EQ(Text(c.Field(kCode)), "C");
  EXPECT_FALSE(c.Eof());
  EXPECT_FALSE(c.SeekNearest({std::string("ZZ")}));
  EXPECT_EQ(Text(c.Field(kCode)), "D");  // the range's last, not group 2's
  EXPECT_TRUE(c.Eof());
  c.Prior();
  EXPECT_EQ(Text(c.Field(kCode)), "C");

  // Nearest inside a from-to range does not leave it.
  c.SetOrder("ByGroup", {int64_t{1}});
  c.SetFromToRange("AB", "AC");
  EXPECT_TRUE(c.SeekNearest({std::string("AA")}));
  EXPECT_EQ(Text(c.Field(kCode)), "A");
  EXPECT_FALSE(c.SeekExact({std::string("BCD")}));

  // A unique index held equal on all its fields: one record, nothing after it.
  c.SetOrder("PRIMARY", {std::string("C")});
  EXPECT_EQ(c.RecordCount(), 1);
  EXPECT_EQ(Text(c.Field(kName)), "ACE");
  c.Next();
  EXPECT_TRUE(c.Eof());
  c.Prior();
  EXPECT_TRUE(c.Bof());
  EXPECT_EQ(Text(c.Field(kCode)), "C");

  // Too many keys for the index is a programming error.
  c.SetOrder("PRIMARY");
  EXPECT_THROW(c.SeekExact({std::string("A"), std::string("B")}), DbError);
  EXPECT_THROW(c.SetOrder("NoSuchIndex"), DbError);
}

TEST_P(TableCursorTest, BestMatchLandsOnTheFirstRecordOfTheLongestCommonBeginning) {
  const PhysicalTable t = CodesTable();
  CreateTable(conn(), t);
  TableCursor c(conn(), t, TableCursorOptions{2});
  for (const char* code : {"ABA", "ABC", "ACE", "BCD"}) {
    c.Insert();
    c.SetField(0, std::string(code));
    c.Post();
  }
  c.SetOrder("PRIMARY");
  struct Case {
    std::string key, lands;
  } cases[] = {
      {"ABX", "ABA"},  // nearest ACE shares 1, ABC before it shares 2: the first of "AB"
      {"abx", "ABA"},  // the key is upper-cased
      {"ACE", "ACE"},  // exact
      {"AC", "ACE"},
      {"BZ", "BCD"},   // BCD shares 1, ACE before it 0
      {"A", "ABA"},    // the first record: nothing before it
      {"ZZ", "BCD"},   // beyond the end
      {"B", "BCD"},
  };
  for (const auto& k : cases) {
    c.SeekBestMatch(k.key);
    EXPECT_EQ(Text(c.Field(0)), k.lands) << k.key;
  }
}

// The cursor must agree with the engine's own fold wherever it compares: in
// the order, in exact seeks and in prefix-inclusive ranges, accented letters
// (several bytes each) included.
TEST_P(TableCursorTest, CaseInsensitiveIndexFoldsBothSides) {
  const PhysicalTable t = ItemsTable();
  CreateTable(conn(), t);
  TableCursor c(conn(), t, TableCursorOptions{2});
  const std::vector<std::string> names = {"\u00C9l\u00E8ve", "eleve", "ELAN", "\u00E9lan", "z\u00E8bre", "Zebra",
                                          "alpha", "Eleves", "elf", "ELEVE", "\u00C9L\u00C8VE", "\u0627\u0644\u0641"};
  int n = 0;
  for (const auto& name : names) Put(c, {"K" + std::to_string(n++), 1, name, 0});

  const PhysicalIndex& byName = *t.FindIndex("ByName");
  c.SetOrder("ByName");
  std::mt19937 rng(7);
  ExpectWalk(c, SqlOrder(t, byName, "", {}), rng);

  const SqlDialect& d = conn().dialect();
  const std::string folded = d.FoldedExpression(QuoteIdentifier("NAME"));

  // Exact seeks land where SQL's own equality of folded texts says.
  for (std::string key : {"ELEVE", "eleve", "\u00E9l\u00E8ve", "\u00C9L\u00C8VE", "eLaN", "\u0627\u0644\u0641", "zz"}) {
    SCOPED_TRACE(key);
    std::vector<int64_t> want = SqlOrder(t, byName, folded + " = ?", {FoldForIndex(key)});
    const int64_t before = c.RowId();
    ASSERT_EQ(c.SeekExact({key}), !want.empty());
    EXPECT_EQ(c.RowId(), want.empty() ? before : want.front());
  }
  // Every spelling of one word is one key, accents and case aside.
  ASSERT_TRUE(c.SeekExact({std::string("eleve")}));
  std::vector<std::string> spellings;
  for (; !c.Eof() && FoldForIndex(Text(c.Field(kName))) == "ELEVE"; c.Next()) spellings.push_back(Text(c.Field(kName)));
  EXPECT_EQ(spellings, (std::vector<std::string>{"\u00C9l\u00E8ve", "eleve", "ELEVE", "\u00C9L\u00C8VE"}));

  // A from-to range takes the folded texts from the folded from-key up to
  // the folded to-key and every text that begins with it.
  struct Range {
    std::string from, to;
  } ranges[] = {{"e", "\u00E9l\u00E8ve"}, {"E", "ELEVE"}, {"\u00C9", "\u00C9"}, {"a", "elan"}, {"z", ""}};
  for (const auto& r : ranges) {
    SCOPED_TRACE(r.from + ".." + r.to);
    const std::string lo = FoldForIndex(r.from), hi = FoldForIndex(r.to);
    std::vector<int64_t> want;
    auto all = conn().Prepare("SELECT " + QuoteIdentifier(kRowIdColumn) + ", " + folded + " FROM " +
                              conn().QualifiedName(t.scope, t.baseName) + " ORDER BY " + folded + ", " +
                              QuoteIdentifier(kRowIdColumn));
    while (all->Step()) {
      const std::string f(all->Text(1));
      if (f >= lo && (r.to.empty() || f <= hi || f.rfind(hi, 0) == 0)) want.push_back(all->Int(0));
    }
    c.SetFromToRange(r.from, r.to);
    ExpectWalk(c, want, rng);
  }
}

TEST_P(TableCursorTest, EditsPostOverTheVersionReadAndStayOnThePostedRecord) {
  const PhysicalTable t = CodesTable();
  CreateTable(conn(), t);
  TableCursor a(conn(), t, TableCursorOptions{2});
  for (const char* code : {"A", "B", "C", "D"}) {
    a.Insert();
    a.SetField(0, std::string(code));
    a.Post();
    EXPECT_EQ(Text(a.Field(0)), code);
    EXPECT_EQ(a.RowVersion(), 1);
  }
  a.SetOrder("PRIMARY");
  EXPECT_EQ(a.RecordCount(), 4);

  // An edit moves the record in the order; the cursor follows it.
  ASSERT_TRUE(a.SeekExact({std::string("B")}));
  a.Edit();
  a.SetField(0, std::string("E"));
  a.Post();
  EXPECT_EQ(Text(a.Field(0)), "E");
  EXPECT_EQ(a.RowVersion(), 2);
  a.Next();
  EXPECT_TRUE(a.Eof());
  a.Prior();
  EXPECT_EQ(Text(a.Field(0)), "D");

  // Two sessions edit one record: the second post finds another version.
  auto other = database().Connect();
  TableCursor b(*other, t);
  b.SetOrder("PRIMARY");
  ASSERT_TRUE(a.SeekExact({std::string("C")}));
  ASSERT_TRUE(b.SeekExact({std::string("C")}));
  a.Edit();
  b.Edit();
  a.SetField(0, std::string("C1"));
  b.SetField(0, std::string("C2"));
  a.Post();
  try {
    b.Post();
    ADD_FAILURE() << "the second post went through";
  } catch (const DbError& e) {
    EXPECT_EQ(e.kind(), DbErrorKind::RowChanged);
  }
  EXPECT_EQ(b.state(), TableCursor::State::Edit);
  b.Cancel();
  b.Refresh();
  EXPECT_EQ(Text(b.Field(0)), "C1");
  // A delete over an old version is refused the same way.
  ASSERT_TRUE(a.SeekExact({std::string("A")}));
  ASSERT_TRUE(b.SeekExact({std::string("A")}));
  a.Edit();
  a.Post();
  try {
    b.Delete();
    ADD_FAILURE() << "the delete went through";
  } catch (const DbError& e) {
    EXPECT_EQ(e.kind(), DbErrorKind::RowChanged);
  }

  // Cancel gives back the record as it was; moving away from an edit is refused, the edit kept.
  ASSERT_TRUE(a.SeekExact({std::string("D")}));
  a.Edit();
  a.SetField(0, std::string("X"));
  EXPECT_EQ(Text(a.Field(0)), "X");
  for (auto move : {&TableCursor::Next, &TableCursor::First, &TableCursor::Insert}) {
    try {
      (a.*move)();
      ADD_FAILURE() << "moved away from an edit";
    } catch (const DbError& e) {
      EXPECT_EQ(e.kind(), DbErrorKind::Misuse);
    }
  }
  EXPECT_EQ(Text(a.Field(0)), "X");
  a.Cancel();
  EXPECT_EQ(Text(a.Field(0)), "D");
  EXPECT_THROW(a.SetField(0, std::string("Y")), DbError);
}

TEST_P(TableCursorTest, DuplicateKeyLeavesTheCursorAndTheTransactionUsable) {
  const PhysicalTable t = CodesTable();
  CreateTable(conn(), t);
  TableCursor c(conn(), t);
  c.SetOrder("PRIMARY");
  auto put = [&](const char* code) {
    c.Insert();
    c.SetField(0, std::string(code));
    c.Post();
  };
  auto expectDuplicate = [&](auto&& action) {
    try {
      action();
      ADD_FAILURE() << "no duplicate key";
    } catch (const DbError& e) {
      EXPECT_EQ(e.kind(), DbErrorKind::DuplicateKey) << e.what();
    }
  };
  put("A");
  expectDuplicate([&] { put("A"); });
  EXPECT_EQ(c.state(), TableCursor::State::Insert);
  c.SetField(0, std::string("B"));
  c.Post();
  EXPECT_EQ(Text(c.Field(0)), "B");

  {
    Transaction tx(conn());
    put("C");
    expectDuplicate([&] { put("A"); });
    c.Cancel();
    // An update onto a taken key, inside the same transaction.
    ASSERT_TRUE(c.SeekExact({std::string("C")}));
    c.Edit();
    c.SetField(0, std::string("B"));
    expectDuplicate([&] { c.Post(); });
    c.Cancel();
    put("D");
    tx.Commit();
  }
  auto other = database().Connect();
  TableCursor seen(*other, t);
  seen.SetOrder("PRIMARY");
  std::vector<std::string> codes;
  for (; !seen.Eof(); seen.Next()) codes.push_back(Text(seen.Field(0)));
  EXPECT_EQ(codes, (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST_P(TableCursorTest, DeleteMovesOnAndCountsFollowChanges) {
  const PhysicalTable t = ItemsTable();
  CreateTable(conn(), t);
  TableCursor c(conn(), t, TableCursorOptions{2});
  for (int i = 0; i < 6; ++i) Put(c, {"K" + std::to_string(i), i % 2, "N" + std::to_string(i), 45000 + i});
  c.SetOrder("ByGroup", {int64_t{1}});  // K1, K3, K5
  EXPECT_EQ(c.RecordCount(), 3);

  // Another session's insert shows after a refresh; the count is kept until then.
  auto other = database().Connect();
  TableCursor o(*other, t);
  Put(o, {"K7", 1, "N7", 45007});
  EXPECT_EQ(c.RecordCount(), 3);
  c.Refresh();
  EXPECT_EQ(c.RecordCount(), 4);

  ASSERT_TRUE(c.SeekExact({std::string("N3")}));
  c.Delete();
  EXPECT_EQ(Text(c.Field(kCode)), "K5");
  EXPECT_FALSE(c.Eof());
  EXPECT_EQ(c.RecordCount(), 3);
  c.Last();
  EXPECT_EQ(Text(c.Field(kCode)), "K7");
  c.Delete();  // the last: back to the one before, at the end
  EXPECT_EQ(Text(c.Field(kCode)), "K5");
  EXPECT_TRUE(c.Eof());
  c.Delete();
  c.Delete();
  EXPECT_FALSE(c.HasRecord());
  EXPECT_TRUE(c.Bof() && c.Eof());
  EXPECT_EQ(c.RecordCount(), 0);
  EXPECT_TRUE(IsNull(c.Field(kCode)));

  // The posted record is where the cursor stays, even outside the range.
  Put(c, {"K9", 0, "N9", 45009});
  EXPECT_EQ(Text(c.Field(kCode)), "K9");
  EXPECT_EQ(c.RecordCount(), 0);
  c.First();
  EXPECT_FALSE(c.HasRecord());

  // A record deleted by another session: refresh goes to the one at its place.
  c.SetOrder("PRIMARY");
  o.SetOrder("PRIMARY");
  ASSERT_TRUE(c.SeekExact({std::string("K2")}));
  ASSERT_TRUE(o.SeekExact({std::string("K2")}));
  o.Delete();
  c.Refresh();
  EXPECT_EQ(Text(c.Field(kCode)), "K4");
}

// Grids read the rows around the current record without moving it and show
// its number: both must agree with SQL's order after every kind of move,
// and a number carried through moves costs no statement.
TEST_P(TableCursorTest, NumbersAndReadsAroundTheRecordFollowTheOrderWithoutMoving) {
  const PhysicalTable t = ItemsTable();
  CreateTable(conn(), t);
  std::mt19937 rng(20261217);
  {
    TableCursor c(conn(), t);
    Transaction tx(conn());
    for (int i = 0; i < 300; ++i)
      Put(c, {"K" + std::to_string(1000 + (i * 7919) % 300), static_cast<int64_t>(rng() % 4),
              "n" + std::to_string(rng() % 50), 45000});
    tx.Commit();
  }
  TableCursor c(conn(), t, TableCursorOptions{8});
  struct Case {
    const char* index;
    std::vector<DbValue> keys;
    std::string where;
  };
  const std::vector<Case> cases = {
      {"PRIMARY", {}, ""},
      {"ByGroupDesc", {}, ""},
      {"ByGroupMixed", {int64_t{2}}, QuoteIdentifier("GRP") + " = ?"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.index);
    c.SetOrder(k.index, TableCursor::Keys(k.keys));
    const std::vector<int64_t> order = SqlOrder(t, *t.FindIndex(k.index), k.where, k.keys);
    ASSERT_GT(order.size(), 20u);
    c.First();
    for (int step = 0; step < 120; ++step) {
      switch (rng() % 6) {
        case 0:
          c.Last();
          break;
        case 1:
          c.First();
          break;
        case 2: {  // a jump: the number is counted again
          const int64_t target = order[rng() % order.size()];
          CursorRow row;
          ASSERT_TRUE(c.PeekRowById(target, row));
          std::vector<DbValue> keys;
          for (size_t i = k.keys.size(); i < c.index()->columns.size(); ++i)
            keys.push_back(row.values[static_cast<size_t>(FieldSlot(c.IndexFieldNumber(static_cast<int>(i))))]);
          c.SeekNearest(TableCursor::Keys(keys));
          break;
        }
        default: {
          const int run = static_cast<int>(rng() % 40);
          const bool forward = rng() % 2;
          for (int i = 0; i < run; ++i) forward ? c.Next() : c.Prior();
        }
      }
      const auto at = std::find(order.begin(), order.end(), c.RowId());
      ASSERT_NE(at, order.end());
      const auto p = static_cast<size_t>(at - order.begin());
      ASSERT_EQ(c.RecordNumber(), static_cast<int64_t>(p)) << "step " << step;
      const int64_t runs = c.StatementRuns();
      EXPECT_EQ(c.RecordNumber(), static_cast<int64_t>(p));
      EXPECT_EQ(c.StatementRuns(), runs) << "a known number is not counted again";

      const int before = static_cast<int>(rng() % 40), after = static_cast<int>(rng() % 40);
      const bool bof = c.Bof(), eof = c.Eof();
      std::vector<CursorRow> rows;
      const int gotBefore = c.PeekRows(true, before, rows);
      const int gotAfter = c.PeekRows(false, after, rows);
      ASSERT_EQ(gotBefore, static_cast<int>(std::min<size_t>(before, p)));
      ASSERT_EQ(gotAfter, static_cast<int>(std::min<size_t>(after, order.size() - p - 1)));
      for (int i = 0; i < gotBefore; ++i) EXPECT_EQ(rows[i].RowId(), order[p - 1 - i]);
      for (int i = 0; i < gotAfter; ++i) EXPECT_EQ(rows[gotBefore + i].RowId(), order[p + 1 + i]);
      // Reading around moved nothing: the record, its ends and its number stay.
      EXPECT_EQ(c.RowId(), order[p]);
      EXPECT_EQ(c.Bof(), bof);
      EXPECT_EQ(c.Eof(), eof);
      EXPECT_EQ(c.RecordNumber(), static_cast<int64_t>(p));
      if (p + 1 < order.size()) {
        c.Next();
        EXPECT_EQ(c.RowId(), order[p + 1]);
        c.Prior();
      }
    }
    // The ends of the range, read the same way.
    std::vector<CursorRow> edge;
    EXPECT_EQ(c.PeekEdgeRows(false, 5, edge), 5);
    EXPECT_EQ(c.PeekEdgeRows(true, 5, edge), 5);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(edge[i].RowId(), order[static_cast<size_t>(i)]);
      EXPECT_EQ(edge[5 + i].RowId(), order[order.size() - 1 - static_cast<size_t>(i)]);
    }
  }
  // A row outside the range is not read by its id.
  c.SetOrder("ByGroup", {int64_t{2}});
  const std::vector<int64_t> other = SqlOrder(t, *t.FindIndex("ByGroup"), QuoteIdentifier("GRP") + " = ?", {int64_t{3}});
  CursorRow row;
  ASSERT_FALSE(other.empty());
  EXPECT_FALSE(c.PeekRowById(other.front(), row));
}

KELM_INSTANTIATE_ENGINE_TESTS(TableCursorTest);

}  // namespace
}  // namespace kelm::db
