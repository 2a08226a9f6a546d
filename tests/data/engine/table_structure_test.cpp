// Physical tables follow their declaration on both engines: creation,
// added, resized and retyped fields, extra fields, rebuilt indexes, and a
// second session meeting a restructure in progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "data/engine/db_error.h"
#include "data/engine/table_catalog.h"
#include "data/engine/table_structure.h"
#include "data/engine/text_fold.h"
#include "foundation/utf8.h"
#include "support/engine_fixture.h"

namespace kelm::db {
namespace {

using test::EngineTest;
using Row = std::vector<DbValue>;

DbValue T(const char* s) { return std::string(s); }
DbValue I(int64_t n) { return n; }

// A customer table: code, name, balance; unique primary key on the code and a
// case-insensitive name index.
PhysicalTable Customers(StorageScope scope = StorageScope::Global()) {
  PhysicalTable t;
  t.baseName = "CUST";
  t.scope = std::move(scope);
  t.fields = {{"CODE", pdkString, 8}, {"NAME", pdkString, 20}, {"BALANCE", pdkTAmount, 2}};
  t.indexes = {{"PRIMARY", {{"CODE"}}, true, false}, {"ByName", {{"NAME"}}, false, true}};
  return t;
}

std::vector<PhysicalIndex> IndexesIn(const TableCatalogue& cat) {
  std::vector<PhysicalIndex> out;
  for (const auto& i : cat.indexes) out.push_back(i.index);
  return out;
}

PhysicalField* Field(PhysicalTable& t, std::string_view name) {
  for (auto& f : t.fields)
    if (f.name == name) return &f;
  return nullptr;
}

class TableStructureTest : public EngineTest {
 protected:
  void Insert(Connection& c, const PhysicalTable& t, const std::vector<std::string>& fields, const Row& values) {
    std::string cols, marks;
    for (const auto& f : fields) {
      cols += (cols.empty() ? "" : ", ") + QuoteIdentifier(f);
      marks += marks.empty() ? "?" : ", ?";
    }
    auto st = c.Prepare("INSERT INTO " + c.QualifiedName(t.scope, t.baseName) + " (" + cols + ") VALUES (" + marks + ")");
    for (std::size_t i = 0; i < values.size(); ++i) st->Bind(static_cast<int>(i) + 1, values[i]);
    st->Execute();
  }

  std::vector<Row> Rows(Connection& c, const std::string& sql) {
    std::vector<Row> rows;
    auto st = c.Prepare(sql);
    while (st->Step()) {
      Row r;
      for (int i = 0; i < st->ColumnCount(); ++i) r.push_back(st->Value(i));
      rows.push_back(std::move(r));
    }
    return rows;
  }

  // Every row with _rowid and _rowver first, in _rowid order.
  std::vector<Row> All(Connection& c, const PhysicalTable& t) {
    std::string cols = "\"_rowid\", \"_rowver\"";
    for (const auto& f : t.fields) cols += ", " + QuoteIdentifier(f.name);
    return Rows(c, "SELECT " + cols + " FROM " + c.QualifiedName(t.scope, t.baseName) + " ORDER BY \"_rowid\"");
  }

  void AddCustomers(const PhysicalTable& t) {
    Insert(conn(), t, {"CODE", "NAME", "BALANCE"}, {T("C1"), T("beta"), I(10000)});
    Insert(conn(), t, {"CODE", "NAME", "BALANCE"}, {T("C2"), T("Alpha"), I(25000)});
    Insert(conn(), t, {"CODE", "NAME", "BALANCE"}, {T("C3"), T("شركة الأمل"), I(0)});
  }

  // The customer table's own indexes, sorted (an engine may add its own for _rowid).
  static std::vector<std::string> IndexesOf(Connection& c, const StorageScope& scope) {
    std::vector<std::string> out;
    for (auto& n : c.IndexNames(scope, "CUST"))
      if (IsIndexOfTable(n, "CUST")) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
  }

  static std::vector<std::string> Texts(const StructureCheckResult& r) {
    std::vector<std::string> out;
    for (const auto& d : r.differences) out.push_back(d.Text());
    return out;
  }

