#pragma once
// PostgreSQL's SQL where it differs: column types by storage class (every
// text column compares byte-wise under the "C" collation, as SQLite does),
// an identity column as insertion-order key.
#include "data/engine/sql_dialect.h"

namespace kelm::db {

class PgDialect final : public SqlDialect {
 public:
  static const PgDialect& Instance();

  EngineKind engine() const override { return EngineKind::PostgreSQL; }
  std::string EngineName() const override { return "PostgreSQL"; }
  std::string ColumnType(TpDataKind kind) const override;
  std::string RowIdColumnDefinition() const override;
  std::string FoldedExpression(std::string_view quotedColumn) const override;
  std::string CreateTempTable() const override { return "CREATE TEMP TABLE"; }
  std::string CreateIndex(std::string_view quotedSchema, std::string_view quotedIndex, std::string_view quotedTable,
                          bool unique) const override;
  bool FailedStatementAbortsTransaction() const override { return true; }
  int QueryCostInRows() const override { return 256; }
  bool SendsAhead() const override { return true; }
  std::string LastInsertedRowIdQuery() const override { return {}; }
  std::string TransactionLockStatement() const override { return "SELECT pg_advisory_xact_lock(?)"; }
};

}  // namespace kelm::db
