#pragma once
// The navigational view of one table that the table framework is written
// against: a current record, an active index order, ranges, seeks, and
// insert/edit/post/cancel/delete of the current record.
//
// Over SQL it is a keyset cursor (see keyset_query.h): every order ends with
// `_rowid` so that a position is unique, moves read the rows after (before)
// the current one's key, and the rows read ahead are kept in a window so that
// most moves need no database call. Rows that other sessions change show up
// when a move reads past the window, or at once after Refresh.
//
// On a server the next rows are sent for while the caller walks the window:
// once a walk has used a quarter of the rows of the last read, four times as
// many rows past the window's end (up to maxReadAhead) are asked for ahead
// (Statement::SendAhead), so a long walk rarely waits for a round trip. Rows sent for before a change of this
// session are read again (the statement sees to it); a walk that turns,
// jumps or stops gives the rows up without waiting for them. Nothing is sent
// ahead inside a transaction, where a failed read the caller never needed
// would spoil the caller's work.
//
// Index columns are expected to hold no NULL: the table framework stores
// empty values (empty text, 0), never NULL.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/engine/db_value.h"
#include "data/engine/keyset_query.h"
#include "data/engine/row_window.h"
#include "data/engine/table_layout.h"

namespace kelm::db {

class Connection;
class Statement;

struct TableCursorOptions {
  // Rows read by a positioning (First, Last, a nearest seek) and by the first
  // move past them; the window keeps as many behind the current record.
  int windowRows = 64;
  // Moves that go on reading in one direction read more rows each time, up
  // to this many, so that a long walk needs few round trips to a server.
  int maxReadAhead = 4096;
};

class TableCursor {
 public:
  static constexpr int kMaxEqualityKeys = 10;
  using Keys = std::span<const DbValue>;

  // Over an existing table, in insertion order, positioned on its first record.
  TableCursor(Connection& connection, const PhysicalTable& table, TableCursorOptions options = {});
  ~TableCursor();
  TableCursor(const TableCursor&) = delete;
  TableCursor& operator=(const TableCursor&) = delete;

  const PhysicalTable& table() const { return table_; }

  // ---- Order and ranges

  // Switches to an index ("PRIMARY" or a declared name, any case; empty: the
  // insertion order) and holds its leading columns equal to `equalityKeys`
  // (at most 10). With keys the cursor goes to the first record of the range;
  // without keys every range is cancelled and the cursor stays on its record
  // (or goes to the first one when it has none).
  void SetOrder(std::string_view indexName, Keys equalityKeys = {});
  void SetOrder(std::string_view indexName, std::initializer_list<DbValue> equalityKeys) {
    SetOrder(indexName, Keys(equalityKeys.begin(), equalityKeys.size()));
  }
  // The same on the current index.
  void SetEqualityRange(Keys keys);
  void SetEqualityRange(std::initializer_list<DbValue> keys) { SetEqualityRange(Keys(keys.begin(), keys.size())); }

  // A range on the index column that follows the equality keys, which stay in
  // force; the cursor goes to the first record of the range.
  // Text column: from `from` up to every text that is `to` or begins with it
  // (from "B" to "C" takes "C35"); an empty edge is open.
  void SetFromToRange(std::string_view from, std::string_view to);
  // Any column (dates are whole-day integers): from..to inclusive; a null edge is open.
  void SetValueRange(const DbValue& from, const DbValue& to);
  // Back to the equality keys alone; the cursor stays on its record.
  void CancelFromToRange();

  const PhysicalIndex* index() const { return index_; }  // null: insertion order
  const std::string& indexName() const;
  const std::vector<DbValue>& equalityKeys() const { return equalityKeys_; }
  // Number of the declared field at a position of the active index.
  int IndexFieldNumber(int position) const;

  // ---- Movement. Bof: a move back found no record before the current one
  // (or First ran); Eof: a move on found none after it (or Last ran). Both
  // hold when the range is empty.

