#pragma once
// What differs between the two engines' SQL, in one place. Everything else is
// SQL both engines read alike: "?" parameters, quoted lower-case identifiers,
// row values, LIMIT, RETURNING.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/engine/data_kind.h"

namespace kelm::db {

enum class EngineKind { SQLite, PostgreSQL };

class SqlDialect {
 public:
  virtual ~SqlDialect() = default;

  virtual EngineKind engine() const = 0;
  // "SQLite" or "PostgreSQL", for messages and the event log.
  virtual std::string EngineName() const = 0;
  // Column type of a stored field kind; texts compare byte-wise (code point order).
  virtual std::string ColumnType(TpDataKind kind) const = 0;
  // Definition of the hidden insertion-order key column.
  virtual std::string RowIdColumnDefinition() const = 0;
  // The expression by which a case-insensitive index orders a text column
  // (already quoted); the same expression must be used by queries on that index.
  virtual std::string FoldedExpression(std::string_view quotedColumn) const = 0;
  // "CREATE TEMP TABLE" or its equivalent for buffer tables.
  virtual std::string CreateTempTable() const = 0;
  // "CREATE [UNIQUE] INDEX ... ON ..." up to the column list, for an index of
  // a table in a schema (all three already quoted): the engines disagree on
  // where the schema is written.
  virtual std::string CreateIndex(std::string_view quotedSchema, std::string_view quotedIndex,
                                  std::string_view quotedTable, bool unique) const = 0;
  // Whether a failed statement spoils the whole transaction around it (the
  // server engine), rather than undoing only its own work (SQLite): there a
  // statement that may fail inside a caller's transaction runs under a savepoint.
  virtual bool FailedStatementAbortsTransaction() const = 0;
  // A query that gives the _rowid of the row that the session's last INSERT
  // created, where it costs less than RETURNING it (SQLite builds a temporary
  // table for every RETURNING); empty where RETURNING is the way.
  virtual std::string LastInsertedRowIdQuery() const = 0;
  // About how many rows a cursor could read for the price of one more query:
  // a round trip to a server is worth hundreds, a query in the process a few.
  // Cursors that walk far read ahead more where queries cost more.
  virtual int QueryCostInRows() const = 0;
  // Whether a statement can be sent ahead of reading it (Statement::SendAhead):
  // a server works on the next rows while the client reads the current ones.
  virtual bool SendsAhead() const { return false; }
  // A statement with one parameter, the key (bound as an integer), that, run
  // inside a transaction, makes every other session running it with the same
  // key wait until that transaction ends (the server's advisory lock); empty
  // where beginning a transaction already takes the database's single write
  // lock (SQLite's BEGIN IMMEDIATE).
  virtual std::string TransactionLockStatement() const { return {}; }
};

// The one way an identifier enters SQL text: letters, digits, "_" and "$"
// only (else DbErrorKind::Misuse), lower-cased, in double quotes.
std::string QuoteIdentifier(std::string_view name);

}  // namespace kelm::db
