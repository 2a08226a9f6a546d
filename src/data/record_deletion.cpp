// Deleting records: one record with its event and the clean-up of what
// refers to it, whole scopes, the refresh stamps of sibling instances, and
// the friendly naming of records in messages and logs.
#include <algorithm>

#include "data/company_context.h"
#include "data/custom_table.h"
#include "data/engine/connection.h"
#include "data/engine/db_error.h"
#include "data/engine/table_cursor.h"
#include "data/query.h"
#include "data/relation_checks.h"
#include "data/table_register.h"
#include "foundation/format.h"

namespace kelm {

// Holds the deletion events of a transaction and writes them once it is
// committed; a rolled-back deletion leaves no event.
struct TpCustomTable::DeleteEventHold {
  explicit DeleteEventHold(TpCustomTable& table) : table_(table) { ++table_.deleteEventHolds_; }
  ~DeleteEventHold() {
    if (--table_.deleteEventHolds_ == 0) table_.heldDeleteEvents_.clear();
  }
  DeleteEventHold(const DeleteEventHold&) = delete;
  DeleteEventHold& operator=(const DeleteEventHold&) = delete;
  // After the commit.
  void Release() {
    if (table_.deleteEventHolds_ != 1) return;
    std::vector<std::string> events;
    events.swap(table_.heldDeleteEvents_);
    for (const std::string& text : events) table_.System().Services().LogEvent("RcdDel", text);
  }

