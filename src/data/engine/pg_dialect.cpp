#include "data/engine/pg_dialect.h"

#include "data/engine/db_error.h"
#include "data/engine/table_layout.h"
#include "data/engine/text_fold.h"

namespace kelm::db {

const PgDialect& PgDialect::Instance() {
  static const PgDialect instance;
  return instance;
}

std::string PgDialect::ColumnType(TpDataKind kind) const {
  if (kind == pdkUnknown) throw DbError(DbErrorKind::Misuse, "", "a field of unknown kind has no column type");
  switch (StorageClassOf(kind)) {
    case StorageClass::Text:
      return "text COLLATE \"C\"";
    case StorageClass::Blob:
      return "bytea";
    case StorageClass::Integer:
      break;
  }
  return "bigint";
}

std::string PgDialect::RowIdColumnDefinition() const {
  return QuoteIdentifier(kRowIdColumn) + " bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY";
}

// Under the "C" collation lower() folds ASCII letters only, like SQLite's.
std::string PgDialect::FoldedExpression(std::string_view quotedColumn) const {
  // translate() is immutable, so the expression may be indexed; the fold
  // table holds letters only, never an apostrophe.
  const FoldTable& fold = FoldCharacters();
  return "translate(" + std::string(quotedColumn) + ", '" + fold.from + "', '" + fold.to + "')";
}

// The index lives in its table's schema; only the table is qualified.
std::string PgDialect::CreateIndex(std::string_view quotedSchema, std::string_view quotedIndex,
                                   std::string_view quotedTable, bool unique) const {
  std::string sql = unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
  sql.append(quotedIndex).append(" ON ").append(quotedSchema).append(".").append(quotedTable);
  return sql;
}

}  // namespace kelm::db
