#include "data/query.h"

#include "data/engine/connection.h"
#include "data/engine/db_error.h"
#include "data/engine/statement.h"
#include "data/table_system.h"
#include "foundation/amount.h"
#include "foundation/format.h"

namespace kelm {

TpQuery::TpQuery(TableSystem& system, std::string name) : system_(system), name_(std::move(name)) {}

TpQuery::~TpQuery() = default;

void TpQuery::Clear() {
  Close();
  sql_.clear();
  params_.clear();
  statement_.reset();
}

void TpQuery::Add(std::string_view sql) {
  Close();
  statement_.reset();
  if (!sql_.empty()) sql_ += '\n';
  sql_ += sql;
}

void TpQuery::SetParam(int index, db::DbValue value) {
  if (index < 1) throw TpExceptionProgram(Format("TpQuery %s: parameter %d out of range", {name_, index}));
  if (params_.size() < static_cast<std::size_t>(index)) params_.resize(static_cast<std::size_t>(index));
  params_[static_cast<std::size_t>(index - 1)] = std::move(value);
}

void TpQuery::Fail(const std::exception& e) const {
  const std::string message = std::string(e.what()) + "\r\n" + Format("sql statement: %s", {sql_});
  system_.Services().LogRuntimeError(message);
  if (const auto* db = dynamic_cast<const db::DbError*>(&e)) throw db::DbError(db->kind(), db->engineCode(), message);
  throw TpExceptionRuntime(message);
}

db::Statement& TpQuery::Prepared() {
  if (!statement_) {
    try {
      statement_ = system_.Connection().Prepare(sql_);
    } catch (const TpExceptionGeneral& e) {
      Fail(e);
    }
  }
  return *statement_;
}

void TpQuery::Bind() {
  db::Statement& s = *statement_;
  if (static_cast<int>(params_.size()) != s.ParameterCount())
    throw TpExceptionProgram(Format("TpQuery %s: %d parameters given, the statement has %d",
                                    {name_, static_cast<int>(params_.size()), s.ParameterCount()}));
  for (std::size_t i = 0; i < params_.size(); ++i) s.Bind(static_cast<int>(i) + 1, params_[i]);
}

bool TpQuery::ReturnsRows() { return Prepared().ColumnCount() > 0; }

void TpQuery::Open() {
  if (active_) return;
  db::Statement& s = Prepared();
  s.Reset();
  Bind();
  recNo_ = 0;
  try {
    active_ = true;
    eof_ = false;
    Next();
  } catch (const TpExceptionGeneral& e) {
    active_ = false;
    eof_ = true;
    s.Reset();
    Fail(e);
  }
}

int64_t TpQuery::ExecSQL() {
  Close();
  db::Statement& s = Prepared();
  s.Reset();
  Bind();
  try {
    const int64_t changed = s.Execute();
    s.Reset();
    return changed;
  } catch (const TpExceptionGeneral& e) {
    s.Reset();
    Fail(e);
  }
}

void TpQuery::Close() {
  if (!active_) return;
  active_ = false;
  eof_ = true;
  row_.clear();
  if (statement_) statement_->Reset();
}

void TpQuery::Next() {
  if (!active_ || eof_) return;
  if (!statement_->Step()) {
    eof_ = true;
    return;
  }
  ++recNo_;
  ReadRow();
}

void TpQuery::ReadRow() {
  const int n = statement_->ColumnCount();
  row_.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) row_[static_cast<std::size_t>(i)] = statement_->Value(i);
}

const db::DbValue& TpQuery::Field(int column) const {
  if (column < 0 || column >= FieldCount())
    throw TpExceptionProgram(Format("TpQuery %s: column %d out of range", {name_, column}));
  return row_[static_cast<std::size_t>(column)];
}

std::string TpQuery::AsString(int column) const {
  const db::DbValue& v = Field(column);
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&v)) return std::to_string(*d);
  return {};
}

int64_t TpQuery::AsInteger(int column) const {
  const db::DbValue& v = Field(column);
  if (const auto* i = std::get_if<int64_t>(&v)) return *i;
  if (const auto* d = std::get_if<double>(&v)) return static_cast<int64_t>(*d);
  return 0;
}

TAmount TpQuery::AsAmount(int column) const { return TAmount::FromRaw(AsInteger(column)); }

void ClearAddRun(TpQuery& query, std::string_view sql, int selector, std::vector<db::DbValue> params) {
  query.Clear();
  if (selector == 4) query.SetUseBufferConnection(true);
  query.Add(sql);
  query.SetParams(std::move(params));
  if (query.ReturnsRows())
    query.Open();
  else
    query.ExecSQL();
}

}  // namespace kelm