  void First();
  void Last();
  void Next();
  void Prior();
  bool Bof() const { return bof_; }
  bool Eof() const { return eof_; }
  bool HasRecord() const { return state_ != State::Browse || !window_.empty(); }

  // Seeks take the keys that follow the equality keys (which are prefixed
  // silently) and stay inside the from-to range.
  // True when a record has exactly these keys: the cursor is on the first
  // one. Otherwise the cursor does not move.
  bool SeekExact(Keys keys);
  bool SeekExact(std::initializer_list<DbValue> keys) { return SeekExact(Keys(keys.begin(), keys.size())); }
  // The first record at or after the keys (fewer keys than index columns
  // compare only those). Without one, the cursor goes to the last record and
  // Eof holds; the answer is false.
  bool SeekNearest(Keys keys);
  bool SeekNearest(std::initializer_list<DbValue> keys) { return SeekNearest(Keys(keys.begin(), keys.size())); }
  // The record whose index text (the column after the equality keys) shares
  // the longest beginning with `text`, compared case-insensitively; of
  // several, the first.
  void SeekBestMatch(std::string_view text);

  // Records in the range; counted once until a change or Refresh.
  int64_t RecordCount();
  // Reads the current record again (or the one now at its place, when it is
  // gone) and forgets the rows read ahead and the count.
  void Refresh();
  // ---- Reading around the current record without moving it: grids paint
  // and copy from these, so no move (and no handler of a move) happens while
  // they draw.

  // The position of the current record in the range, from 0 (-1 without a
  // record). Carried through First, Next and Prior; after a seek, a jump or
  // a change it is counted once (one statement), never walked.
  int64_t RecordNumber();
  // Up to `count` rows next to the current record, nearest first (`backward`:
  // those before it), appended to `out`. Rows the window holds cost nothing;
  // the rest are read on from the last one given. The current record, the
  // window, Bof and Eof stay as they were. Gives the number of rows added.
  int PeekRows(bool backward, int count, std::vector<CursorRow>& out);
  // The same from a row given by the caller (one PeekRows gave), for a
  // reader that walks on page by page.
  int PeekRowsFrom(const CursorRow& from, bool backward, int count, std::vector<CursorRow>& out);
  // The first (`backward`: last) rows of the range, read the same way.
  int PeekEdgeRows(bool backward, int count, std::vector<CursorRow>& out);
  // The row of that `_rowid` when it lies in the range, read the same way.
  bool PeekRowById(int64_t rowId, CursorRow& out);

  // Statements run so far (reads and writes): what a caller saves by moving
  // within the rows already read, for tests and measurements. Rows sent for
  // ahead count when a move takes them.
  int64_t StatementRuns() const { return statementRuns_; }

  // ---- The current record; while inserting or editing, the record being edited.

  int FieldCount() const { return static_cast<int>(table_.fields.size()); }
  // Null when there is no record.
  const DbValue& Field(int number) const;
  int64_t RowId() const;
  int64_t RowVersion() const;

  // ---- Edits. A post changes the row only when its version is the one read
  // (else DbErrorKind::RowChanged), and leaves the cursor on the posted record.
  // Inside an outer transaction on an engine where a failed statement spoils
  // the transaction, an update or delete runs under a savepoint; a duplicate
  // insert never fails in the engine, so the outer transaction stays usable.

  enum class State { Browse, Insert, Edit };
  State state() const { return state_; }

  // A new record of empty values (empty text, 0, empty blob).
  void Insert();
  // Edits the current record; nothing when already editing or inserting.
  void Edit();
  void SetField(int number, DbValue value);
  // Nothing to do outside Insert and Edit. On failure the cursor stays in its
  // state with the edited values, so the caller may correct and post again, or cancel.
  // An edited record writes only the fields given a new value: an index
  // whose fields did not change is left alone.
  void Post();
  void Cancel();
  // Deletes the current record; the cursor goes to the next one, or to the
  // last one (with Eof) when it was the last.
  void Delete();

