#include "data/engine/pg_statement.h"

#include <libpq-fe.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <limits>

#include "data/engine/pg_errors.h"

namespace kelm::db {

namespace {

// Type oids of the server's built-in types.
enum : Oid {
  kBool = 16,
  kBytea = 17,
  kChar = 18,
  kName = 19,
  kInt8 = 20,
  kInt2 = 21,
  kInt4 = 23,
  kText = 25,
  kOid = 26,
  kFloat4 = 700,
  kFloat8 = 701,
  kUnknown = 705,
  kBpchar = 1042,
  kVarchar = 1043,
  kNumeric = 1700,
};

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

uint64_t ReadBigEndian(const char* p, int size) {
  uint64_t v = 0;
  for (int i = 0; i < size; ++i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return v;
}

void WriteBigEndian(unsigned char* out, uint64_t v, int size) {
  for (int i = size - 1; i >= 0; --i, v >>= 8) out[i] = static_cast<unsigned char>(v);
}

int64_t ParseInt(const char* p, int length) {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(p, p + length, v);
  if (ec == std::errc() && end == p + length) return v;
  // A decimal or an exponent: through double, as SQLite converts.
  const double d = std::strtod(p, nullptr);
  if (std::isnan(d)) return 0;
  if (d >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
  if (d <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(d);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

[[noreturn]] void ThrowClosed() {
  throw DbError(DbErrorKind::Misuse, "", "the statement's database session is closed");
}

}  // namespace

std::string ToPgParameters(std::string_view sql, int& count, bool& multiple) {
  count = 0;
  multiple = false;
  bool ended = false;  // a ";" was seen: anything but blanks and comments is a second statement
  std::string out;
  out.reserve(sql.size() + 16);
  const size_t n = sql.size();
  size_t i = 0;
  auto copyTo = [&](size_t end) {
    out.append(sql.substr(i, end - i));
    i = end;
  };
  while (i < n) {
    const char c = sql[i];
    const char next = i + 1 < n ? sql[i + 1] : '\0';
    if (c == '-' && next == '-') {
      size_t end = sql.find('\n', i);
      copyTo(end == std::string_view::npos ? n : end);
      continue;
    }
    if (c == '/' && next == '*') {
      size_t j = i + 2;
      for (int depth = 1; j < n && depth > 0;) {
        if (sql[j] == '/' && j + 1 < n && sql[j + 1] == '*') {
          ++depth;
          j += 2;
        } else if (sql[j] == '*' && j + 1 < n && sql[j + 1] == '/') {
          --depth;
          j += 2;
        } else {
          ++j;
        }
      }
      copyTo(j);
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      out += c;
      ++i;
      continue;
    }
    if (ended) multiple = true;
    if (c == '\'' || c == '"') {
      // E'...' texts take backslash escapes; others only double the quote.
      const bool escapes = c == '\'' && i > 0 && (sql[i - 1] == 'E' || sql[i - 1] == 'e') &&
                           (i < 2 || !IsWordChar(sql[i - 2]));
      size_t j = i + 1;
      while (j < n) {
        if (escapes && sql[j] == '\\') {
          j += 2;
        } else if (sql[j] == c) {
          if (j + 1 < n && sql[j + 1] == c) {
            j += 2;
          } else {
            ++j;
            break;
          }
        } else {
          ++j;
        }
      }
      copyTo(std::min(j, n));
      continue;
    }
    if (c == '$' && !(i > 0 && IsWordChar(sql[i - 1]))) {
      // $tag$ ... $tag$ quoting; "$1" stays as written.
      size_t j = i + 1;
      while (j < n && IsWordChar(sql[j]) && !(j == i + 1 && sql[j] >= '0' && sql[j] <= '9')) ++j;
      if (j < n && sql[j] == '$') {
        const std::string_view tag = sql.substr(i, j - i + 1);
        size_t close = sql.find(tag, j + 1);
        copyTo(close == std::string_view::npos ? n : close + tag.size());
        continue;
      }
    }
    if (c == '?') {
      out += '$';
      out += std::to_string(++count);
      ++i;
      continue;
    }
    if (c == ';') ended = true;
    out += c;
    ++i;
  }
  return out;
}

PgStatement::PgStatement(PgConnection* connection, std::string name, std::string sql, const PGresult* description)
    : connection_(connection), name_(std::move(name)), sql_(std::move(sql)) {
  const int nParams = PQnparams(description);
  params_.resize(nParams);
  values_.assign(nParams, nullptr);
  lengths_.assign(nParams, 0);
  formats_.assign(nParams, 0);
  for (int i = 0; i < nParams; ++i) params_[i].type = PQparamtype(description, i);

  const int nColumns = PQnfields(description);
  columns_.resize(nColumns);
  for (int i = 0; i < nColumns; ++i) {
    Kind kind;
    switch (PQftype(description, i)) {
      case kInt8: kind = Kind::Int8; break;
      case kInt4: kind = Kind::Int4; break;
      case kInt2: kind = Kind::Int2; break;
      case kBool: kind = Kind::Bool; break;
      case kOid: kind = Kind::Oid; break;
      case kFloat8: kind = Kind::Float8; break;
      case kFloat4: kind = Kind::Float4; break;
      case kText: case kVarchar: case kBpchar: case kName: case kChar: case kUnknown: kind = Kind::Text; break;
      case kBytea: kind = Kind::Bytea; break;
      case kNumeric: kind = Kind::Numeric; break;
      default: kind = Kind::Other; break;
    }
    columns_[i].kind = kind;
    // Numbers and dates of other types are read from their text form.
    if (kind == Kind::Numeric || kind == Kind::Other) binaryResults_ = false;
  }
  size_t start = sql_.find_first_not_of(" \t\r\n(");
  isRead_ = start != std::string::npos && sql_.size() - start >= 6 &&
            strncasecmp(sql_.c_str() + start, "select", 6) == 0 &&
            (sql_.size() - start == 6 || !IsWordChar(sql_[start + 6]));
  connection_->Register(this);
}

PgStatement::~PgStatement() {
  if (result_) PQclear(result_);
  if (connection_) {
    if (state_ == State::Sent) connection_->GiveUp(this);
    connection_->Unregister(this);
    connection_->Deallocate(std::move(name_));
  }
}

PgStatement::Param& PgStatement::ParamAt(int index) {
  if (!connection_) ThrowClosed();
  if (index < 1 || index > static_cast<int>(params_.size()))
    throw DbError(DbErrorKind::Misuse, "",
                  "PostgreSQL: parameter " + std::to_string(index) + " does not exist (the statement has " +
                      std::to_string(params_.size()) + ") [" + sql_ + "]");
  // Binding starts a new run, as with SQLite.
  if (state_ != State::Ready) DropSent();
  state_ = State::Ready;
  return params_[index - 1];
}

void PgStatement::SetText(int index, Param& p) {
  values_[index - 1] = p.text.c_str();
  lengths_[index - 1] = 0;
  formats_[index - 1] = 0;
}

void PgStatement::BindNull(int index) {
  ParamAt(index);
  values_[index - 1] = nullptr;
}

void PgStatement::BindInt(int index, int64_t value) {
  Param& p = ParamAt(index);
  int size = 0;
  if (p.type == kInt8)
    size = 8;
  else if (p.type == kInt4 && value >= INT32_MIN && value <= INT32_MAX)
    size = 4;
  else if (p.type == kInt2 && value >= INT16_MIN && value <= INT16_MAX)
    size = 2;
  if (size) {
    WriteBigEndian(p.binary, static_cast<uint64_t>(value), size);
    values_[index - 1] = reinterpret_cast<const char*>(p.binary);
    lengths_[index - 1] = size;
    formats_[index - 1] = 1;
    return;
  }
  // Any other type (and a value out of its range, which the server then refuses) as text.
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  p.text.assign(buffer, end);
  SetText(index, p);
}

void PgStatement::BindDouble(int index, double value) {
  Param& p = ParamAt(index);
  if (p.type == kFloat8) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteBigEndian(p.binary, bits, 8);
    values_[index - 1] = reinterpret_cast<const char*>(p.binary);
    lengths_[index - 1] = 8;
    formats_[index - 1] = 1;
    return;
  }
  if (std::isnan(value)) {
    p.text = "NaN";
  } else if (std::isinf(value)) {
    p.text = value > 0 ? "Infinity" : "-Infinity";
  } else {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);  // shortest exact form
    p.text.assign(buffer, end);
  }
  SetText(index, p);
}

void PgStatement::BindText(int index, std::string_view value) {
  Param& p = ParamAt(index);
  // The text form ends at the first NUL: refuse rather than store a cut text.
  if (value.find('\0') != std::string_view::npos)
    throw DbError(DbErrorKind::Other, "22021",
                  "PostgreSQL: a text value cannot hold the character NUL [" + sql_ + "]");
  p.text.assign(value);
  SetText(index, p);
}

void PgStatement::BindBlob(int index, std::string_view bytes) {
  Param& p = ParamAt(index);
  p.text.assign(bytes);
  values_[index - 1] = p.text.data();
  lengths_[index - 1] = static_cast<int>(bytes.size());
  formats_[index - 1] = 1;
}

void PgStatement::Run() {
  if (!connection_) ThrowClosed();
  DropSent();
  connection_->Settle();
  if (!isRead_) connection_->CountWrite();
  PGconn* conn = connection_->handle();
  PGresult* r = PQexecPrepared(conn, name_.c_str(), static_cast<int>(params_.size()), values_.data(),
                               lengths_.data(), formats_.data(), binaryResults_ ? 1 : 0);
  const ExecStatusType status = PQresultStatus(r);
  if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
    DbError error = PgError(conn, r, sql_);
    PQclear(r);
    state_ = State::Ready;
    throw error;
  }
  Take(r);
}

bool PgStatement::SendAhead() {
  // Only a read: a write sent ahead could run although the caller changes its mind.
  if (!connection_ || !isRead_) return false;
  DropSent();
  connection_->Settle();
  PGconn* conn = connection_->handle();
  const bool inTransaction = connection_->InTransaction();
  if (!PQsendQueryPrepared(conn, name_.c_str(), static_cast<int>(params_.size()), values_.data(), lengths_.data(),
                           formats_.data(), binaryResults_ ? 1 : 0)) {
    // Not sent: Step runs it as usual and reports what is wrong with the session.
    while (PGresult* r = PQgetResult(conn)) PQclear(r);
    return false;
  }
  connection_->SentAhead(this, inTransaction);
  writesWhenSent_ = connection_->writes();
  state_ = State::Sent;
  return true;
}

void PgStatement::Receive(PGresult* r) {
  state_ = State::Received;
  const ExecStatusType status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
  if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
    sentError_ = PgError(connection_->handle(), r, sql_);
    if (r) PQclear(r);
    return;
  }
  if (result_) PQclear(result_);
  result_ = r;
}

void PgStatement::DropSent() {
  if (state_ == State::Sent && connection_) connection_->GiveUp(this);
  sentError_.reset();
  if (result_) {
    PQclear(result_);
    result_ = nullptr;
  }
  rows_ = 0;
  row_ = -1;
  state_ = State::Ready;
}

void PgStatement::Take(PGresult* r) {
  result_ = r;
  rows_ = PQntuples(r);
  row_ = -1;
  changes_ = 0;
  const char* command = PQcmdStatus(r);
  if (!std::strncmp(command, "INSERT", 6) || !std::strncmp(command, "UPDATE", 6) ||
      !std::strncmp(command, "DELETE", 6) || !std::strncmp(command, "MERGE", 5))
    changes_ = std::strtoll(PQcmdTuples(r), nullptr, 10);
  state_ = State::Rows;
}

bool PgStatement::Step() {
  if ((state_ == State::Sent || state_ == State::Received) && !connection_) ThrowClosed();
  if (state_ == State::Sent) connection_->Settle();
  if (state_ == State::Received) {
    if (connection_->writes() != writesWhenSent_) {
      // The session changed rows after the run was sent: read them as they are now.
      Run();
    } else if (sentError_) {
      DbError error = std::move(*sentError_);
      DropSent();
      throw error;
    } else {
      PGresult* r = result_;
      result_ = nullptr;
      Take(r);
    }
  }
  if (state_ != State::Rows) Run();
  if (++row_ < rows_) return true;
  state_ = State::Done;
  return false;
}

void PgStatement::Reset() { DropSent(); }

const char* PgStatement::Raw(int column) const { return PQgetvalue(result_, row_, column); }
int PgStatement::RawLength(int column) const { return PQgetlength(result_, row_, column); }

bool PgStatement::IsNull(int column) const { return !result_ || PQgetisnull(result_, row_, column); }

Statement::ColumnType PgStatement::Type(int column) const {
  if (IsNull(column)) return ColumnType::Null;
  switch (columns_[column].kind) {
    case Kind::Int8:
    case Kind::Int4:
    case Kind::Int2:
    case Kind::Bool:
    case Kind::Oid:
      return ColumnType::Integer;
    case Kind::Float8:
    case Kind::Float4:
      return ColumnType::Double;
    case Kind::Bytea:
      return ColumnType::Blob;
    case Kind::Numeric: {
      // A sum of integers stays an integer; a fraction reads as a double.
      const char* p = Raw(column);
      return std::strpbrk(p, ".eEN") ? ColumnType::Double : ColumnType::Integer;
    }
    case Kind::Text:
    case Kind::Other:
      break;
  }
  return ColumnType::Text;
}

int64_t PgStatement::Int(int column) const {
  if (IsNull(column)) return 0;
  const char* p = Raw(column);
  const Kind kind = columns_[column].kind;
  if (binaryResults_) {
    switch (kind) {
      case Kind::Int8:
        return static_cast<int64_t>(ReadBigEndian(p, 8));
      case Kind::Int4:
        return static_cast<int32_t>(ReadBigEndian(p, 4));
      case Kind::Int2:
        return static_cast<int16_t>(ReadBigEndian(p, 2));
      case Kind::Oid:
        return static_cast<int64_t>(ReadBigEndian(p, 4));
      case Kind::Bool:
        return *p ? 1 : 0;
      case Kind::Float8:
      case Kind::Float4: {
        const double d = Double(column);
        return std::isnan(d) ? 0 : static_cast<int64_t>(d);
      }
      default:
        break;
    }
  } else if (kind == Kind::Bool) {
    return *p == 't' ? 1 : 0;
  }
  if (kind == Kind::Bytea) return 0;
  return ParseInt(p, RawLength(column));
}

double PgStatement::Double(int column) const {
  if (IsNull(column)) return 0;
  const char* p = Raw(column);
  const Kind kind = columns_[column].kind;
  if (binaryResults_) {
    switch (kind) {
      case Kind::Float8: {
        const uint64_t bits = ReadBigEndian(p, 8);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
      }
      case Kind::Float4: {
        const uint32_t bits = static_cast<uint32_t>(ReadBigEndian(p, 4));
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
      }
      case Kind::Int8:
      case Kind::Int4:
      case Kind::Int2:
      case Kind::Oid:
      case Kind::Bool:
        return static_cast<double>(Int(column));
      default:
        break;
    }
  } else if (kind == Kind::Bool) {
    return *p == 't' ? 1 : 0;
  }
  if (kind == Kind::Bytea) return 0;
  return std::strtod(p, nullptr);
}

std::string_view PgStatement::Text(int column) const {
  if (IsNull(column)) return {};
  const Kind kind = columns_[column].kind;
  if (binaryResults_) {
    std::string& s = columns_[column].scratch;
    char buffer[32];
    switch (kind) {
      case Kind::Int8:
      case Kind::Int4:
      case Kind::Int2:
      case Kind::Oid:
      case Kind::Bool: {
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, Int(column));
        s.assign(buffer, end);
        return s;
      }
      case Kind::Float8:
      case Kind::Float4: {
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, Double(column));
        s.assign(buffer, end);
        return s;
      }
      default:
        break;
    }
  } else if (kind == Kind::Bytea) {
    return BlobBytes(column);
  }
  return {Raw(column), static_cast<size_t>(RawLength(column))};
}

std::string_view PgStatement::BlobBytes(int column) const {
  if (IsNull(column)) return {};
  const char* p = Raw(column);
  const size_t length = static_cast<size_t>(RawLength(column));
  if (binaryResults_ || columns_[column].kind != Kind::Bytea) {
    if (binaryResults_ && columns_[column].kind != Kind::Bytea && columns_[column].kind != Kind::Text &&
        columns_[column].kind != Kind::Other)
      return Text(column);
    return {p, length};
  }
  // The text form of bytea: "\x" and two hex digits a byte.
  std::string& s = columns_[column].scratch;
  s.clear();
  if (length >= 2 && p[0] == '\\' && p[1] == 'x') {
    s.reserve((length - 2) / 2);
    for (size_t i = 2; i + 1 < length; i += 2)
      s += static_cast<char>(HexDigit(p[i]) * 16 + HexDigit(p[i + 1]));
  }
  return s;
}

}  // namespace kelm::db
