#include "data/engine/table_cursor.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "data/engine/connection.h"
#include "data/engine/db_error.h"
#include "data/engine/statement.h"
#include "data/engine/text_fold.h"
#include "foundation/char_types.h"
#include "foundation/strings.h"
#include "foundation/utf8.h"

namespace kelm::db {

namespace {

// Ends a run of a cached statement whatever happens, so that no statement
// stays open between calls (an open read would pin the session's snapshot).
class ResetOnExit {
 public:
  explicit ResetOnExit(Statement& s) : s_(s) {}
  ~ResetOnExit() {
    try {
      s_.Reset();
    } catch (...) {
    }
  }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  Statement& s_;
};

// A post inside the caller's transaction runs under a savepoint where a
// failed statement would otherwise spoil that transaction; alone it needs
// none (one statement is atomic), and neither does an engine that undoes
// only the failed statement.
class PostGuard {
 public:
  explicit PostGuard(Connection& c) {
    if (c.InTransaction() && c.dialect().FailedStatementAbortsTransaction()) t_.emplace(c);
  }
  void Commit() {
    if (t_) t_->Commit();
  }

 private:
  std::optional<Transaction> t_;
};

[[noreturn]] void Misuse(const std::string& message) { throw DbError(DbErrorKind::Misuse, "", message); }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

DbValue EmptyValue(TpDataKind kind) {
  switch (StorageClassOf(kind)) {
    case StorageClass::Text:
      return std::string();
    case StorageClass::Blob:
      return Blob{};
    case StorageClass::Integer:
      break;
  }
  return int64_t{0};
}

const DbValue kNull{};

// Number of leading characters two texts share, compared case-insensitively.
size_t CommonBeginning(std::string_view a, std::string_view b) {
  size_t n = 0, pa = 0, pb = 0;
  while (pa < a.size() && pb < b.size()) {
    if (UpperChr(utf8::Next(a, pa)) != UpperChr(utf8::Next(b, pb))) break;
    ++n;
  }
  return n;
}

}  // namespace

TableCursor::TableCursor(Connection& connection, const PhysicalTable& table, TableCursorOptions options)
    : connection_(connection),
      table_(table),
      windowRows_(options.windowRows < 1 ? 1 : options.windowRows),
      maxReadAhead_(options.maxReadAhead < windowRows_ ? windowRows_ : options.maxReadAhead),
      walked_(windowRows_),
      window_(2 * static_cast<size_t>(windowRows_), table.fields.size() + 2) {
  from_ = connection_.QualifiedName(table_.scope, table_.baseName);
  selectList_ = QuoteIdentifier(kRowIdColumn) + ", " + QuoteIdentifier(kRowVersionColumn);
  for (const PhysicalField& f : table_.fields) selectList_ += ", " + QuoteIdentifier(f.name);
  scratch_.values.resize(table_.fields.size() + 2);
  buffer_.values.resize(table_.fields.size() + 2);
  UseIndex(nullptr);
  First();
}

TableCursor::~TableCursor() = default;

// ---------------------------------------------------------------- checks

void TableCursor::CheckBrowse(const char* operation) const {
  if (state_ != State::Browse)
    Misuse(std::string(operation) + ": the record of table [" + table_.baseName +
           "] is being edited; post or cancel it first");
}

void TableCursor::CheckSeekKeys(size_t count, const char* operation) const {
  if (equalityKeys_.size() + count > static_cast<size_t>(order_.indexColumns))
    Misuse(std::string(operation) + ": " + std::to_string(equalityKeys_.size() + count) +
           " keys given for the index [" + indexName() + "] of table [" + table_.baseName + "], which has " +
           std::to_string(order_.indexColumns) + " fields");
}

const std::string& TableCursor::indexName() const {
  static const std::string kNone;
  return index_ ? index_->name : kNone;
}

int TableCursor::IndexFieldNumber(int position) const {
  if (position < 0 || position >= order_.indexColumns)
    Misuse("index [" + indexName() + "] of table [" + table_.baseName + "] has no field " + std::to_string(position));
  return order_.columns[position].slot - FieldSlot(0);
}

// ---------------------------------------------------------------- order and ranges

void TableCursor::UseIndex(const PhysicalIndex* index) {
  index_ = index;
  indexSlot_ = index ? static_cast<int>(index - table_.indexes.data()) + 1 : 0;
  order_ = CursorOrder::Of(table_, index_, connection_.dialect());
  keyRefs_.assign(order_.columns.size(), nullptr);
  recordNumberValid_ = false;
  InvalidateCount();
}

namespace {

// A range held on exactly these keys, without from-to bounds.
bool SameEqualityRange(const RangeShape& range, const std::vector<DbValue>& held, TableCursor::Keys keys) {
  return range.low == RangeBound::None && range.high == RangeBound::None &&
         range.equalityKeys == static_cast<int>(keys.size()) &&
         std::equal(keys.begin(), keys.end(), held.begin(), held.end());
}

}  // namespace

void TableCursor::SetEqualityKeys(Keys keys) {
  if (keys.size() > static_cast<size_t>(kMaxEqualityKeys) || keys.size() > static_cast<size_t>(order_.indexColumns))
    Misuse("SetOrder: " + std::to_string(keys.size()) + " range keys for the index [" + indexName() +
           "] of table [" + table_.baseName + "], which has " + std::to_string(order_.indexColumns) +
           " fields (at most " + std::to_string(kMaxEqualityKeys) + " keys)");
  // The same range again (a selector sets its order before every search)
  // keeps the count: a large table is counted once.
  const bool sameRange = SameEqualityRange(range_, equalityKeys_, keys);
  equalityKeys_.assign(keys.begin(), keys.end());
  equalityBound_.resize(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) equalityBound_[i] = ForColumn(order_.columns[i], keys[i]);
  range_ = RangeShape{static_cast<int>(keys.size()), RangeBound::None, RangeBound::None};
  if (!sameRange) InvalidateCount();
}

void TableCursor::SetOrder(std::string_view indexName, Keys equalityKeys) {
  CheckBrowse("SetOrder");
  const PhysicalIndex* found = nullptr;
  if (!indexName.empty()) {
    for (const PhysicalIndex& i : table_.indexes)
      if (SameName(i.name, indexName)) found = &i;
    if (!found) Misuse("table [" + table_.baseName + "] has no index [" + std::string(indexName) + "]");
  }
  const bool sameIndex = found == index_;
  if (!sameIndex) UseIndex(found);
  const bool sameRange = SameEqualityRange(range_, equalityKeys_, equalityKeys);
  SetEqualityKeys(equalityKeys);
  if (!equalityKeys.empty()) {
    First();
  } else if (sameIndex && sameRange && !window_.empty()) {
    // The same order again (a selector sets it before every search): the
    // rows around the current one still belong to it and are kept.
    RestartReadAhead();
    bof_ = eof_ = false;
  } else {
    StayOrFirst();
  }
}

void TableCursor::SetEqualityRange(Keys keys) {
  CheckBrowse("SetEqualityRange");
  SetEqualityKeys(keys);
  if (keys.empty())
    StayOrFirst();
  else
    First();
}

void TableCursor::SetFromToRange(std::string_view from, std::string_view to) {
  CheckBrowse("SetFromToRange");
  const int at = range_.equalityKeys;
  if (at >= order_.indexColumns)
    Misuse("SetFromToRange: the index [" + indexName() + "] of table [" + table_.baseName +
           "] has no field after its range keys");
  const OrderColumn& c = order_.columns[at];
  const PhysicalField& field = table_.fields[c.slot - FieldSlot(0)];
  if (StorageClassOf(field.kind) != StorageClass::Text)
    Misuse("SetFromToRange [" + std::string(from) + "]-[" + std::string(to) + "] applied to the non-text field [" +
           field.name + "]");
  std::optional<std::string> below;
  if (!to.empty()) below = PrefixSuccessor(c.folded ? FoldForIndex(to) : std::string(to));
  range_.low = from.empty() ? RangeBound::None : RangeBound::AtLeast;
  rangeLow_ = c.folded ? FoldForIndex(from) : std::string(from);
  range_.high = below ? RangeBound::Below : RangeBound::None;
  rangeHigh_ = below ? DbValue(std::move(*below)) : DbValue();
  InvalidateCount();
  First();
}

void TableCursor::SetValueRange(const DbValue& from, const DbValue& to) {
  CheckBrowse("SetValueRange");
  const int at = range_.equalityKeys;
  if (at >= order_.indexColumns)
    Misuse("SetValueRange: the index [" + indexName() + "] of table [" + table_.baseName +
           "] has no field after its range keys");
  const OrderColumn& c = order_.columns[at];
  range_.low = IsNull(from) ? RangeBound::None : RangeBound::AtLeast;
  range_.high = IsNull(to) ? RangeBound::None : RangeBound::AtMost;
  rangeLow_ = ForColumn(c, from);
  rangeHigh_ = ForColumn(c, to);
  InvalidateCount();
  First();
}

void TableCursor::CancelFromToRange() {
  CheckBrowse("CancelFromToRange");
  range_.low = range_.high = RangeBound::None;
  InvalidateCount();
  StayOrFirst();
}

void TableCursor::StayOrFirst() {
  if (window_.empty()) {
    First();
    return;
  }
  KeepOnlyCurrent();
}

// The current record alone: the rows around it belong to another order or range.
void TableCursor::KeepOnlyCurrent() {
  RestartReadAhead();
  std::swap(scratch_.values, window_.Current().values);
  ClearWindow();
  std::swap(window_.PushBack().values, scratch_.values);
  bof_ = eof_ = false;
}

// ---------------------------------------------------------------- queries

TableCursor::Prepared& TableCursor::Query(KeysetKind kind, bool backward, int keyCount) {
  // The query's text depends on the order, the range's shape, the kind, the
  // direction and the number of keys: together they name the cached statement.
  const uint32_t key = static_cast<uint32_t>(indexSlot_) << 20 | static_cast<uint32_t>(range_.equalityKeys) << 16 |
                       static_cast<uint32_t>(range_.low) << 14 | static_cast<uint32_t>(range_.high) << 12 |
                       static_cast<uint32_t>(kind) << 8 | static_cast<uint32_t>(backward) << 7 |
                       static_cast<uint32_t>(keyCount);
  auto it = queries_.find(key);
  if (it != queries_.end()) return it->second;
  KeysetQuery q = BuildKeysetQuery(selectList_, from_, order_, range_, kind, backward, keyCount);
  Prepared p{connection_.Prepare(q.sql), std::move(q.params)};
  return queries_.emplace(key, std::move(p)).first->second;
}

void TableCursor::Bind(Prepared& q, int64_t rowId, int64_t limit, bool counted) {
  if (&q == sentAhead_) DropSentAhead();
  if (counted) ++statementRuns_;
  Statement& s = *q.statement;
  int n = 0;
  for (const QueryParam& p : q.params) {
    ++n;
    switch (p.source) {
      case ParamSource::EqualityKey:
        s.Bind(n, equalityBound_[p.index]);
        break;
      case ParamSource::RangeLow:
        s.Bind(n, rangeLow_);
        break;
      case ParamSource::RangeHigh:
        s.Bind(n, rangeHigh_);
        break;
      case ParamSource::Key: {
        const DbValue& key = *keyRefs_[p.index];
        const auto* text = std::get_if<std::string>(&key);
        if (text && order_.columns[range_.equalityKeys + p.index].folded)
          s.BindText(n, FoldForIndex(*text));
        else
          s.Bind(n, key);
        break;
      }
      case ParamSource::RowId:
        s.BindInt(n, rowId);
        break;
      case ParamSource::Limit:
        s.BindInt(n, limit);
        break;
    }
  }
}

int TableCursor::Fetch(KeysetKind kind, bool backward, int keyCount, int limit) {
  Prepared& q = Query(kind, backward, keyCount);
  Bind(q, 0, limit);
  Statement& s = *q.statement;
  ResetOnExit reset(s);
  int got = 0;
  while (s.Step()) {
    (backward ? window_.PushFront() : window_.PushBack()).Read(s);
    ++got;
  }
  lastRead_ = got;
  return got;
}

void TableCursor::ClearWindow() {
  DropSentAhead();
  window_.Clear();
}

void TableCursor::DropSentAhead() {
  if (!sentAhead_) return;
  Prepared* q = sentAhead_;
  sentAhead_ = nullptr;
  q->statement->Reset();
}

void TableCursor::MaybeSendAhead(bool backward) {
  if (sentAhead_ || window_.empty() || (backward ? window_.atStart() : window_.atEnd())) return;
  const size_t left = backward ? window_.current() : window_.size() - 1 - window_.current();
  if (4 * left > 3 * static_cast<size_t>(lastRead_)) return;
  if (!connection_.dialect().SendsAhead() || connection_.InTransaction()) return;
  if (backward != readBackward_) RestartReadAhead(backward);
  // Each read four times the last, so that the rows of one cover the round
  // trip of the next early in a long walk.
  const int rows = std::clamp(4 * lastRead_, windowRows_, maxReadAhead_);
  PointKeysAt(window_.Row(backward ? 0 : window_.size() - 1));
  const int rest = static_cast<int>(order_.columns.size()) - range_.equalityKeys;
  Prepared* q = nullptr;
  try {
    q = &Query(KeysetKind::After, backward, rest);
    // Counted when a move takes its rows: rows given up cost the caller nothing.
    Bind(*q, 0, rows, false);
    if (!q->statement->SendAhead()) {
      q->statement->Reset();
      return;
    }
  } catch (const DbError&) {
    // This move does not need the rows: the move that does reads them and
    // reports what is wrong.
    if (q) q->statement->Reset();
    return;
  }
  walked_ += rows;
  sentAhead_ = q;
  sentBackward_ = backward;
  sentRows_ = rows;
}

void TableCursor::PointKeysAt(const CursorRow& row) {
  for (size_t i = range_.equalityKeys; i < order_.columns.size(); ++i)
    keyRefs_[i - range_.equalityKeys] = &row.values[order_.columns[i].slot];
}

// Each query costs about as much as reading some rows (the dialect says how
// many), and rows read past where a walk stops are wasted. Reading about
// sqrt(2 x that x rows walked so far) balances the two: short walks (a grid's
// page) stay small, long ones (a report) need few queries.
int TableCursor::ReadAheadRows() const {
  const double queryCost = connection_.dialect().QueryCostInRows();
  const auto rows = static_cast<int64_t>(std::sqrt(2 * queryCost * static_cast<double>(walked_)));
  return static_cast<int>(std::clamp<int64_t>(rows, windowRows_, maxReadAhead_));
}

void TableCursor::FetchBeyondCurrent(bool backward) {
  if (sentAhead_ && sentBackward_ == backward) {
    // The rows sent for follow the window's last row, which is the current one.
    Prepared& q = *sentAhead_;
    sentAhead_ = nullptr;
    ++statementRuns_;
    const int rows = sentRows_;
    window_.Reserve(static_cast<size_t>(rows + windowRows_));
    Statement& s = *q.statement;
    ResetOnExit reset(s);
    int got = 0;
    while (s.Step()) {
      (backward ? window_.PushFront() : window_.PushBack()).Read(s);
      ++got;
    }
    lastRead_ = got;
    if (got < rows) (backward ? window_.SetAtStart(true) : window_.SetAtEnd(true));
    return;
  }
  DropSentAhead();
  if (backward != readBackward_) RestartReadAhead(backward);
  const int rows = ReadAheadRows();
  walked_ += rows;
  // The rows read come after the current one, which stays, with the window's rows behind it.
  window_.Reserve(static_cast<size_t>(rows + windowRows_));
  PointKeysAt(window_.Current());
  const int rest = static_cast<int>(order_.columns.size()) - range_.equalityKeys;
  int got = Fetch(KeysetKind::After, backward, rest, rows);
  if (got < rows) (backward ? window_.SetAtStart(true) : window_.SetAtEnd(true));
}

// A key as a column compares it: folded for a folded column.
DbValue TableCursor::ForColumn(const OrderColumn& column, const DbValue& key) {
  const auto* text = std::get_if<std::string>(&key);
  if (column.folded && text) return FoldForIndex(*text);
  return key;
}

// ---------------------------------------------------------------- movement

void TableCursor::First() {
  CheckBrowse("First");
  RestartReadAhead();
  ClearWindow();
  int got = Fetch(KeysetKind::Edge, false, 0, windowRows_);
  window_.SetCurrent(0);
  window_.SetAtStart(true);
  window_.SetAtEnd(got < windowRows_);
  bof_ = true;
  eof_ = window_.empty();
  recordNumberValid_ = !window_.empty();
  recordNumber_ = 0;
  if (recordNumberValid_) recordNumberRowId_ = window_.Current().RowId();
}

void TableCursor::Last() {
  CheckBrowse("Last");
  RestartReadAhead(true);
  ClearWindow();
  int got = Fetch(KeysetKind::Edge, true, 0, windowRows_);
  window_.SetCurrent(window_.empty() ? 0 : window_.size() - 1);
  window_.SetAtEnd(true);
  window_.SetAtStart(got < windowRows_);
  eof_ = true;
  bof_ = window_.empty();
}

void TableCursor::Next() {
  CheckBrowse("Next");
  if (window_.empty()) {
    bof_ = eof_ = true;
    return;
  }
  bof_ = false;
  if (!window_.HasNext() && !window_.atEnd()) FetchBeyondCurrent(false);
  if (window_.HasNext()) {
    window_.SetCurrent(window_.current() + 1);
    StepRecordNumber(1);
    eof_ = false;
    MaybeSendAhead(false);
  } else {
    window_.SetAtEnd(true);
    eof_ = true;
  }
}

void TableCursor::Prior() {
  CheckBrowse("Prior");
  if (window_.empty()) {
    bof_ = eof_ = true;
    return;
  }
  eof_ = false;
  if (!window_.HasPrior() && !window_.atStart()) FetchBeyondCurrent(true);
  if (window_.HasPrior()) {
    window_.SetCurrent(window_.current() - 1);
    StepRecordNumber(-1);
    bof_ = false;
    MaybeSendAhead(true);
  } else {
    window_.SetAtStart(true);
    bof_ = true;
  }
}

bool TableCursor::SeekExact(Keys keys) {
  CheckBrowse("SeekExact");
  CheckSeekKeys(keys.size(), "SeekExact");
  for (size_t i = 0; i < keys.size(); ++i) keyRefs_[i] = &keys[i];
  // One row: an exact seek is mostly a lookup; a move from it reads on.
  Prepared& q = Query(KeysetKind::Exact, false, static_cast<int>(keys.size()));
  Bind(q, 0, 1);
  Statement& s = *q.statement;
  {
    ResetOnExit reset(s);
    if (!s.Step()) return false;
    scratch_.Read(s);
  }
  ClearWindow();
  std::swap(window_.PushBack().values, scratch_.values);
  RestartReadAhead();
  bof_ = eof_ = false;
  return true;
}

bool TableCursor::SeekNearest(Keys keys) {
  CheckBrowse("SeekNearest");
  CheckSeekKeys(keys.size(), "SeekNearest");
  for (size_t i = 0; i < keys.size(); ++i) keyRefs_[i] = &keys[i];
  // The keys may be values of a row of the window: they are bound before the window is refilled.
  Prepared& q = Query(KeysetKind::AtOrAfter, false, static_cast<int>(keys.size()));
  Bind(q, 0, windowRows_);
  Statement& s = *q.statement;
  RestartReadAhead();
  ClearWindow();
  int got = 0;
  {
    ResetOnExit reset(s);
    while (s.Step()) {
      window_.PushBack().Read(s);
      ++got;
    }
  }
  lastRead_ = got;
  if (got == 0) {
    Last();
    return false;
  }
  window_.SetCurrent(0);
  window_.SetAtStart(keys.empty());
  window_.SetAtEnd(got < windowRows_);
  bof_ = eof_ = false;
  return true;
}

// ---------------------------------------------------------------- reading around

void TableCursor::StepRecordNumber(int by) {
  if (!recordNumberValid_) return;
  recordNumber_ += by;
  recordNumberRowId_ = window_.Current().RowId();
}

int64_t TableCursor::RecordNumber() {
  if (!HasRecord()) return -1;
  if (state_ == State::Insert) return -1;
  const CursorRow& row = window_.Current();
  if (recordNumberValid_ && recordNumberRowId_ == row.RowId()) return recordNumber_;
  PointKeysAt(row);
  const int rest = static_cast<int>(order_.columns.size()) - range_.equalityKeys;
  Prepared& q = Query(KeysetKind::CountBefore, false, rest);
  Bind(q, 0, 0);
  Statement& s = *q.statement;
  ResetOnExit reset(s);
  recordNumber_ = s.Step() ? s.Int(0) : 0;
  recordNumberRowId_ = row.RowId();
  recordNumberValid_ = true;
  return recordNumber_;
}

int TableCursor::PeekRows(bool backward, int count, std::vector<CursorRow>& out) {
  if (window_.empty() || count <= 0) return 0;
  int added = 0;
  size_t i = window_.current();
  while (added < count && (backward ? i > 0 : i + 1 < window_.size())) {
    i = backward ? i - 1 : i + 1;
    out.push_back(window_.Row(i));
    ++added;
  }
  const bool edge = backward ? window_.atStart() : window_.atEnd();
  if (added < count && !edge) {
    const CursorRow last = added > 0 ? out.back() : window_.Current();
    added += PeekRowsFrom(last, backward, count - added, out);
  }
  return added;
}

int TableCursor::PeekRowsFrom(const CursorRow& from, bool backward, int count, std::vector<CursorRow>& out) {
  if (count <= 0) return 0;
  // The keys are bound from a copy: `from` may be a row of `out`, which grows.
  peekFrom_ = from;
  PointKeysAt(peekFrom_);
  const int rest = static_cast<int>(order_.columns.size()) - range_.equalityKeys;
  Prepared& q = Query(KeysetKind::After, backward, rest);
  Bind(q, 0, count);
  Statement& s = *q.statement;
  ResetOnExit reset(s);
  int got = 0;
  while (s.Step()) {
    out.emplace_back().values.resize(peekFrom_.values.size());
    out.back().Read(s);
    ++got;
  }
  return got;
}

int TableCursor::PeekEdgeRows(bool backward, int count, std::vector<CursorRow>& out) {
  if (count <= 0) return 0;
  Prepared& q = Query(KeysetKind::Edge, backward, 0);
  Bind(q, 0, count);
  Statement& s = *q.statement;
  ResetOnExit reset(s);
  int got = 0;
  while (s.Step()) {
    out.emplace_back().values.resize(table_.fields.size() + 2);
    out.back().Read(s);
    ++got;
  }
  return got;
}

bool TableCursor::PeekRowById(int64_t rowId, CursorRow& out) {
  Prepared& q = Query(KeysetKind::RowById, false, 0);
  Bind(q, rowId, 0);
  Statement& s = *q.statement;
  ResetOnExit reset(s);
  if (!s.Step()) return false;
  out.values.resize(table_.fields.size() + 2);
  out.Read(s);
  return true;
}

std::string TableCursor::CurrentKeyText() const {
  const DbValue& v = window_.Current().values[order_.columns[range_.equalityKeys].slot];
  const auto* text = std::get_if<std::string>(&v);
  return text ? *text : std::string();
}

void TableCursor::SeekBestMatch(std::string_view text) {
  CheckBrowse("SeekBestMatch");
  const int at = range_.equalityKeys;
  if (at >= order_.indexColumns)
    Misuse("SeekBestMatch: the index [" + indexName() + "] of table [" + table_.baseName +
           "] has no field after its range keys");
  const PhysicalField& field = table_.fields[order_.columns[at].slot - FieldSlot(0)];
  if (StorageClassOf(field.kind) != StorageClass::Text)
    Misuse("SeekBestMatch applied to the non-text field [" + field.name + "]");

  const DbValue key = UpperStr(text);
  const std::string& keyText = std::get<std::string>(key);
  SeekNearest(Keys(&key, 1));
  if (window_.empty()) return;
  const std::string found = CurrentKeyText();
  if (found == keyText) return;
  const size_t a = CommonBeginning(found, keyText);
  Prior();
  if (bof_) return;  // the nearest record is the first: nothing before it can share more
  const std::string before = CurrentKeyText();
  const size_t b = CommonBeginning(before, keyText);
  if (a < b) {
    // The first record that shares that longer beginning.
    const DbValue shorter = std::string(utf8::Left(before, b));
    SeekNearest(Keys(&shorter, 1));
  } else {
    Next();
  }
}

int64_t TableCursor::RecordCount() {
  if (countValid_) return count_;
  Prepared& q = Query(KeysetKind::Count, false, 0);
  Bind(q, 0, 0);
  Statement& s = *q.statement;
  ResetOnExit reset(s);
  count_ = s.Step() ? s.Int(0) : 0;
  countValid_ = true;
  return count_;
}

void TableCursor::Refresh() {
  CheckBrowse("Refresh");
  InvalidateCount();
  if (window_.empty()) {
    First();
    return;
  }
  // The same row, read again, when it is still in the range.
  Prepared& q = Query(KeysetKind::RowById, false, 0);
  Bind(q, window_.Current().RowId(), 0);
  Statement& s = *q.statement;
  bool found = false;
  {
    ResetOnExit reset(s);
    if (s.Step()) {
      scratch_.Read(s);
      found = true;
    }
  }
  if (found) {
    RestartReadAhead();
    ClearWindow();
    std::swap(window_.PushBack().values, scratch_.values);
    bof_ = eof_ = false;
    return;
  }
  scratch_.values = window_.Current().values;
  RepositionAfterLoss(scratch_);
}

// The current row is gone: the cursor goes to the row that now follows its
// place, or to the last row with Eof when none follows.
void TableCursor::RepositionAfterLoss(const CursorRow& lost) {
  PointKeysAt(lost);
  const int rest = static_cast<int>(order_.columns.size()) - range_.equalityKeys;
  RestartReadAhead();
  ClearWindow();
  int got = Fetch(KeysetKind::After, false, rest, windowRows_);
  if (got > 0) {
    window_.SetCurrent(0);
    window_.SetAtEnd(got < windowRows_);
    bof_ = eof_ = false;
    return;
  }
  Last();
}

// ---------------------------------------------------------------- record

const DbValue& TableCursor::Field(int number) const {
  if (number < 0 || number >= FieldCount())
    Misuse("table [" + table_.baseName + "] has no field number " + std::to_string(number));
  if (state_ != State::Browse) return buffer_.values[FieldSlot(number)];
  if (window_.empty()) return kNull;
  return window_.Current().values[FieldSlot(number)];
}

int64_t TableCursor::RowId() const {
  if (state_ != State::Browse) return buffer_.RowId();
  return window_.empty() ? 0 : window_.Current().RowId();
}

int64_t TableCursor::RowVersion() const {
  if (state_ != State::Browse) return buffer_.RowVersion();
  return window_.empty() ? 0 : window_.Current().RowVersion();
}

// ---------------------------------------------------------------- edits

void TableCursor::Insert() {
  if (state_ != State::Browse)
    Misuse("Insert: the record of table [" + table_.baseName + "] is being edited; post or cancel it first");
  buffer_.values[kRowIdSlot] = int64_t{0};
  buffer_.values[kRowVersionSlot] = int64_t{0};
  for (size_t i = 0; i < table_.fields.size(); ++i)
    buffer_.values[FieldSlot(static_cast<int>(i))] = EmptyValue(table_.fields[i].kind);
  state_ = State::Insert;
}

void TableCursor::Edit() {
  if (state_ != State::Browse) return;
  if (window_.empty()) Misuse("Edit: table [" + table_.baseName + "] has no current record");
  buffer_.values = window_.Current().values;
  changed_.assign(static_cast<size_t>(FieldCount()), false);
  state_ = State::Edit;
}

void TableCursor::SetField(int number, DbValue value) {
  if (state_ == State::Browse)
    Misuse("SetField: the record of table [" + table_.baseName + "] is not being edited (Edit or Insert first)");
  if (number < 0 || number >= FieldCount())
    Misuse("table [" + table_.baseName + "] has no field number " + std::to_string(number));
  DbValue& field = buffer_.values[FieldSlot(number)];
  if (state_ == State::Edit && field != value) changed_[static_cast<size_t>(number)] = true;
  field = std::move(value);
}

void TableCursor::Cancel() { state_ = State::Browse; }

TableCursor::Prepared& TableCursor::Writer(std::unique_ptr<Prepared>& slot, const std::string& sql) {
  if (!slot) slot = std::make_unique<Prepared>(Prepared{connection_.Prepare(sql), {}});
  return *slot;
}

void TableCursor::PostInsert() {
  if (!insert_) {
    // A duplicate key inserts nothing instead of failing: a failure would
    // spoil the caller's transaction on the server engine.
    std::string columns, values;
    for (const PhysicalField& f : table_.fields) {
      columns += QuoteIdentifier(f.name) + ", ";
      values += "?, ";
    }
    std::string sql = "INSERT INTO " + from_ + " (" + columns + QuoteIdentifier(kRowVersionColumn) + ") VALUES (" +
                      values + "1) ON CONFLICT DO NOTHING";
    const std::string rowIdQuery = connection_.dialect().LastInsertedRowIdQuery();
    if (rowIdQuery.empty())
      sql += " RETURNING " + QuoteIdentifier(kRowIdColumn);
    else
      Writer(insertedRowId_, rowIdQuery);
    Writer(insert_, sql);
  }
  ++statementRuns_;
  Statement& s = *insert_->statement;
  const int n = FieldCount();
  for (int f = 0; f < n; ++f) s.Bind(f + 1, buffer_.values[FieldSlot(f)]);
  bool inserted;
  {
    ResetOnExit reset(s);
    if (insertedRowId_) {
      s.Execute();
      inserted = s.Changes() > 0;
    } else {
      inserted = s.Step();
      if (inserted) ReadColumn(s, 0, buffer_.values[kRowIdSlot]);
    }
  }
  if (!inserted)
    throw DbError(DbErrorKind::DuplicateKey, "",
                  "table [" + table_.baseName + "] already holds a record with the same keys");
  if (insertedRowId_) {
    Statement& q = *insertedRowId_->statement;
    ResetOnExit reset(q);
    if (!q.Step()) throw DbError(DbErrorKind::Other, "", "the new record of table [" + table_.baseName + "] has no _rowid");
    ReadColumn(q, 0, buffer_.values[kRowIdSlot]);
  }
  buffer_.values[kRowVersionSlot] = int64_t{1};
}

void TableCursor::PostUpdate() {
  std::unique_ptr<Prepared>& update = updates_[changed_];
  if (!update) {
    std::string sql = "UPDATE " + from_ + " SET ";
    for (int n = 0; n < FieldCount(); ++n)
      if (changed_[static_cast<size_t>(n)]) sql += QuoteIdentifier(table_.fields[static_cast<size_t>(n)].name) + " = ?, ";
    const std::string version = QuoteIdentifier(kRowVersionColumn);
    sql += version + " = " + version + " + 1 WHERE " + QuoteIdentifier(kRowIdColumn) + " = ? AND " + version + " = ?";
    Writer(update, sql);
  }
  ++statementRuns_;
  Statement& s = *update->statement;
  int n = 0;
  for (int f = 0; f < FieldCount(); ++f)
    if (changed_[static_cast<size_t>(f)]) s.Bind(++n, buffer_.values[FieldSlot(f)]);
  const int64_t version = buffer_.RowVersion();
  s.BindInt(++n, buffer_.RowId());
  s.BindInt(++n, version);
  int64_t changed;
  {
    ResetOnExit reset(s);
    changed = s.Execute();
  }
  if (changed == 0)
    throw DbError(DbErrorKind::RowChanged, "",
                  "the record of table [" + table_.baseName + "] was changed or deleted by another user");
  buffer_.values[kRowVersionSlot] = version + 1;
}

void TableCursor::Post() {
  if (state_ == State::Browse) return;
  if (state_ == State::Insert) {
    PostInsert();
  } else {
    PostGuard guard(connection_);
    PostUpdate();
    guard.Commit();
  }
  InvalidateCount();
  RestartReadAhead();
  ClearWindow();
  std::swap(window_.PushBack().values, buffer_.values);
  state_ = State::Browse;
  bof_ = eof_ = false;
}

void TableCursor::Delete() {
  CheckBrowse("Delete");
  if (window_.empty()) Misuse("Delete: table [" + table_.baseName + "] has no current record");
  const CursorRow& row = window_.Current();
  if (!delete_) {
    Writer(delete_, "DELETE FROM " + from_ + " WHERE " + QuoteIdentifier(kRowIdColumn) + " = ? AND " +
                        QuoteIdentifier(kRowVersionColumn) + " = ?");
  }
  ++statementRuns_;
  Statement& s = *delete_->statement;
  s.BindInt(1, row.RowId());
  s.BindInt(2, row.RowVersion());
  int64_t changed;
  {
    PostGuard guard(connection_);
    {
      ResetOnExit reset(s);
      changed = s.Execute();
    }
    if (changed == 0)
      throw DbError(DbErrorKind::RowChanged, "",
                    "the record of table [" + table_.baseName + "] was changed or deleted by another user");
    guard.Commit();
  }
  InvalidateCount();
  scratch_.values = row.values;
  RepositionAfterLoss(scratch_);
}

}  // namespace kelm::db