  static DbErrorKind KindOf(const std::function<void()>& work) {
    try {
      work();
    } catch (const DbError& e) {
      return e.kind();
    }
    ADD_FAILURE() << "no DbError raised";
    return DbErrorKind::Other;
  }
};

TEST_P(TableStructureTest, MissingTableIsCreatedFromItsDeclaration) {
  const std::filesystem::path folder = database().dataRoot() / "ACME";
  std::filesystem::create_directories(folder);
  conn().OpenCompany("ACME", folder);
  for (const StorageScope& scope : {StorageScope::Global(), StorageScope::Company("ACME"), StorageScope::Buffer()}) {
    SCOPED_TRACE(conn().SchemaOf(scope));
    const PhysicalTable t = Customers(scope);
    const StructureCheckResult r = CheckTable(conn(), t);
    EXPECT_TRUE(r.created);
    EXPECT_TRUE(r.differences.empty());

    EXPECT_EQ(conn().ColumnNames(scope, "CUST"),
              (std::vector<std::string>{"_rowid", "_rowver", "code", "name", "balance"}));
    EXPECT_EQ(IndexesOf(conn(), scope), (std::vector<std::string>{"cust__byname", "cust__primary"}));

    const TableCatalogue cat = ReadCatalogue(conn(), scope, "CUST");
    ASSERT_EQ(cat.fields.size(), 3u);
    EXPECT_EQ(cat.fields[1].number, 1);
    EXPECT_EQ(cat.fields[1].field, t.fields[1]);
    EXPECT_EQ(IndexesIn(cat), t.indexes);

    // Empty values, never nulls; the first version is 1; the primary key is unique.
    Insert(conn(), t, {"CODE"}, {T("C1")});
    EXPECT_EQ(All(conn(), t), (std::vector<Row>{{I(1), I(1), T("C1"), T(""), I(0)}}));
    EXPECT_EQ(KindOf([&] { Insert(conn(), t, {"CODE"}, {T("C1")}); }), DbErrorKind::DuplicateKey);

    EXPECT_FALSE(CheckTable(conn(), t).Changed());
  }
  // A buffer table belongs to its session.
  EXPECT_FALSE(database().Connect()->TableExists(StorageScope::Buffer(), "CUST"));
}

TEST_P(TableStructureTest, MissingFieldIsAddedAndFilledInEveryRow) {
  PhysicalTable t = Customers();
  CheckTable(conn(), t);
  AddCustomers(t);
  const std::vector<Row> rows = All(conn(), t);

  t.fields.push_back({"NOTE", pdkString, 10});
  t.indexes.push_back({"ByNote", {{"NOTE"}, {"CODE", true}}, false, false});
  std::vector<std::pair<int64_t, FillScope>> seen;
  int before = 0;
  int64_t failures = -1;
  StructureCheckOptions options;
  options.beforeChange = [&](const StructureCheckResult& r) {
    ++before;
    EXPECT_EQ(r.differences.size(), 1u);
    EXPECT_EQ(conn().ColumnNames(t.scope, "CUST").size(), 5u);  // nothing changed yet
  };
  options.fill = [&](const StructureCheckResult& r) {
    failures = FillFields(conn(), t, r.fills, [&](FillRow& row, const FieldFill& fill) {
      seen.emplace_back(row.rowId(), fill.scope);
      const std::string code = std::get<std::string>(row.Get("CODE"));
      if (code == "C2") throw TpExceptionRuntime("no note for C2");  // that row keeps its empty value
      row.Set(fill.fieldName, "n-" + code);
    });
  };
  const StructureCheckResult r = CheckTable(conn(), t, options);

  EXPECT_TRUE(r.restructured);
  EXPECT_EQ(Texts(r), (std::vector<std::string>{"NOTE: field not in table"}));
  EXPECT_EQ(r.fills, (std::vector<FieldFill>{{3, "NOTE", FillScope::FieldAdded}}));
  EXPECT_EQ(r.rowCount, 3);
  EXPECT_EQ(seen, (std::vector<std::pair<int64_t, FillScope>>{
                      {1, FillScope::FieldAdded}, {2, FillScope::FieldAdded}, {3, FillScope::FieldAdded}}));
  EXPECT_EQ(before, 1);
  EXPECT_EQ(failures, 1);
  std::vector<Row> expected = rows;
  for (auto& row : expected) {
    const bool filled = std::get<std::string>(row[2]) != "C2";
    if (filled) row[1] = I(2);  // a filled row is a changed row
    row.push_back(filled ? "n-" + std::get<std::string>(row[2]) : "");
  }
  EXPECT_EQ(All(conn(), t), expected);
  EXPECT_EQ(IndexesIn(ReadCatalogue(conn(), t.scope, "CUST")), t.indexes);
  EXPECT_FALSE(CheckTable(conn(), t).Changed());
}

TEST_P(TableStructureTest, EmptyTableGetsNewFieldsWithoutFilling) {
  PhysicalTable t = Customers();
  CheckTable(conn(), t);
  t.fields.push_back({"NOTE", pdkString, 10});
  t.fields.push_back({"OPENED", pdkDate, 0});
  StructureCheckOptions options;
  bool filled = false;
  options.fill = [&](const StructureCheckResult&) { filled = true; };
  const StructureCheckResult r = CheckTable(conn(), t, options);
  EXPECT_TRUE(r.restructured);
  EXPECT_EQ(r.fills.size(), 2u);
  EXPECT_EQ(r.rowCount, 0);
  EXPECT_FALSE(filled);
  EXPECT_EQ(conn().ColumnNames(t.scope, "CUST").size(), 7u);
}

TEST_P(TableStructureTest, NewWidthChangesOnlyTheCatalogue) {
  struct Case {
    int width;
    std::vector<std::string> names;  // as stored afterwards
  };
  const std::vector<Case> cases = {
      {30, {"beta", "Alpha", "شركة الأمل"}},
      {4, {"beta", "Alph", "شركة"}},  // narrower: cut to the width in characters
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    PhysicalTable t = Customers();
    DropTable(conn(), t);
    CheckTable(conn(), t);
    AddCustomers(t);
    std::vector<Row> expected = All(conn(), t);
    for (std::size_t i = 0; i < expected.size(); ++i) expected[i][3] = c.names[i];

    Field(t, "NAME")->size = c.width;
    const StructureCheckResult r = CheckTable(conn(), t);
    EXPECT_EQ(Texts(r), (std::vector<std::string>{"NAME: field with wrong size", "NAME: wrong field Size"}));
    EXPECT_EQ(r.fills, (std::vector<FieldFill>{{1, "NAME", FillScope::FieldResized}}));
    // Same rows, same ids and versions, same columns, same indexes: no rebuild.
    EXPECT_FALSE(r.indexesRebuilt);
    EXPECT_EQ(All(conn(), t), expected);
    EXPECT_EQ(conn().ColumnNames(t.scope, "CUST"),
              (std::vector<std::string>{"_rowid", "_rowver", "code", "name", "balance"}));
    EXPECT_EQ(ReadCatalogue(conn(), t.scope, "CUST").FindField("NAME")->field.size, c.width);
    EXPECT_FALSE(CheckTable(conn(), t).Changed());
  }
}

TEST_P(TableStructureTest, FieldOfAnotherKindIsConvertedWithoutFilling) {
  struct Case {
    PhysicalField before;
    DbValue stored;
    PhysicalField after;
    DbValue converted;
  };
  const std::vector<Case> cases = {
      {{"V", pdkInt32, 0}, I(5), {"V", pdkTAmount, 2}, I(50000)},
      {{"V", pdkTAmount, 4}, I(-125000), {"V", pdkInt32, 0}, I(-12)},
      {{"V", pdkInt16, 0}, I(7), {"V", pdkInt32, 0}, I(7)},
      {{"V", pdkDate, 0}, I(45000), {"V", pdkDateTime, 0}, I(45000LL * 86400000)},
      {{"V", pdkInt32, 0}, I(3), {"V", pdkBoolean, 0}, I(1)},
      {{"V", pdkString, 10}, T(" 12.5"), {"V", pdkTAmount, 2}, I(125000)},
      {{"V", pdkString, 10}, T("abc"), {"V", pdkInt32, 0}, I(0)},
      {{"V", pdkTAmount, 2}, I(-125000), {"V", pdkString, 10}, T("-12.5")},
      {{"V", pdkInt32, 0}, I(1234567), {"V", pdkString, 4}, T("1234")},
      {{"V", pdkMemo, 0}, T("long text"), {"V", pdkString, 8}, T("long tex")},
      {{"V", pdkMemo, 0}, T("نص"), {"V", pdkGraphic, 0}, Blob{"نص"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(DataKindName(c.before.kind)) + " -> " + DataKindName(c.after.kind));
    PhysicalTable t;
    t.baseName = "CONV";
    t.fields = {{"K", pdkInt32, 0}, c.before};
    t.indexes = {{"PRIMARY", {{"K"}}, true, false}, {"V", {{"V"}}, false, false}};
    if (c.after.kind == pdkGraphic) t.indexes.pop_back();
    DropTable(conn(), t);
    CheckTable(conn(), t);
    Insert(conn(), t, {"K", "V"}, {I(1), c.stored});

    t.fields[1] = c.after;
    StructureCheckOptions options;
    options.fill = [](const StructureCheckResult&) { ADD_FAILURE() << "nothing to fill"; };
    const StructureCheckResult r = CheckTable(conn(), t, options);
    EXPECT_EQ(Texts(r), (std::vector<std::string>{"V: wrong field type"}));
    EXPECT_TRUE(r.fills.empty());
    EXPECT_EQ(All(conn(), t), (std::vector<Row>{{I(1), I(1), I(1), c.converted}}));
    EXPECT_FALSE(CheckTable(conn(), t).Changed());
  }
}

TEST_P(TableStructureTest, ChangedOrMissingIndexIsRebuilt) {
  PhysicalTable t = Customers();
  CheckTable(conn(), t);
  AddCustomers(t);

  // The name index becomes unique: its new definition is enforced at once,
  // case-insensitively.
  t.indexes[1].unique = true;
  StructureCheckResult r = CheckTable(conn(), t);
  EXPECT_TRUE(r.indexesRebuilt);
  EXPECT_FALSE(r.restructured);
  EXPECT_TRUE(r.differences.empty());
  EXPECT_EQ(KindOf([&] { Insert(conn(), t, {"CODE", "NAME"}, {T("C9"), T("ALPHA")}); }), DbErrorKind::DuplicateKey);

  // An index that cannot be built leaves everything as it was.
  Insert(conn(), t, {"CODE", "NAME"}, {T("C9"), T("same")});
  Insert(conn(), t, {"CODE", "NAME"}, {T("C8"), T("other")});
  PhysicalTable byBalance = t;
  byBalance.indexes.push_back({"ByBal", {{"BALANCE"}}, true, false});
  EXPECT_EQ(KindOf([&] { CheckTable(conn(), byBalance); }), DbErrorKind::DuplicateKey);
  EXPECT_EQ(IndexesIn(ReadCatalogue(conn(), t.scope, "CUST")), t.indexes);
  EXPECT_FALSE(CheckTable(conn(), t).Changed());

  // A lost index is recreated, a foreign one of the table dropped.
  conn().ExecuteScript("DROP INDEX " + conn().SchemaOf(t.scope) + ".\"cust__byname\"");
  conn().ExecuteScript(conn().dialect().CreateIndex(conn().SchemaOf(t.scope), "\"cust__stray\"", "\"cust\"", false) +
                       " (\"balance\")");
  r = CheckTable(conn(), t);
  EXPECT_TRUE(r.indexesRebuilt);
  EXPECT_EQ(IndexesOf(conn(), t.scope), (std::vector<std::string>{"cust__byname", "cust__primary"}));

  // An index built another way (the engine's fold changed, say) is rebuilt.
  conn().ExecuteScript("UPDATE " + conn().QualifiedName(t.scope, "_kelm_indexes") +
                       " SET definition = 'UNIQUE (\"name\")' WHERE index_name = 'ByName'");
  r = CheckTable(conn(), t);
  EXPECT_TRUE(r.indexesRebuilt);
  EXPECT_FALSE(CheckTable(conn(), t).Changed());

  // Reindex rebuilds all of them from the declaration.
  Reindex(conn(), t);
  EXPECT_EQ(KindOf([&] { Insert(conn(), t, {"CODE", "NAME"}, {T("C7"), T("Same")}); }), DbErrorKind::DuplicateKey);
  EXPECT_FALSE(CheckTable(conn(), t).Changed());
}

TEST_P(TableStructureTest, ExtraFieldIsDroppedOnlyWhenAskedOrRestructuring) {
  struct Case {
    const char* name;
    bool deleteExtra;
    bool addField;
    bool dropped;
    std::vector<std::string> differences;
  };
  const std::vector<Case> cases = {
      {"kept", false, false, false, {}},
      {"asked", true, false, true, {"BALANCE: Table has extra field unknown to KELM. Deleted. "}},
      {"restructuring", false, true, true, {"NOTE: field not in table"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicalTable t = Customers();
    DropTable(conn(), t);
    CheckTable(conn(), t);
    AddCustomers(t);

    t.fields.pop_back();  // BALANCE no longer declared
    if (c.addField) t.fields.push_back({"NOTE", pdkString, 10});
    StructureCheckOptions options;
    options.deleteExtraFields = c.deleteExtra;
    const StructureCheckResult r = CheckTable(conn(), t, options);
    EXPECT_EQ(Texts(r), c.differences);
    const auto columns = conn().ColumnNames(t.scope, "CUST");
    EXPECT_EQ(std::find(columns.begin(), columns.end(), "balance") == columns.end(), c.dropped);
    EXPECT_EQ(TableRowCount(conn(), t), 3);
    EXPECT_FALSE(CheckTable(conn(), t).Changed());
  }
}

TEST_P(TableStructureTest, SecondSessionWaitsForARestructureAndSeesTheNewField) {
  PhysicalTable t = Customers();
  CheckTable(conn(), t);
  AddCustomers(t);
  t.fields.push_back({"NOTE", pdkString, 10});

  auto second = database().Connect();
  std::promise<void> inside;
  std::atomic<bool> committed{false};
  std::thread first([&] {
    StructureCheckOptions options;
    options.fill = [&](const StructureCheckResult& r) {
      FillFields(conn(), t, r.fills, [](FillRow& row, const FieldFill& f) { row.Set(f.fieldName, "filled"); });
      inside.set_value();
      std::this_thread::sleep_for(std::chrono::milliseconds(600));
      committed = true;  // the commit follows at once
    };
    CheckTable(conn(), t, options);
  });
  inside.get_future().wait();
  const StructureCheckResult r = CheckTable(*second, t);
  const bool waited = committed;
  first.join();

  EXPECT_TRUE(waited);
  EXPECT_FALSE(r.Changed());
  EXPECT_EQ(Rows(*second, "SELECT DISTINCT \"note\" FROM " + second->QualifiedName(t.scope, "CUST")),
            (std::vector<Row>{{T("filled")}}));
}

TEST(TableStructure, TextLongerThanItsFieldIsRefused) {
  struct Case {
    PhysicalField field;
    const char* text;
    bool refused;
  };
  const std::vector<Case> cases = {
      {{"NAME", pdkString, 5}, "abcde", false},
      {{"NAME", pdkString, 5}, "abcdef", true},
      {{"NAME", pdkString, 5}, "شركةا", false},  // ten bytes, five characters
      {{"NAME", pdkString, 5}, "شركة الأمل", true},
      {{"TAG", pdkOptionTag, 1}, "AB", true},
      {{"ID", pdkSerialID, 8}, "12345678", false},
      {{"NOTES", pdkMemo, 0}, "any length at all", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      CheckFieldText("CUST", c.field, c.text);
      EXPECT_FALSE(c.refused);
    } catch (const DbError& e) {
      EXPECT_TRUE(c.refused);
      EXPECT_EQ(e.kind(), DbErrorKind::ConstraintFailed);
      EXPECT_NE(std::string(e.what()).find("CUST"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.field.name), std::string::npos) << e.what();
    }
  }
  // A value procedure is held to the same width.
  PhysicalTable t = Customers();
  FillRow row(t, 1, {T("C1"), T(""), I(0)});
  EXPECT_THROW(row.Set("NAME", T("a name far longer than twenty")), DbError);
}

// The character table that the server's translate() folds with gives exactly
// the system's upper case, character for character.
TEST(TextFold, CharacterTableFoldsLikeTheSystemsUpperCase) {
  const FoldTable& table = FoldCharacters();
  std::vector<char32_t> from, to;
  for (std::size_t p = 0; p < table.from.size();) from.push_back(utf8::Next(table.from, p));
  for (std::size_t p = 0; p < table.to.size();) to.push_back(utf8::Next(table.to, p));
  ASSERT_EQ(from.size(), to.size());
  std::string every, translated;
  for (char32_t c = 1; c < 0x3000; ++c) {
    if (c >= 0xD800 && c < 0xE000) continue;
    utf8::Append(every, c);
    auto at = std::find(from.begin(), from.end(), c);
    utf8::Append(translated, at == from.end() ? c : to[at - from.begin()]);
  }
  EXPECT_EQ(translated, FoldForIndex(every));
  EXPECT_EQ(FoldForIndex("élève Œuvre شركة"), "ELEVE ŒUVRE شركة");
}

KELM_INSTANTIATE_ENGINE_TESTS(TableStructureTest);

}  // namespace
}  // namespace kelm::db
