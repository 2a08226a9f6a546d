#pragma once
// The catalogue of the physical tables: for each table of a schema, its
// declared fields (number, name, kind, width or decimals) and indexes as they
// were last built. It is kept in three tables of the schema itself, created
// on first use:
//   _kelm_tables   one row per table: the structure version, raised by every
//                  change; its update also serialises structure changes
//                  between sessions;
//   _kelm_fields   one row per declared field;
//   _kelm_indexes  one row per index, with its definition.
// The column type of a text has no width: a string's declared width lives
// here only, so widening a string changes this catalogue and nothing else.
// Buffer tables keep theirs in the session's temporary schema.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/table_layout.h"

namespace kelm::db {

class Connection;
class SqlDialect;

struct CataloguedField {
  int number = 0;  // declaration position, from 0
  PhysicalField field;
};

struct CataloguedIndex {
  PhysicalIndex index;
  std::string definition;  // the SQL it was built with (IndexDefinition)
};

// What the catalogue records of one table.
struct TableCatalogue {
  bool listed = false;  // the table has a row in _kelm_tables
  int64_t version = 0;
  std::vector<CataloguedField> fields;
  std::vector<CataloguedIndex> indexes;

  const CataloguedField* FindField(std::string_view name) const;  // case-insensitive
  const CataloguedIndex* FindIndex(std::string_view name) const;  // case-insensitive
};

// Creates the catalogue tables of the scope's schema when missing.
void EnsureCatalogue(Connection& conn, const StorageScope& scope);
bool CatalogueExists(Connection& conn, const StorageScope& scope);

// The catalogue of one table; empty (not listed) when there is none.
TableCatalogue ReadCatalogue(Connection& conn, const StorageScope& scope, std::string_view baseName);
// Replaces what the catalogue records of the table by its declaration (in
// the caller's transaction). Keeps the table's row and raises its version.
void WriteCatalogueFields(Connection& conn, const PhysicalTable& table);
void WriteCatalogueIndexes(Connection& conn, const PhysicalTable& table);
void DeleteCatalogue(Connection& conn, const StorageScope& scope, std::string_view baseName);

// Takes the table's structure lock for the rest of the caller's transaction
// (which must be open): a second session trying the same waits here, up to
// its lock timeout, and then sees what the first one committed.
void LockTableStructure(Connection& conn, const StorageScope& scope, std::string_view baseName);

// The column list of an index as it is built: each column, folded by
// SqlDialect::FoldedExpression in a case-insensitive index of a text column,
// "DESC" where descending; a non-unique index ends with _rowid.
std::string IndexColumnList(const SqlDialect& dialect, const PhysicalTable& table, const PhysicalIndex& index);
// What the catalogue keeps of it, "[UNIQUE ](<column list>)": an index built
// another way (another fold, say) is rebuilt by the structure check.
std::string IndexDefinition(const SqlDialect& dialect, const PhysicalTable& table, const PhysicalIndex& index);

// The SQL name of an index: unique per table and schema, "<base>__<index>"
// in lower case.
std::string PhysicalIndexName(std::string_view baseName, std::string_view indexName);
// Whether a physical index name is one of this table's (by its prefix).
bool IsIndexOfTable(std::string_view physicalIndexName, std::string_view baseName);

// "pdkString" ... for a kind; pdkUnknown for a name that is none.
const char* DataKindName(TpDataKind kind);
TpDataKind DataKindFromName(std::string_view name);

// The declared width is enforced by the table framework: it refuses a text
// longer than its field (in characters, not bytes) with DbErrorKind::ConstraintFailed.
// Only string, option-tag and serial-ID fields have a width.
void CheckFieldText(std::string_view tableName, const PhysicalField& field, std::string_view text);

}  // namespace kelm::db
