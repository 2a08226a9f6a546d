// Editing the current record: edit, insert with the new-record defaults,
// post with the duplicate-key and locked-record paths, cancel, navigation,
// and the record's primary codes and friendly description.
#include <algorithm>
#include <chrono>
#include <thread>

#include "data/custom_table.h"
#include "data/engine/db_error.h"
#include "data/engine/table_cursor.h"
#include "data/private_messages.h"
#include "data/table_register.h"
#include "foundation/amount.h"
#include "foundation/amount_text.h"
#include "foundation/date_text.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/system_clock.h"
#include "foundation/warning_sink.h"

namespace kelm {
namespace {

// A descendant that keeps asking to try a duplicate key again gives up here.
constexpr int kMaxKeyViolationRetries = 20;
// Pause between two posts over a record that another session holds.
constexpr auto kLockRetryPause = std::chrono::milliseconds(50);

int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

TableState TpCustomTable::State() const {
  if (!cursor_) return TableState::Inactive;
  switch (cursor_->state()) {
    case db::TableCursor::State::Edit:
      return TableState::Edit;
    case db::TableCursor::State::Insert:
      return TableState::Insert;
    default:
      return TableState::Browse;
  }
}

void TpCustomTable::StateChanged() {
  // A change of state ends a lock wait and the record's export mark.
  lockRetryStart_ = -1;
  exportStamped_ = false;
}

// ==== Navigation ================================================================

namespace {

template <class Move>
void MoveTo(TpCustomTable& table, std::unique_ptr<db::TableCursor>& cursor, Move&& move) {
  if (!cursor) table.SetActive(true);
  if (cursor->state() != db::TableCursor::State::Browse) table.Post();
  move(*cursor);
}

}  // namespace

void TpCustomTable::First() {
  MoveTo(*this, cursor_, [](db::TableCursor& c) { c.First(); });
  StateChanged();
}

void TpCustomTable::Last() {
  MoveTo(*this, cursor_, [](db::TableCursor& c) { c.Last(); });
  StateChanged();
}

void TpCustomTable::Next() {
  MoveTo(*this, cursor_, [](db::TableCursor& c) { c.Next(); });
  StateChanged();
}

void TpCustomTable::Prior() {
  MoveTo(*this, cursor_, [](db::TableCursor& c) { c.Prior(); });
  StateChanged();
}

bool TpCustomTable::Bof() const { return !cursor_ || cursor_->Bof(); }
bool TpCustomTable::Eof() const { return !cursor_ || cursor_->Eof(); }
bool TpCustomTable::HasRecord() const { return cursor_ && cursor_->HasRecord(); }

void TpCustomTable::Refresh() {
  if (!cursor_) return;
  if (cursor_->state() != db::TableCursor::State::Browse) Post();
  cursor_->Refresh();
}

int64_t TpCustomTable::RecordNumber() {
  if (!cursor_) return -1;
  return cursor_->RecordNumber();
}

int TpCustomTable::PeekRows(bool backward, int count, std::vector<db::CursorRow>& out) {
  return cursor_ ? cursor_->PeekRows(backward, count, out) : 0;
}

int TpCustomTable::PeekRowsFrom(const db::CursorRow& from, bool backward, int count, std::vector<db::CursorRow>& out) {
  return cursor_ ? cursor_->PeekRowsFrom(from, backward, count, out) : 0;
}

int TpCustomTable::PeekEdgeRows(bool backward, int count, std::vector<db::CursorRow>& out) {
  return cursor_ ? cursor_->PeekEdgeRows(backward, count, out) : 0;
}

bool TpCustomTable::PeekRowById(int64_t rowId, db::CursorRow& out) {
  return cursor_ && cursor_->PeekRowById(rowId, out);
}

void TpCustomTable::CurrentRow(db::CursorRow& out) {
  out.values.resize(static_cast<size_t>(db::FieldSlot(StoredFieldCount())));
  if (!cursor_ || !cursor_->HasRecord()) return;
  out.values[db::kRowIdSlot] = cursor_->RowId();
  out.values[db::kRowVersionSlot] = cursor_->RowVersion();
  for (int n = 0; n < cursor_->FieldCount(); ++n) out.values[static_cast<size_t>(db::FieldSlot(n))] = cursor_->Field(n);
}

int64_t TpCustomTable::StatementRuns() const { return cursor_ ? cursor_->StatementRuns() : 0; }

// ==== Edit, insert, cancel ==========================================================

void TpCustomTable::Edit() {
  if (!cursor_) SetActive(true);
  if (cursor_->state() != db::TableCursor::State::Browse) return;
  DoBeforeEdit();
  cursor_->Edit();
  StateChanged();
}

void TpCustomTable::Insert() {
  if (!cursor_) SetActive(true);
  if (cursor_->state() != db::TableCursor::State::Browse) Post();
  cursor_->Insert();
  StateChanged();
  DoOnNewRecord();
}

void TpCustomTable::Cancel() {
  if (!cursor_ || cursor_->state() == db::TableCursor::State::Browse) return;
  cursor_->Cancel();
  StateChanged();
}

void TpCustomTable::DoOnNewRecord() {
  const bool suppressed = suppressRangeReport_;
  suppressRangeReport_ = true;
  struct Restore {
    bool& flag;
    bool value;
    ~Restore() { flag = value; }
  } restore{suppressRangeReport_, suppressed};
  const TpFieldValueScope scope = certifying_ ? fvsAppendCertify : fvsAppendRegular;
  for (int i = 0; i < storedFieldCount_; ++i) {
    const TpFieldProps& p = fieldProps_[static_cast<std::size_t>(i)];
    switch (p.Kind) {
      case db::pdkTAmount: {
        TAmount a{};
        if (p.HasMin && TAmount::FromRaw(p.AmountMinRaw) > a) a = TAmount::FromRaw(p.AmountMinRaw);
        if (p.HasMax && TAmount::FromRaw(p.AmountMaxRaw) < a) a = TAmount::FromRaw(p.AmountMaxRaw);
        FldWrAmount(i, a);
        break;
      }
      case db::pdkInt16:
      case db::pdkInt32:
        FldWrInteger(i, std::clamp<int64_t>(0, p.IntMin, p.IntMax));
        break;
      case db::pdkBoolean:
        FldWrBoolean(i, false);
        break;
      case db::pdkOptionTag:
        FldWrOptionTag(i, 0);
        break;
      case db::pdkSerialID:
        FldWrSerialID(i, "00000000");
        break;
      case db::pdkDate:
        if (p.VoidDateAllowed) {
          FldWrDate(i, 0);
        } else {
          TpDate date = GetWorkingDate();
          if (p.DateMax != 0 && date > p.DateMax) date = p.DateMax;
          if (p.DateMin != 0 && date < p.DateMin) date = p.DateMin;
          FldWrDate(i, date);
        }
        break;
      case db::pdkTime:
        FldWrTime(i, p.TimeMin);
        break;
      case db::pdkTimeStamp:
        FldWrTimeStamp(i, SystemDateTime());
        break;
      default:
        break;
    }
    if (p.ValueProc) p.ValueProc(*this, i, scope);
  }
}

// ==== Post ===========================================================================

void TpCustomTable::Post() {
  if (!cursor_ || cursor_->state() == db::TableCursor::State::Browse) return;
  const bool inserting = cursor_->state() == db::TableCursor::State::Insert;
  DoBeforePost();
  for (int attempt = 0;; ++attempt) {
    try {
      PostWithLockRetry();
      break;
    } catch (const db::DbError& e) {
      if (e.kind() != db::DbErrorKind::DuplicateKey) throw;
      bool tryAgain = false;
      bool keepQuiet = false;
      DoKeyViolation(tryAgain, keepQuiet);
      if (keepQuiet) {
        Cancel();
        return;
      }
      if (tryAgain && attempt < kMaxKeyViolationRetries) continue;
      system_->Services().LogRuntimeError(
          Format("Post: %s%s", {e.what(), Format(" Key value [%s]. ", {RecordPrimaryCodes()})}));
      Cancel();
      throw;
    }
  }
  StateChanged();
  if (inserting) AfterInsertPost();
  // Other instances of the table show the change.
  StampAllRelatedInstancesAsNeedRefresh();
}

void TpCustomTable::PostWithLockRetry() {
  for (;;) {
    try {
      cursor_->Post();
      return;
    } catch (const db::DbError& e) {
      // The record was changed by another session since it was read, or is
      // held by it: wait and post again, never re-read and re-apply.
      if (e.kind() != db::DbErrorKind::RowChanged && e.kind() != db::DbErrorKind::Locked) throw;
      const std::string description = RecordFriendlyDescription();
      const std::string objectName = GetTableProps().ObjNameSingular;
      bool retry = false;
      if (DoOnLockedRecord("record is locked by another user", description, retry, objectName)) {
        if (!retry) throw;
        std::this_thread::sleep_for(kLockRetryPause);
        continue;
      }
      WarnOperator(
          XFormat("you cannot post your changes on %s '%s' now\r\nit is locked", {objectName, description}));
      throw;
    }
  }
}

bool TpCustomTable::DoOnLockedRecord(std::string_view operatorInfo, std::string_view description, bool& retry,
                                     std::string_view objectName) {
  if (lockHandler_) {
    lockHandler_(operatorInfo, description, objectName, retry);
    return true;
  }
  const int timeout = GetTableProps().NetLockTimeOut;
  if (timeout <= 0) return false;
  retry = true;
  const int64_t now = SteadyMs();
  if (lockRetryStart_ < 0) {
    lockRetryStart_ = now;
    return true;
  }
  if (now - lockRetryStart_ < timeout) return true;
  retry = false;
  return false;
}

bool TpCustomTable::KELMmessageHandler(int message) {
  if (message == static_cast<int>(PrivateMessage::PMRecordPost)) {
    Post();
    return true;
  }
  if (message == static_cast<int>(PrivateMessage::PMRecordCancel)) {
    Cancel();
    return true;
  }
  if (system_) system_->Services().LogProgramError(Format("KELMmessageHandler: message unknown (%d)", {message}));
  return false;
}

// ==== Naming the record ==================================================================

bool TpCustomTable::IsVoidTable() {
  const int64_t count = GetRecordCount();
  if (count == 0) return true;
  if (count > 1) return false;
  First();
  return IsVoidRecord();
}

// ==== Certification state ==================================================================

TCertifyStatus TpCustomTable::GetTableCertifyStatus() const {
  return register_ ? register_->FCertifyStatus() : csOk;
}

void TpCustomTable::SetTableCertifyStatus(TCertifyStatus status) {
  if (register_) register_->SetCertifyStatus(status);
}

}  // namespace kelm
