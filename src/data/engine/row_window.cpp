#include "data/engine/row_window.h"

#include "data/engine/statement.h"

namespace kelm::db {

int64_t CursorRow::RowId() const {
  const auto* v = std::get_if<int64_t>(&values[0]);
  return v ? *v : 0;
}

int64_t CursorRow::RowVersion() const {
  const auto* v = std::get_if<int64_t>(&values[1]);
  return v ? *v : 0;
}

void ReadColumn(const Statement& statement, int column, DbValue& out) {
  switch (statement.Type(column)) {
    case Statement::ColumnType::Null:
      out.emplace<std::monostate>();
      return;
    case Statement::ColumnType::Integer:
      if (auto* p = std::get_if<int64_t>(&out))
        *p = statement.Int(column);
      else
        out.emplace<int64_t>(statement.Int(column));
      return;
    case Statement::ColumnType::Double:
      out = statement.Double(column);
      return;
    case Statement::ColumnType::Text:
      if (auto* p = std::get_if<std::string>(&out))
        p->assign(statement.Text(column));
      else
        out.emplace<std::string>(statement.Text(column));
      return;
    case Statement::ColumnType::Blob:
      if (auto* p = std::get_if<Blob>(&out))
        p->bytes.assign(statement.BlobBytes(column));
      else
        out.emplace<Blob>(Blob{std::string(statement.BlobBytes(column))});
      return;
  }
}

void CursorRow::Read(const Statement& statement) {
  const int n = static_cast<int>(values.size());
  for (int i = 0; i < n; ++i) ReadColumn(statement, i, values[i]);
}

RowWindow::RowWindow(std::size_t capacity, std::size_t width)
    : ring_(capacity < 2 ? 2 : capacity), width_(width), baseCapacity_(ring_.size()) {
  for (auto& row : ring_) row.values.resize(width);
}

void RowWindow::Reserve(std::size_t capacity) {
  if (capacity <= ring_.size()) return;
  std::vector<CursorRow> grown;
  grown.reserve(capacity);
  for (std::size_t i = 0; i < ring_.size(); ++i) grown.push_back(std::move(ring_[(head_ + i) % ring_.size()]));
  grown.resize(capacity);
  for (std::size_t i = ring_.size(); i < capacity; ++i) grown[i].values.resize(width_);
  ring_ = std::move(grown);
  head_ = 0;
}

void RowWindow::Clear() {
  if (ring_.size() > baseCapacity_) ring_.resize(baseCapacity_);
  head_ = size_ = current_ = 0;
  atStart_ = atEnd_ = false;
}

CursorRow& RowWindow::PushBack() {
  if (size_ == ring_.size()) {
    head_ = (head_ + 1) % ring_.size();
    --size_;
    if (current_ > 0) --current_;
    atStart_ = false;
  }
  ++size_;
  return At(size_ - 1);
}

CursorRow& RowWindow::PushFront() {
  if (size_ == ring_.size()) {
    --size_;
    atEnd_ = false;
  }
  head_ = (head_ + ring_.size() - 1) % ring_.size();
  ++size_;
  if (size_ > 1) ++current_;
  return At(0);
}

}  // namespace kelm::db