 private:
  TpCustomTable& table_;
};

namespace {

// Reads the current record again after a rollback, whatever the cursor believed.
void ReReadAfterRollback(db::TableCursor* cursor) {
  if (!cursor) return;
  try {
    if (cursor->state() != db::TableCursor::State::Browse) cursor->Cancel();
    cursor->Refresh();
  } catch (const db::DbError&) {
  }
}

}  // namespace

// ==== One record ====================================================================

void TpCustomTable::Delete() {
  RaiseIfUnbound("Delete");
  if (!cursor_) SetActive(true);
  // A record being inserted is only abandoned; one being edited loses its changes.
  if (cursor_->state() == db::TableCursor::State::Insert) {
    Cancel();
    return;
  }
  if (cursor_->state() == db::TableCursor::State::Edit) Cancel();
  if (!cursor_->HasRecord()) RaiseProgram(Format("Delete: %s has no current record", {GetTableProps().BaseName}));
  DoBeforeDelete();
  cursor_->Delete();
  StateChanged();
  DoAfterDelete();
}

void TpCustomTable::DeleteWithoutLog() {
  const bool inhibited = delEventLogInhibit_;
  delEventLogInhibit_ = true;
  struct Restore {
    bool& flag;
    bool value;
    ~Restore() { flag = value; }
  } restore{delEventLogInhibit_, inhibited};
  Delete();
}

void TpCustomTable::DoBeforeDelete() {
  if (beforeDeleteHandler_) beforeDeleteHandler_(*this);
  if (GetTableProps().DeleteOptions.Has(doDelEventLogged) && !delEventLogInhibit_) WriteDeleteEvent();
}

void TpCustomTable::DoAfterDelete() {
  if (afterDeleteHandler_) afterDeleteHandler_(*this);
  StampAllRelatedInstancesAsNeedRefresh();
}

void TpCustomTable::WriteDeleteEvent() {
  std::string text =
      Format("deleted [%s] in \"%s\" table [%s]", {RecordFriendlyCode(), GetDescription(), PhysicalBaseName()});
  if (deleteEventHolds_ > 0)
    heldDeleteEvents_.push_back(std::move(text));
  else
    system_->Services().LogEvent("RcdDel", text);
}

void TpCustomTable::StampAllRelatedInstancesAsNeedRefresh() {
  if (!register_) return;
  for (TpCustomTable* other : register_->FInstances())
    if (other != this) other->SetRefreshStatus(trsRefreshImmediate);
}

bool TpCustomTable::CheckMayDelete(TDeleteParams& params, TCheckRelationProgress* progress) {
  if (!OwnDeleteCheck(params)) return false;
  RecordDeleteCheckRelated(*this, cmDeleteRelation, {}, params, progress);
  return params.MayDelete;
}

bool TpCustomTable::OwnDeleteCheck(TDeleteParams& params) {
  std::string reason;
  if (MayDeleteCurrentRecord(reason)) return true;
  params.MayDelete = false;
  params.WhyMayNot = reason;
  params.MasterTable = this;
  return false;
}

bool TpCustomTable::CheckMayCreateSubChild(TDeleteParams& params, TCheckRelationProgress* progress) {
  params.CreatingSubChild = true;
  RecordDeleteCheckRelated(*this, cmSubAccountCreation, {}, params, progress);
  return params.MayDelete;
}

bool TpCustomTable::DeleteRecordAndCleanupRelations(TDeleteParams* whyNot, TCheckRelationProgress* progress) {
  RaiseIfUnbound("DeleteRecordAndCleanupRelations");
  if (!cursor_) SetActive(true);
  if (cursor_->state() != db::TableCursor::State::Browse) Post();
  db::Connection& connection = system_->Connection();
  // The companies whose tables may refer are opened first: an embedded
  // database cannot attach one inside a transaction.
  if (const CompanyContext* own = GetCompany())
    system_->EnsureCompanyOpen(*own);
  else
    for (const CompanyContext* c : system_->Companies()) system_->EnsureCompanyOpen(*c);

  TDeleteParams params;
  DeleteEventHold hold(*this);
  try {
    // The check, the clean-up and the deletion see the same data: nobody
    // may add a reference in between.
    db::Transaction transaction(connection);
    if (OwnDeleteCheck(params)) RecordDeleteCheckRelated(*this, cmDeleteRelation, {}, params, progress);
    if (!params.MayDelete) {
      if (whyNot) *whyNot = params;
      return false;
    }
    RecordDeleteCleanupRelated(*this, progress);
    Delete();
    transaction.Commit();
  } catch (...) {
    ReReadAfterRollback(cursor_.get());
    throw;
  }
  hold.Release();
  if (whyNot) *whyNot = params;
  return true;
}

// ==== Whole scopes ====================================================================

bool TpCustomTable::DeleteScopeByScanning() {
  DeleteEventHold hold(*this);
  try {
    db::Transaction transaction(system_->Connection());
    for (;;) {
      Last();
      if (!cursor_->HasRecord()) break;
      Delete();
    }
    transaction.Commit();
  } catch (...) {
    ReReadAfterRollback(cursor_.get());
    throw;
  }
  hold.Release();
  return true;
}

bool TpCustomTable::DeleteScopeBySql() {
  try {
    TpQuery query(*system_);
    query.SetUseBufferConnection(IsBufferTable());
    query.Add("Delete from " + SQLTableName() + " ");
    db::Transaction transaction(system_->Connection());
    query.ExecSQL();
    transaction.Commit();
  } catch (const std::exception& e) {
    system_->Services().LogRuntimeError(Format("DeleteAllRecordsInScope: %s", {e.what()}));
    return false;
  }
  if (cursor_) cursor_->Refresh();
  StampAllRelatedInstancesAsNeedRefresh();
  return true;
}

bool TpCustomTable::DeleteAllRecordsInScope(TDeletionType deletionType) {
  RaiseIfUnbound("DeleteAllRecordsInScope");
  if (!cursor_) SetActive(true);
  if (cursor_->state() != db::TableCursor::State::Browse) Post();
  // Handlers must see every record go.
  if (beforeDeleteHandler_ || afterDeleteHandler_) return DeleteScopeByScanning();
  switch (deletionType) {
    case ByScannig:
      return DeleteScopeByScanning();
    case BySql:
      return DeleteScopeBySql();
    case ByZap:
      return ZapTable();
    case ByAuto:
      break;
  }
  if (!rangeKeys_.empty()) return DeleteScopeByScanning();
  if (ZapTable() || DeleteScopeBySql()) return true;
  return DeleteScopeByScanning();
}

// ==== Naming ============================================================================

std::string TpCustomTable::RecordFriendlyCode() { return RecordPrimaryCodes(); }

std::string TpCustomTable::RecordFriendlyDescription() {
  std::string out = RecordFriendlyCode();
  if (mainDescFieldNo_ >= 0 && cursor_ && cursor_->HasRecord()) {
    const auto* s = std::get_if<std::string>(&cursor_->Field(mainDescFieldNo_));
    if (s && !s->empty()) out += ": " + *s;
  }
  return out;
}

}  // namespace kelm
