#pragma once
// The rows a cursor has read around its current record, so that moving
// through them needs no database call. A ring of reused rows: a row's values
// keep their text buffers from one fetch to the next, so reading a window
// does not allocate once the texts have reached their size.
#include <cstddef>
#include <vector>

#include "data/engine/db_value.h"

namespace kelm::db {

class Statement;

// One record as read: slot 0 `_rowid`, slot 1 `_rowver`, slot 2 + n field n (`values`, by slot).
struct CursorRow {
  std::vector<DbValue> values;

  int64_t RowId() const;
  int64_t RowVersion() const;
  // Reads the columns of the statement's current result row, in slot order.
  void Read(const Statement& statement);
};

// Copies a column into a value, reusing the value's text buffer.
void ReadColumn(const Statement& statement, int column, DbValue& out);

class RowWindow {
 public:
  // `capacity` rows of `width` slots each.
  RowWindow(std::size_t capacity, std::size_t width);

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::size_t capacity() const { return ring_.size(); }

  const CursorRow& Current() const { return At(current_); }
  CursorRow& Current() { return At(current_); }
  std::size_t current() const { return current_; }
  // The row at a place of the window, from 0 (the first held).
  const CursorRow& Row(std::size_t index) const { return At(index); }
  void SetCurrent(std::size_t index) { current_ = index; }
  bool HasNext() const { return current_ + 1 < size_; }
  bool HasPrior() const { return current_ > 0; }

  // Whether the first (last) row held is the first (last) of the range.
  bool atStart() const { return atStart_; }
  bool atEnd() const { return atEnd_; }
  void SetAtStart(bool v) { atStart_ = v; }
  void SetAtEnd(bool v) { atEnd_ = v; }

  // Empties the window, and gives back the room that long reads took.
  void Clear();
  // Room for at least `capacity` rows, the rows held kept in their order.
  void Reserve(std::size_t capacity);
  // A row slot after the last (before the first). When the window is full
  // the row at the other end is dropped and its slot reused; the current
  // row keeps its place among the rows.
  CursorRow& PushBack();
  CursorRow& PushFront();

 private:
  CursorRow& At(std::size_t i) { return ring_[(head_ + i) % ring_.size()]; }
  const CursorRow& At(std::size_t i) const { return ring_[(head_ + i) % ring_.size()]; }

  std::vector<CursorRow> ring_;
  std::size_t width_;
  std::size_t baseCapacity_;
  std::size_t head_ = 0;
  std::size_t size_ = 0;
  std::size_t current_ = 0;
  bool atStart_ = false;
  bool atEnd_ = false;
};

}  // namespace kelm::db
