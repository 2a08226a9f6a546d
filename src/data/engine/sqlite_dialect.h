#pragma once
// SQLite's SQL where it differs: column types by storage class, the rowid
// alias as insertion-order key.
#include "data/engine/sql_dialect.h"

namespace kelm::db {

class SqliteDialect final : public SqlDialect {
 public:
  static const SqliteDialect& Instance();

  EngineKind engine() const override { return EngineKind::SQLite; }
  std::string EngineName() const override { return "SQLite"; }
  std::string ColumnType(TpDataKind kind) const override;
  std::string RowIdColumnDefinition() const override;
  std::string FoldedExpression(std::string_view quotedColumn) const override;
  std::string CreateTempTable() const override { return "CREATE TEMP TABLE"; }
  std::string CreateIndex(std::string_view quotedSchema, std::string_view quotedIndex, std::string_view quotedTable,
                          bool unique) const override;
  bool FailedStatementAbortsTransaction() const override { return false; }
  int QueryCostInRows() const override { return 4; }
  std::string LastInsertedRowIdQuery() const override { return "SELECT last_insert_rowid()"; }
};

}  // namespace kelm::db
