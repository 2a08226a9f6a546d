// Deleting records: one record with its event and the clean-up of what
// refers to it, whole scopes, the refresh stamps of sibling instances, and
// the friendly naming of records in messages and logs.
#include <algorithm>

#include "data/company_context.h"
#include "data/custom_table.h"
#include "data/engine/connection.h"
#include "data/engine/db_error.h"
#include "data/engine/table_cursor.h"
#include "data/multi_file_work.h"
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
    for (const std::string& text : events) table_.System().Services().LogEvent("RcdDel", kEventKindOperatingEvent, true, text);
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
    system_->Services().LogEvent("RcdDel", kEventKindOperatingEvent, true, text);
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

namespace {

constexpr const char* kDeletionWork = "DeleteWithCleanup";

// Ends a deletion's work when the check refuses it: nothing has changed yet.
struct DeletionRefused {};

db::StorageScope FileOfTable(const TpCustomTable& table) {
  const CompanyContext* company = table.ClassType().IsCompanyTable() ? table.GetCompany() : nullptr;
  return company ? db::StorageScope::Company(company->CodeUpper()) : db::StorageScope::Global();
}

}  // namespace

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

  // A clean-up that reaches the tables of another database file is
  // multi-file work on the embedded engine.
  const db::StorageScope ownFile = FileOfTable(*this);
  bool otherFiles = false;
  if (connection.engine() == db::EngineKind::SQLite && cursor_->HasRecord())
    for (const db::StorageScope& file : RecordDeleteCleanupFiles(*this)) otherFiles |= !(file == ownFile);

  TDeleteParams params;
  DeleteEventHold hold(*this);
  try {
    if (otherFiles) {
      const CompanyContext* company = ClassType().IsCompanyTable() ? company_ : nullptr;
      MultiFileWork::Run(*system_, kDeletionWork,
                         {ClassType().Name(), company ? company->CodeUpper() : std::string(), RecordMainCodeField()},
                         [&](MultiFileWork& work) { RunDeletion(work, params, progress); });
    } else {
      // The check, the clean-up and the deletion see the same data: nobody
      // may add a reference in between.
      db::Transaction transaction(connection);
      if (OwnDeleteCheck(params)) RecordDeleteCheckRelated(*this, cmDeleteRelation, {}, params, progress);
      if (!params.MayDelete) throw DeletionRefused{};
      RecordDeleteCleanupRelated(*this, progress);
      Delete();
      transaction.Commit();
    }
  } catch (const DeletionRefused&) {
    if (whyNot) *whyNot = params;
    return false;
  } catch (...) {
    ReReadAfterRollback(cursor_.get());
    throw;
  }
  hold.Release();
  if (whyNot) *whyNot = params;
  return true;
}

// The record's own file first: the check, the clean-up there and the
// deletion in one transaction, so that a refusal leaves every file as it
// was; then the clean-up in each other file, a step each.
void TpCustomTable::RunDeletion(MultiFileWork& work, TDeleteParams& params, TCheckRelationProgress* progress) {
  const std::string code = work.Args().at(2);
  const db::StorageScope ownFile = FileOfTable(*this);
  work.Step("record", ownFile, [&] {
    if (!cursor_->HasRecord()) return;  // gone before a stop: only the clean-up is left
    if (OwnDeleteCheck(params)) RecordDeleteCheckRelated(*this, cmDeleteRelation, {}, params, progress);
    if (!params.MayDelete) throw DeletionRefused{};
    RecordDeleteCleanupRelatedIn(*this, code, ownFile);
    Delete();
  });
  for (const db::StorageScope& file : RecordDeleteCleanupFiles(*this)) {
    if (file == ownFile) continue;
    work.Step("clean-up " + file.companyCode, file, [&] { RecordDeleteCleanupRelatedIn(*this, code, file); });
  }
}

void TpCustomTable::ResumeDeletion(MultiFileWork& work) {
  TableSystem& system = work.System();
  const MultiFileWork::Arguments& args = work.Args();
  if (args.size() != 3) system.RaiseProgram("DeleteRecordAndCleanupRelations: the record of an unfinished deletion is damaged");
  for (TpTableRegister* reg : system.AllRegisters()) {
    if (reg->FTableClass().Name() != args[0]) continue;
    const CompanyContext* company = reg->FCompany();
    if ((company ? company->CodeUpper() : std::string()) != args[1]) continue;
    std::unique_ptr<TpCustomTable> own = CreateOfClass(reg->FTableClass(), system, company);
    own->SetOrderPrimary();
    own->SeekExact({TpKey(args[2])});
    TDeleteParams params;
    own->RunDeletion(work, params, nullptr);
    return;
  }
  system.RaiseProgram(
      Format("DeleteRecordAndCleanupRelations: the table %s of an unfinished deletion is not registered", {args[0]}));
}

namespace {
const bool kDeletionResumable = (MultiFileWork::RegisterKind(kDeletionWork, &TpCustomTable::ResumeDeletion), true);
}  // namespace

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
