#pragma once
// A prepared SQLite statement. Reads go straight to SQLite's own column
// accessors: nothing is copied or allocated per row.
#include <cstdint>

#include "data/engine/sqlite_connection.h"
#include "data/engine/statement.h"

struct sqlite3_stmt;

namespace kelm::db {

class SqliteStatement final : public Statement {
 public:
  // `writes`: the database files (schema names) the statement may write.
  SqliteStatement(SqliteConnection* connection, sqlite3_stmt* stmt, SqliteCompanyList companies,
                  std::vector<std::string> writes);
  ~SqliteStatement() override;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  int ParameterCount() const override;
  void BindNull(int index) override;
  void BindInt(int index, int64_t value) override;
  void BindDouble(int index, double value) override;
  void BindText(int index, std::string_view value) override;
  void BindBlob(int index, std::string_view bytes) override;

  bool Step() override;
  int64_t Changes() const override { return changes_; }
  void Reset() override;

  int ColumnCount() const override;
  ColumnType Type(int column) const override;
  bool IsNull(int column) const override;
  int64_t Int(int column) const override;
  double Double(int column) const override;
  std::string_view Text(int column) const override;
  std::string_view BlobBytes(int column) const override;

 private:
  friend class SqliteConnection;
  enum class State { Ready, Rows, Done };

  void PrepareBind();
  void CheckBind(int rc, int index);
  // The session closes: the statement can no longer run.
  void Orphan();

  SqliteConnection* connection_;
  sqlite3_stmt* stmt_;
  SqliteCompanyList companies_;
  std::vector<std::string> writes_;
  State state_ = State::Ready;
  bool readOnly_;
  int64_t changes_ = 0;
  int64_t totalChangesBefore_ = 0;
  SqliteStatement* prev_ = nullptr;
  SqliteStatement* next_ = nullptr;
};

}  // namespace kelm::db
