#include "data/engine/sqlite_dialect.h"

#include "data/engine/db_error.h"
#include "data/engine/table_layout.h"
#include "data/engine/text_fold.h"

namespace kelm::db {

const SqliteDialect& SqliteDialect::Instance() {
  static const SqliteDialect instance;
  return instance;
}

std::string SqliteDialect::ColumnType(TpDataKind kind) const {
  if (kind == pdkUnknown) throw DbError(DbErrorKind::Misuse, "", "a field of unknown kind has no column type");
  switch (StorageClassOf(kind)) {
    case StorageClass::Text:
      return "TEXT";
    case StorageClass::Blob:
      return "BLOB";
    case StorageClass::Integer:
      break;
  }
  return "INTEGER";
}

// An INTEGER PRIMARY KEY is the table's own rowid: no second index, and a new
// row always gets a key above every existing one.
std::string SqliteDialect::RowIdColumnDefinition() const {
  return QuoteIdentifier(kRowIdColumn) + " INTEGER PRIMARY KEY";
}

// lower() folds ASCII letters only, exactly like the server engine's lower()
// under the "C" collation, so both engines order a folded index alike.
std::string SqliteDialect::FoldedExpression(std::string_view quotedColumn) const {
  return std::string(kFoldFunction) + "(" + std::string(quotedColumn) + ")";
}

// SQLite names the schema on the index; the table must be in the same schema.
std::string SqliteDialect::CreateIndex(std::string_view quotedSchema, std::string_view quotedIndex,
                                       std::string_view quotedTable, bool unique) const {
  std::string sql = unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
  sql.append(quotedSchema).append(".").append(quotedIndex).append(" ON ").append(quotedTable);
  return sql;
}

}  // namespace kelm::db
