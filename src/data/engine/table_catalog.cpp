#include "data/engine/table_catalog.h"

#include <array>

#include "data/engine/connection.h"
#include "data/engine/db_error.h"
#include "foundation/format.h"
#include "foundation/utf8.h"

namespace kelm::db {
namespace {

constexpr const char* kTablesTable = "_kelm_tables";
constexpr const char* kFieldsTable = "_kelm_fields";
constexpr const char* kIndexesTable = "_kelm_indexes";

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The key under which the catalogue knows a table: its base name in lower
// case, as the database knows it.
std::string TableKey(std::string_view baseName) { return Lower(baseName); }

std::string CreateTableKeyword(Connection& conn, const StorageScope& scope) {
  return scope.kind == StorageScope::Kind::Buffer ? conn.dialect().CreateTempTable() : "CREATE TABLE";
}

// Index columns as the catalogue keeps them: "NAME;CODE DESC".
std::string EncodeColumns(const std::vector<IndexColumn>& columns) {
  std::string out;
  for (const auto& c : columns) {
    if (!out.empty()) out += ';';
    out += c.field;
    if (c.descending) out += " DESC";
  }
  return out;
}

std::vector<IndexColumn> DecodeColumns(std::string_view text) {
  std::vector<IndexColumn> out;
  constexpr std::string_view kDesc = " DESC";
  while (!text.empty()) {
    std::size_t end = text.find(';');
    std::string_view part = text.substr(0, end);
    IndexColumn c;
    if (part.size() > kDesc.size() && part.substr(part.size() - kDesc.size()) == kDesc) {
      c.descending = true;
      part.remove_suffix(kDesc.size());
    }
    c.field = std::string(part);
    out.push_back(std::move(c));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return out;
}

}  // namespace

const CataloguedField* TableCatalogue::FindField(std::string_view name) const {
  for (const auto& f : fields)
    if (SameName(f.field.name, name)) return &f;
  return nullptr;
}

const CataloguedIndex* TableCatalogue::FindIndex(std::string_view name) const {
  for (const auto& i : indexes)
    if (SameName(i.index.name, name)) return &i;
  return nullptr;
}

std::string IndexColumnList(const SqlDialect& dialect, const PhysicalTable& table, const PhysicalIndex& index) {
  std::string list;
  for (const auto& c : index.columns) {
    const PhysicalField* f = table.FindField(c.field);
    std::string expr = QuoteIdentifier(c.field);
    if (index.caseInsensitive && f && StorageClassOf(f->kind) == StorageClass::Text)
      expr = dialect.FoldedExpression(expr);
    if (!list.empty()) list += ", ";
    list += expr;
    if (c.descending) list += " DESC";
  }
  if (!index.unique) list += ", " + QuoteIdentifier(kRowIdColumn);
  return list;
}

std::string IndexDefinition(const SqlDialect& dialect, const PhysicalTable& table, const PhysicalIndex& index) {
  return (index.unique ? "UNIQUE (" : "(") + IndexColumnList(dialect, table, index) + ")";
}

bool CatalogueExists(Connection& conn, const StorageScope& scope) {
  return conn.TableExists(scope, kIndexesTable);
}

void EnsureCatalogue(Connection& conn, const StorageScope& scope) {
  if (CatalogueExists(conn, scope)) return;
  const SqlDialect& d = conn.dialect();
  const std::string create = CreateTableKeyword(conn, scope) + " IF NOT EXISTS ";
  const std::string text = d.ColumnType(pdkString);
  const std::string integer = d.ColumnType(pdkInt32);
  try {
    Transaction tx(conn);
    conn.ExecuteScript(create + conn.QualifiedName(scope, kTablesTable) + " (table_name " + text +
                       " NOT NULL PRIMARY KEY, version " + integer + " NOT NULL)");
    conn.ExecuteScript(create + conn.QualifiedName(scope, kFieldsTable) + " (table_name " + text +
                       " NOT NULL, field_no " + integer + " NOT NULL, field_name " + text + " NOT NULL, kind " +
                       text + " NOT NULL, size " + integer + " NOT NULL, PRIMARY KEY (table_name, field_no))");
    conn.ExecuteScript(create + conn.QualifiedName(scope, kIndexesTable) + " (table_name " + text +
                       " NOT NULL, index_no " + integer + " NOT NULL, index_name " + text + " NOT NULL, columns " +
                       text + " NOT NULL, is_unique " + integer + " NOT NULL, case_insensitive " + integer +
                       " NOT NULL, definition " + text + " NOT NULL, PRIMARY KEY (table_name, index_no))");
    tx.Commit();
  } catch (const DbError&) {
    // Another session may have created it at the same moment.
    if (!CatalogueExists(conn, scope)) throw;
  }
}

TableCatalogue ReadCatalogue(Connection& conn, const StorageScope& scope, std::string_view baseName) {
  TableCatalogue cat;
  if (!CatalogueExists(conn, scope)) return cat;
  const std::string key = TableKey(baseName);

  auto st = conn.Prepare("SELECT version FROM " + conn.QualifiedName(scope, kTablesTable) + " WHERE table_name = ?");
  st->BindText(1, key);
  if (st->Step()) {
    cat.listed = true;
    cat.version = st->Int(0);
  }

  st = conn.Prepare("SELECT field_no, field_name, kind, size FROM " + conn.QualifiedName(scope, kFieldsTable) +
                    " WHERE table_name = ? ORDER BY field_no");
  st->BindText(1, key);
  while (st->Step()) {
    CataloguedField f;
    f.number = static_cast<int>(st->Int(0));
    f.field.name = std::string(st->Text(1));
    f.field.kind = DataKindFromName(st->Text(2));
    f.field.size = static_cast<int>(st->Int(3));
    cat.fields.push_back(std::move(f));
  }

  st = conn.Prepare("SELECT index_name, columns, is_unique, case_insensitive, definition FROM " +
                    conn.QualifiedName(scope, kIndexesTable) + " WHERE table_name = ? ORDER BY index_no");
  st->BindText(1, key);
  while (st->Step()) {
    CataloguedIndex i;
    i.index.name = std::string(st->Text(0));
    i.index.columns = DecodeColumns(st->Text(1));
    i.index.unique = st->Int(2) != 0;
    i.index.caseInsensitive = st->Int(3) != 0;
    i.definition = std::string(st->Text(4));
    cat.indexes.push_back(std::move(i));
  }
  return cat;
}

namespace {

// Raises the table's structure version, listing the table when it is new.
void TouchTable(Connection& conn, const StorageScope& scope, const std::string& key, bool raise) {
  auto update = conn.Prepare("UPDATE " + conn.QualifiedName(scope, kTablesTable) + " SET version = version + " +
                             (raise ? "1" : "0") + " WHERE table_name = ?");
  update->BindText(1, key);
  if (update->Execute() > 0) return;
  try {
    Transaction tx(conn);  // a savepoint: a duplicate must not end the caller's transaction
    auto insert =
        conn.Prepare("INSERT INTO " + conn.QualifiedName(scope, kTablesTable) + " (table_name, version) VALUES (?, 1)");
    insert->BindText(1, key);
    insert->Execute();
    tx.Commit();
  } catch (const DbError& e) {
    if (e.kind() != DbErrorKind::DuplicateKey) throw;
    // Another session listed it meanwhile and has committed: take the row now.
    update->Reset();
    update->Execute();
  }
}

}  // namespace

void WriteCatalogueFields(Connection& conn, const PhysicalTable& table) {
  const std::string key = TableKey(table.baseName);
  auto del = conn.Prepare("DELETE FROM " + conn.QualifiedName(table.scope, kFieldsTable) + " WHERE table_name = ?");
  del->BindText(1, key);
  del->Execute();
  auto ins = conn.Prepare("INSERT INTO " + conn.QualifiedName(table.scope, kFieldsTable) +
                          " (table_name, field_no, field_name, kind, size) VALUES (?, ?, ?, ?, ?)");
  for (std::size_t n = 0; n < table.fields.size(); ++n) {
    const PhysicalField& f = table.fields[n];
    ins->Reset();
    ins->BindText(1, key);
    ins->BindInt(2, static_cast<int64_t>(n));
    ins->BindText(3, f.name);
    ins->BindText(4, DataKindName(f.kind));
    ins->BindInt(5, f.size);
    ins->Execute();
  }
  TouchTable(conn, table.scope, key, true);
}

void WriteCatalogueIndexes(Connection& conn, const PhysicalTable& table) {
  const std::string key = TableKey(table.baseName);
  auto del = conn.Prepare("DELETE FROM " + conn.QualifiedName(table.scope, kIndexesTable) + " WHERE table_name = ?");
  del->BindText(1, key);
  del->Execute();
  auto ins = conn.Prepare("INSERT INTO " + conn.QualifiedName(table.scope, kIndexesTable) +
                          " (table_name, index_no, index_name, columns, is_unique, case_insensitive, definition)"
                          " VALUES (?, ?, ?, ?, ?, ?, ?)");
  for (std::size_t n = 0; n < table.indexes.size(); ++n) {
    const PhysicalIndex& i = table.indexes[n];
    ins->Reset();
    ins->BindText(1, key);
    ins->BindInt(2, static_cast<int64_t>(n));
    ins->BindText(3, i.name);
    ins->BindText(4, EncodeColumns(i.columns));
    ins->BindInt(5, i.unique ? 1 : 0);
    ins->BindInt(6, i.caseInsensitive ? 1 : 0);
    ins->BindText(7, IndexDefinition(conn.dialect(), table, i));
    ins->Execute();
  }
  TouchTable(conn, table.scope, key, true);
}

void DeleteCatalogue(Connection& conn, const StorageScope& scope, std::string_view baseName) {
  if (!CatalogueExists(conn, scope)) return;
  const std::string key = TableKey(baseName);
  for (const char* t : {kFieldsTable, kIndexesTable, kTablesTable}) {
    auto del = conn.Prepare("DELETE FROM " + conn.QualifiedName(scope, t) + " WHERE table_name = ?");
    del->BindText(1, key);
    del->Execute();
  }
}

void LockTableStructure(Connection& conn, const StorageScope& scope, std::string_view baseName) {
  if (!conn.InTransaction())
    throw DbError(DbErrorKind::Misuse, "", "LockTableStructure: no transaction open");
  TouchTable(conn, scope, TableKey(baseName), false);
}

std::string PhysicalIndexName(std::string_view baseName, std::string_view indexName) {
  return Lower(baseName) + "__" + Lower(indexName);
}

bool IsIndexOfTable(std::string_view physicalIndexName, std::string_view baseName) {
  return physicalIndexName.size() > baseName.size() + 2 &&
         SameName(physicalIndexName.substr(0, baseName.size()), baseName) &&
         physicalIndexName.substr(baseName.size(), 2) == "__";
}

namespace {
constexpr std::array<const char*, 15> kKindNames = {
    "pdkUnknown",  "pdkString", "pdkTAmount",   "pdkInt16",    "pdkInt32",
    "pdkAutoInc",  "pdkBoolean", "pdkOptionTag", "pdkSerialID", "pdkDate",
    "pdkTime",     "pdkTimeStamp", "pdkDateTime", "pdkMemo",    "pdkGraphic",
};
static_assert(pdkGraphic + 1 == kKindNames.size());
}  // namespace

const char* DataKindName(TpDataKind kind) {
  auto k = static_cast<std::size_t>(kind);
  return k < kKindNames.size() ? kKindNames[k] : kKindNames[0];
}

TpDataKind DataKindFromName(std::string_view name) {
  for (std::size_t k = 0; k < kKindNames.size(); ++k)
    if (name == kKindNames[k]) return static_cast<TpDataKind>(k);
  return pdkUnknown;
}

void CheckFieldText(std::string_view tableName, const PhysicalField& field, std::string_view text) {
  if (field.kind != pdkString && field.kind != pdkOptionTag && field.kind != pdkSerialID) return;
  const auto width = static_cast<std::size_t>(field.size > 0 ? field.size : 0);
  if (text.size() <= width) return;  // never more characters than bytes
  const std::size_t length = utf8::Length(text);
  if (length <= width) return;
  throw DbError(DbErrorKind::ConstraintFailed, "",
                Format("table %s, field %s: a text of %d characters is longer than the field's width of %d",
                       {tableName, field.name, length, width}));
}

}  // namespace kelm::db
