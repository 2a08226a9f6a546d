#pragma once
// TpQuery: SQL work on the session's connection. Values are bound to "?"
// parameters, never written into the text; whether a statement gives rows
// is asked of the engine (the columns of the prepared statement). A failure
// is raised again with the SQL text ("sql statement: %s"), never with the
// parameter values.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/db_value.h"
#include "foundation/amount_fwd.h"

namespace kelm {

namespace db {
class Statement;
}

class TableSystem;

class TpQuery {
 public:
  // Inactive, on the global connection of the system.
  explicit TpQuery(TableSystem& system, std::string name = {});
  virtual ~TpQuery();
  TpQuery(const TpQuery&) = delete;
  TpQuery& operator=(const TpQuery&) = delete;

  const std::string& Name() const { return name_; }

  // ---- The statement
  // Closes the query and forgets its text and parameters.
  void Clear();
  // Appends a line to the text.
  void Add(std::string_view sql);
  const std::string& SQL() const { return sql_; }
  // Parameter `index` (1-based) of the "?" in the text.
  void SetParam(int index, db::DbValue value);
  void SetParams(std::vector<db::DbValue> values) { params_ = std::move(values); }
  // The session's buffer tables are reached on the same connection; the
  // selector is kept for callers that choose it.
  void SetUseBufferConnection(bool use) { bufferConnection_ = use; }
  bool UsesBufferConnection() const { return bufferConnection_; }

  // ---- Running
  // True when the statement gives result rows (a SELECT, or RETURNING ...).
  bool ReturnsRows();
  // Runs a statement that gives rows and stands on its first row.
  void Open();
  void OpenQuery() { Open(); }
  // Runs a statement without result rows; gives the rows changed.
  int64_t ExecSQL();
  void Close();
  bool Active() const { return active_; }

  // ---- Rows
  bool Eof() const { return eof_; }
  void Next();
  // Number of the current row from 1; 0 without one.
  int64_t GetRecNo() const { return eof_ ? 0 : recNo_; }
  int FieldCount() const { return static_cast<int>(row_.size()); }
  // Columns from 0 of the current row.
  const db::DbValue& Field(int column) const;
  bool IsNull(int column) const { return db::IsNull(Field(column)); }
  std::string AsString(int column) const;
  int64_t AsInteger(int column) const;
  // An amount column (ten-thousandths).
  TAmount AsAmount(int column) const;

 private:
  db::Statement& Prepared();
  void Bind();
  void ReadRow();
  [[noreturn]] void Fail(const std::exception& e) const;

  TableSystem& system_;
  std::string name_;
  std::string sql_;
  std::vector<db::DbValue> params_;
  bool bufferConnection_ = false;
  std::unique_ptr<db::Statement> statement_;
  bool active_ = false;
  bool eof_ = true;
  int64_t recNo_ = 0;
  std::vector<db::DbValue> row_;
};

// A query with nothing added, for the partner queries of tables.
class TpCustomQuery : public TpQuery {
 public:
  using TpQuery::TpQuery;
};

// Closes the query, sets its text (on the buffer connection for selector 4;
// other selectors keep its connection) and runs it: opened on its first row
// when it gives rows, else executed.
void ClearAddRun(TpQuery& query, std::string_view sql, int selector, std::vector<db::DbValue> params = {});

}  // namespace kelm
