#pragma once
// A statement prepared once on the server under its own name. Parameters go
// out in binary where the server's type allows it (integers, doubles,
// blobs); results come back in binary when every column has a type read
// directly, so that integers need no parsing. A run fetches all its rows at
// once: libpq runs one command at a time per session, and a statement left
// half-read must not block the others. A read may be sent ahead: its rows
// arrive while the caller works, and any other command of the session takes
// them first (PgConnection::Settle).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/db_error.h"
#include "data/engine/pg_connection.h"
#include "data/engine/statement.h"

namespace kelm::db {

// "?" parameters as $1..$n, outside quoted texts, quoted names, dollar
// quotes and comments. Sets `count` and `multiple` (a second statement follows).
std::string ToPgParameters(std::string_view sql, int& count, bool& multiple);

class PgStatement final : public Statement {
 public:
  PgStatement(PgConnection* connection, std::string name, std::string sql, const pg_result* description);
  ~PgStatement() override;
  PgStatement(const PgStatement&) = delete;
  PgStatement& operator=(const PgStatement&) = delete;

  int ParameterCount() const override { return static_cast<int>(params_.size()); }
  void BindNull(int index) override;
  void BindInt(int index, int64_t value) override;
  void BindDouble(int index, double value) override;
  void BindText(int index, std::string_view value) override;
  void BindBlob(int index, std::string_view bytes) override;

  bool Step() override;
  bool SendAhead() override;
  int64_t Changes() const override { return changes_; }
  void Reset() override;

  int ColumnCount() const override { return static_cast<int>(columns_.size()); }
  ColumnType Type(int column) const override;
  bool IsNull(int column) const override;
  int64_t Int(int column) const override;
  double Double(int column) const override;
  std::string_view Text(int column) const override;
  std::string_view BlobBytes(int column) const override;

 private:
  friend class PgConnection;
  // Sent: run sent ahead, result not taken yet; Received: taken by the
  // session, not yet stepped into.
  enum class State { Ready, Sent, Received, Rows, Done };
  // How a column's values are read.
  enum class Kind : uint8_t { Int8, Int4, Int2, Bool, Oid, Float8, Float4, Text, Bytea, Numeric, Other };
  struct Param {
    unsigned type = 0;  // the server's type
    std::string text;   // text form, or the bytes of a blob
    unsigned char binary[8] = {};
  };
  struct Column {
    Kind kind = Kind::Other;
    mutable std::string scratch;  // a value converted for Text or BlobBytes
  };

  Param& ParamAt(int index);
  void SetText(int index, Param& p);
  void Run();
  // The result of the run sent ahead (null: the session failed).
  void Receive(pg_result* result);
  // Forgets a run sent ahead or its result.
  void DropSent();
  // The fields of a successful result.
  void Take(pg_result* result);
  const char* Raw(int column) const;
  int RawLength(int column) const;
  void Orphan() { connection_ = nullptr; }

  PgConnection* connection_;
  std::string name_;
  std::string sql_;  // as the caller wrote it, for messages
  std::vector<Param> params_;
  std::vector<const char*> values_;
  std::vector<int> lengths_;
  std::vector<int> formats_;
  std::vector<Column> columns_;
  bool binaryResults_ = true;
  bool isRead_ = false;  // a SELECT: changes no row (anything else counts as a write)
  uint64_t writesWhenSent_ = 0;
  std::optional<DbError> sentError_;  // the failure of the run sent ahead, raised by Step
  pg_result* result_ = nullptr;
  int rows_ = 0;
  int row_ = -1;
  State state_ = State::Ready;
  int64_t changes_ = 0;
  PgStatement* prev_ = nullptr;
  PgStatement* next_ = nullptr;
};

}  // namespace kelm::db