 private:
  struct Prepared {
    std::unique_ptr<Statement> statement;
    std::vector<QueryParam> params;
  };

  void CheckBrowse(const char* operation) const;
  void CheckSeekKeys(size_t count, const char* operation) const;
  void UseIndex(const PhysicalIndex* index);
  void SetEqualityKeys(Keys keys);
  void StayOrFirst();
  void KeepOnlyCurrent();

  Prepared& Query(KeysetKind kind, bool backward, int keyCount);
  void Bind(Prepared& q, int64_t rowId, int64_t limit, bool counted = true);
  // Runs a keyset query with keyRefs_ as its keys and puts up to `limit`
  // rows into the window, at its back or (backward) at its front.
  int Fetch(KeysetKind kind, bool backward, int keyCount, int limit);
  void PointKeysAt(const CursorRow& row);
  // Reads on from the current record when the window holds no further row.
  void FetchBeyondCurrent(bool backward);
  // A new position: moves from it start reading windowRows again.
  void RestartReadAhead(bool backward = false) {
    walked_ = windowRows_;
    readBackward_ = backward;
  }
  int ReadAheadRows() const;
  // Sends for the rows past the window's end in the direction of a walk when
  // it has used a quarter of the rows of the last read.
  void MaybeSendAhead(bool backward);
  // Gives up the rows sent for (before the window changes other than by a walk).
  void DropSentAhead();
  // Empties the window, giving up the rows sent for.
  void ClearWindow();
  void RepositionAfterLoss(const CursorRow& lost);
  static DbValue ForColumn(const OrderColumn& column, const DbValue& key);
  std::string CurrentKeyText() const;
  void InvalidateCount() {
    countValid_ = false;
    recordNumberValid_ = false;
  }
  void StepRecordNumber(int by);

  Prepared& Writer(std::unique_ptr<Prepared>& slot, const std::string& sql);
  void PostInsert();
  void PostUpdate();

  Connection& connection_;
  PhysicalTable table_;
  int windowRows_;
  int maxReadAhead_;
  int64_t walked_;             // rows read in one direction since the last positioning
  bool readBackward_ = false;  // that direction
  std::string from_;        // the quoted table
  std::string selectList_;  // _rowid, _rowver, the fields

  const PhysicalIndex* index_ = nullptr;
  int indexSlot_ = 0;  // position of index_ in the table's indexes + 1; 0: insertion order
  CursorOrder order_;
  std::vector<DbValue> equalityKeys_;
  std::vector<DbValue> equalityBound_;  // as bound: folded for folded columns
  RangeShape range_;
  DbValue rangeLow_, rangeHigh_;  // as bound

  std::unordered_map<uint32_t, Prepared> queries_;
  std::unique_ptr<Prepared> insert_, insertedRowId_, delete_;
  // The update of each set of changed fields met so far.
  std::map<std::vector<bool>, std::unique_ptr<Prepared>> updates_;
  std::vector<bool> changed_;  // the fields given a new value since Edit
  std::vector<const DbValue*> keyRefs_;

  RowWindow window_;
  int lastRead_ = 0;               // rows the last read of the window gave
  Prepared* sentAhead_ = nullptr;  // the read sent ahead, when one is
  bool sentBackward_ = false;
  int sentRows_ = 0;
  CursorRow scratch_;   // a row read before it is known to be kept
  CursorRow buffer_;    // the record being inserted or edited
  CursorRow peekFrom_;  // the row a peek reads on from
  bool bof_ = true;
  bool eof_ = true;
  State state_ = State::Browse;
  int64_t count_ = 0;
  bool countValid_ = false;
  int64_t statementRuns_ = 0;
  // The record number and the row it belongs to: a move that leaves another
  // row current without stepping it makes it stale.
  int64_t recordNumber_ = 0;
  int64_t recordNumberRowId_ = 0;
  bool recordNumberValid_ = false;
};

}  // namespace kelm::db
