// The life of an instance: creation and binding to register, company and
// physical table, public and exclusive instances, clones, opening with the
// physical check and restructure, emptying, destruction.
#include <algorithm>

#include "data/company_context.h"
#include "data/company_table.h"
#include "data/custom_table.h"
#include "data/engine/connection.h"
#include "data/engine/db_error.h"
#include "data/engine/table_cursor.h"
#include "data/engine/table_structure.h"
#include "data/table_register.h"
#include "foundation/format.h"
#include "foundation/string_codes.h"
#include "foundation/strings.h"
#include "foundation/system_clock.h"
#include "foundation/warning_sink.h"

namespace kelm {
namespace {

// Tables that an operator who is not an administrator may still create.
bool AnyOperatorMayCreate(const TpTableClass& tableClass) {
  static constexpr std::string_view kClasses[] = {
      "TTblNetLocks",          "TTblRegistryGlobal",      "TTblQueries",    "TTblEOSProvisionRules",
      "TTblPayMonthlyIncomeTax", "TTblPayRebates",        "TTblPayCNSS"};
  return std::find(std::begin(kClasses), std::end(kClasses), tableClass.Name()) != std::end(kClasses);
}

// Buffer tables are named like the temporary files they replace: "~KELM"
// filled with "0" to 8 characters, counted up while the name is taken; "~"
// cannot start an SQL name, so "_" stands for it.
constexpr std::string_view kBufferNamePrefix = "_KELM000";
constexpr int kBufferNameTries = 10000;

}  // namespace

TpCustomTable::TpCustomTable() = default;

// ==== Creation ==================================================================

std::unique_ptr<TpCustomTable> TpCustomTable::CreateOfClass(const TpTableClass& tableClass, TpTableOwner& owner,
                                                            const CompanyContext* company) {
  std::unique_ptr<TpCustomTable> table = tableClass.NewInstance();
  table->Bind(owner, company, nullptr);
  return table;
}

std::unique_ptr<TpCustomTable> TpCustomTable::CreateExclusiveOfClass(const TpTableClass& tableClass,
                                                                     TpTableOwner& owner,
                                                                     const CompanyContext* company) {
  std::unique_ptr<TpCustomTable> table = CreateOfClass(tableClass, owner, company);
  if (!table->exclusive_) {
    table->SetActive(false);
    table->exclusive_ = true;
    table->register_->ReleasePublicTable();
    try {
      table->SetActive(true);
    } catch (...) {
      WarnOperator(
          Format("this table \"%s\" is in use by another\r\ntry this operation later", {table->GetDescription()}));
      throw;
    }
  }
  return table;
}

std::unique_ptr<TpCustomTable> TpCustomTable::CloneTable() {
  RaiseIfUnbound("CloneTable");
  if (exclusive_) RaiseProgram("trying to clone an exclusive table");
  std::unique_ptr<TpCustomTable> clone = ClassType().NewInstance();
  clone->Bind(*this, company_, this);
  return clone;
}

void TpCustomTable::Bind(TpTableOwner& owner, const CompanyContext* company, const TpCustomTable* cloneOf) {
  system_ = &owner.OwnerTableSystem();
  owner_ = &owner;
  TpCustomTable* ownerTable = owner.OwnerAsTable();
  ownership_ = ownerTable && (ownerTable->ownership_ == tpoPublic || ownerTable->ownership_ == tpoOwnedByPublic)
                   ? tpoOwnedByPublic
                   : tpoOwnedByPrivate;
  system_->CheckClassHasBeenRegistered(ClassType());
  system_->AddTable(this);
  if (ClassType().IsCompanyTable()) {
    if (!company && ownerTable && ownerTable->ClassType().IsCompanyTable()) company = ownerTable->company_;
    company_ = company;
  } else if (company) {
    RaiseProgram(Format("PTbl %s: %s", {ClassType().Name(), "non-company table, but company specified"}));
  }
  if (cloneOf && cloneOf->IsBufferTable()) {
    bufferClone_ = true;
    physical_.baseName = cloneOf->physical_.baseName;
  }
  UpdateTableNameRegister();
  GenerateFields();
  BuildIndexDefs();
  BuildPhysicalTable();
  register_->FIndexCount = static_cast<int>(indexDefs_.size());
  if (!IsBufferTable()) {
    CheckPhysicalTableExists();
  } else if (!bufferClone_) {
    // A buffer table of its own, private to this session.
    db::Connection& conn = system_->Connection();
    std::string name(kBufferNamePrefix);
    for (int tries = 0; conn.TableExists(db::StorageScope::Buffer(), name); ++tries) {
      if (tries >= kBufferNameTries) system_->RaiseRuntime("no free name for a buffer table");
      name = StrSmartInc(name, false, true);
    }
    physical_.baseName = name;
    db::CreateTable(conn, physical_);
    needInitialValues_ = true;
  }
}

void TpCustomTable::UpdateTableNameRegister() {
  if (ClassType().IsCompanyTable() && !company_) {
    company_ = system_->CurrentCompany();
    if (!company_) RaiseProgram("ObtainTableNamePath: no CurrentCompany");
  }
  TpTableRegister& reg = system_->FindRegister(ClassType(), company_);
  if (register_ != &reg) {
    LeaveRegister();
    register_ = &reg;
    reg.AddTableInstance(*this);
  }
  const TpTableProps& props = reg.GetTableProps();
  if (props.Persistence == TblPrsBuffer) {
    physical_.scope = db::StorageScope::Buffer();
  } else {
    physical_.baseName = props.BaseName;
    if (company_) {
      system_->EnsureCompanyOpen(*company_);
      physical_.scope = db::StorageScope::Company(company_->CodeUpper());
    } else {
      physical_.scope = db::StorageScope::Global();
    }
  }
}

void TpCustomTable::LeaveRegister() {
  if (!register_) return;
  TpTableRegister* reg = register_;
  register_ = nullptr;
  reg->RemoveTableInstance(*this);
}

void TpCustomTable::PostOrCancelPending() noexcept {
  try {
    if (!cursor_ || cursor_->state() == db::TableCursor::State::Browse) return;
    try {
      Post();
    } catch (const std::exception&) {
      Cancel();
    }
  } catch (...) {
  }
}

TpCustomTable::~TpCustomTable() {
  PostOrCancelPending();
  cursor_.reset();
  if (!system_) return;  // never bound: a prototype, or a failed creation before binding
  const bool dropBuffer =
      register_ && register_->IsBufferTable() && !bufferClone_ && !physical_.baseName.empty() && !physical_.fields.empty();
  TpTableRegister* reg = register_;
  if (reg)
    LeaveRegister();
  else
    system_->Services().LogProgramError("at Destroy: had no TableRegister");
  system_->RemoveTable(this);
  if (dropBuffer) {
    try {
      db::DropTable(system_->Connection(), physical_);
    } catch (...) {
      // The session's temporary tables go with it anyway.
    }
    reg->FTableCreateStage = tcsNotChecked;
  }
}

void TpCustomTable::RaiseProgram(const std::string& message) const {
  if (system_) system_->RaiseProgram(message);
  if (TableSystem* current = TableSystem::Current()) current->RaiseProgram(message);
  throw TpExceptionProgram(message);
}

void TpCustomTable::RaiseIfUnbound(const char* operation) const {
  if (!system_ || !register_)
    RaiseProgram(Format("%s: table of class %s has no TableRegister", {operation, ClassType().Name()}));
}

const TpTableProps& TpCustomTable::GetTableProps() const {
  return register_ ? register_->GetTableProps() : ClassType().DeclaredProps();
}

bool TpCustomTable::CompanyHasOption(TKELMuserOption option) const {
  return company_ && company_->HasOption(option);
}

std::string TpCustomTable::SQLTableName() const {
  return system_->Connection().QualifiedName(physical_.scope, physical_.baseName);
}

int TpCustomTable::OtherInstances() const { return register_ ? register_->OtherInstances(this) : 0; }

int TpCustomTable::OtherActiveInstances() const { return register_ ? register_->OtherActiveInstances(this) : 0; }

TpDate TpCustomTable::GetWorkingDate() {
  if (workingDate_ == 0) {
    TpDate date = 0;
    if (owner_) {
      if (TpCustomTable* ownerTable = owner_->OwnerAsTable())
        date = ownerTable->GetWorkingDate();
      else
        date = owner_->OwnerWorkingDate();
    }
    workingDate_ = date != 0 ? date : SystemDate();
  }
  return workingDate_;
}

// ==== Company tables ===========================================================

const CompanyContext* TpCompanyTable::GetCompany() const {
  if (!company_) RaiseProgram("has no company");
  return company_;
}

std::string TpCompanyTable::GetCompanyCode() const { return GetCompany()->Code(); }

void TpCompanyTable::SetCompany(const CompanyContext& company) {
  RaiseIfUnbound("SetCompany");
  if (company_ == &company) return;
  const bool wasOpen = Active();
  SetActive(false);
  const CompanyContext* previous = company_;
  company_ = &company;
  try {
    UpdateTableNameRegister();
  } catch (...) {
    company_ = previous;
    if (wasOpen) SetActive(true);
    throw;
  }
  GenerateFields();
  BuildIndexDefs();
  BuildPhysicalTable();
  register_->FIndexCount = static_cast<int>(indexDefs_.size());
  if (!IsBufferTable()) CheckPhysicalTableExists();
  if (wasOpen) SetActive(true);
}

// ==== Class level =================================================================

namespace {

TableSystem& SystemFor(const TpTableClass& tableClass) {
  TableSystem* system = TableSystem::Current();
  if (!system) throw TpExceptionProgram(Format("PTbl %s: %s", {tableClass.Name(), "KELMsystem not created yet"}));
  return *system;
}

}  // namespace

TpCustomTable& TpCustomTable::PublicTableOf(const TpTableClass& tableClass, const CompanyContext* company) {
  TableSystem& system = SystemFor(tableClass);
  system.CheckClassHasBeenRegistered(tableClass);
  return system.FindRegister(tableClass, company).GetPublicTable();
}

TpCustomTable* TpCustomTable::PublicFindAOf(const TpTableClass& tableClass, std::span<const db::DbValue> keys,
                                            const CompanyContext* company) {
  TpCustomTable& table = PublicTableOf(tableClass, company);
  if (table.indexName_.empty() || !table.cursor_) return nullptr;
  return table.cursor_->SeekExact(keys) ? &table : nullptr;
}

TpCustomTable* TpCustomTable::PublicFindOf(const TpTableClass& tableClass, std::string_view key,
                                           const CompanyContext* company) {
  const db::DbValue keys[] = {db::DbValue(std::string(key))};
  return PublicFindAOf(tableClass, keys, company);
}

std::string TpCustomTable::RecordDescriptionForOf(const TpTableClass& tableClass, std::string_view key,
                                                  const CompanyContext* company) {
  if (TpCustomTable* table = PublicFindOf(tableClass, key, company)) {
    const int field = table->MainDescFieldNo();
    if (field < 0) return {};
    return table->FieldPropsPtr(field).Kind == db::pdkSerialID ? table->FldRdSerialID(field)
                                                                : table->FldRdString(field);
  }
  return Format("< no such %s >", {ClassTableProps(tableClass).ObjNameSingular});
}

bool TpCustomTable::ClassDefaultKeyValueOf(const TpTableClass& tableClass, std::string& key,
                                           const CompanyContext* company) {
  TpCustomTable& table = PublicTableOf(tableClass, company);
  table.First();
  if (!table.HasRecord()) return false;
  const db::DbValue& value = table.cursor_->Field(0);
  key = std::holds_alternative<std::string>(value) ? std::get<std::string>(value) : std::string();
  return true;
}

std::string TpCustomTable::TablePhysicalName(const TpTableClass& tableClass, const CompanyContext* company) {
  TableSystem* system = TableSystem::Current();
  if (!system) return {};
  const TpTableProps& props = system->ClassTableProps(tableClass);
  if (props.Persistence == TblPrsBuffer) system->RaiseProgram("PhysicalTableName should not be used with buffer tables");
  db::StorageScope scope = db::StorageScope::Global();
  if (tableClass.IsCompanyTable()) {
    if (!company) company = system->CurrentCompany();
    if (!company) system->RaiseProgram("ObtainTableNamePath: no CurrentCompany");
    system->EnsureCompanyOpen(*company);
    scope = db::StorageScope::Company(company->CodeUpper());
  }
  return system->Connection().QualifiedName(scope, props.BaseName);
}

// ==== Opening and the physical check ====================================================

void TpCustomTable::SetActive(bool active) {
  if (!active) {
    CloseCursor();
    return;
  }
  if (cursor_) return;
  RaiseIfUnbound("SetActive");
  OpenCursor();
}

void TpCustomTable::CloseCursor() {
  if (!cursor_) return;
  if (cursor_->state() != db::TableCursor::State::Browse) Post();
  cursor_.reset();
  StateChanged();
}

void TpCustomTable::OpenCursor() {
  TpTableRegister& reg = *register_;
  if (indexName_.empty() && primaryKeyFields_ > 0) indexName_ = "PRIMARY";
  const bool buffer = IsBufferTable();
  if (!buffer && CheckPhysicalTableExists() == tcsSysTableNotExists)
    system_->RaiseRuntime("attempt to activate non-existent system-table");
  // Exclusive use on this station.
  for (const TpCustomTable* other : reg.FInstances())
    if (other != this && other->Active() && (exclusive_ || other->exclusive_))
      system_->RaiseRuntime(Format("%s: in use elsewhere here", {GetDescription()}));

  for (int pass = 0; pass < 2 && !cursor_; ++pass) {
    const bool checkingFields = !buffer && reg.FMustCheckPhysTblFields;
    if (!buffer && (reg.FMustCheckPhysTblFields || reg.FMustReindexFile)) {
      std::string reason;
      CheckStructureIndex(TStructIndexOptions{}, reason, false);
    }
    try {
      cursor_ = std::make_unique<db::TableCursor>(system_->Connection(), physical_);
      ApplyIndexName();
    } catch (const db::DbError& e) {
      cursor_.reset();
      // A damaged index is rebuilt in the next pass.
      if (e.kind() != db::DbErrorKind::Corrupt || pass > 0 || buffer) throw;
      WarnOperator(Format("%s, error in %s %s", {e.what(), system_->Connection().dialect().EngineName(),
                                                                     e.engineCode()}));
      system_->Services().LogRuntimeError(Format("Index error %s", {e.engineCode()}));
      reg.FMustReindexFile = true;
      continue;
    }
    if (checkingFields && !reg.FMustCheckPhysTblFields) DoOnFirstActivate();
  }
  StateChanged();
  if (needInitialValues_ || (!buffer && reg.FTableCreateStage == tcsCreatedNeedInitVal)) {
    needInitialValues_ = false;
    if (!buffer) reg.FTableCreateStage = tcsCreatedInited;
    NewTableInitialValues();
  }
}

void TpCustomTable::ApplyIndexName() {
  // The order alone: range keys and from-to ranges are set again by whoever needs them.
  rangeKeys_.clear();
  heldKeys_.clear();
  if (!cursor_) return;
  if (cursor_->state() != db::TableCursor::State::Browse) Post();
  cursor_->SetOrder(indexName_);
}

void TpCustomTable::SetADVIndexName(std::string_view name) {
  if (name == indexName_) return;
  indexName_ = std::string(name);
  ApplyIndexName();
}

db::TableCursor& TpCustomTable::Cursor() {
  if (!cursor_) SetActive(true);
  return *cursor_;
}

TpTableCreateStage TpCustomTable::CheckPhysicalTableExists() {
  RaiseIfUnbound("CheckPhysicalTableExists");
  TpTableRegister& reg = *register_;
  if (reg.FTableCreateStage != tcsNotChecked) return reg.FTableCreateStage;
  db::Connection& conn = system_->Connection();
  const TpTableProps& props = reg.GetTableProps();
  if (conn.TableExists(physical_.scope, physical_.baseName)) {
    reg.FTableCreateStage = tcsCreatedInited;
    return reg.FTableCreateStage;
  }
  if (props.Persistence == TblPrsSystemFile) {
    reg.FTableCreateStage = tcsSysTableNotExists;
    return reg.FTableCreateStage;
  }
  DataServices& services = system_->Services();
  const std::string shownName = company_ ? company_->Code() + "/" + props.BaseName : props.BaseName;
  if (!services.NewVersionUpgrade()) {
    if (!services.CurrentOperatorIsAdministrator() && !AnyOperatorMayCreate(ClassType()))
      system_->FatalStop(Format("Table \"%s\" is missing. KELM2 will not start.\rAuto-creation would be proposed to a "
                                "KELM2 administrator",
                                {shownName}));
    if (!services.AskYesNo(Format("Table \"%s\" is missing. Do you want KELM2 to auto-create it?", {shownName})))
      system_->FatalStop("KELM2 will not start");
  }
  // Another session may create it meanwhile: the check creates it only when still missing.
  const db::StructureCheckResult result = db::CheckTable(conn, physical_);
  reg.FMustCheckPhysTblFields = false;
  reg.FMustCheckIndexesCount = false;
  reg.FMustReindexFile = false;
  if (result.created) {
    reg.FTableCreateStage = tcsCreatedNeedInitVal;
    services.LogEvent("CreatTbl", kEventKindOperatingEvent, true, Format("table \"%s\" missing so auto-created by KELM", {shownName}));
  } else {
    reg.FTableCreateStage = tcsCreatedInited;
  }
  return reg.FTableCreateStage;
}

bool TpCustomTable::GetMustReindexFile() const { return register_ && register_->FMustReindexFile; }

void TpCustomTable::SetMustReindexFile(bool value) {
  if (register_ && !insideStructureCheck_) register_->FMustReindexFile = value;
}

bool TpCustomTable::GetMustCheckPhysTblFields() const { return register_ && register_->FMustCheckPhysTblFields; }

bool TpCustomTable::CheckStructureIndex(TStructIndexOptions options, std::string& reason, bool deleteExtraFields) {
  (void)options;  // the progress window is the window layer's
  reason.clear();
  if (!register_) {
    reason = "has no TableRegister";
    return false;
  }
  TpTableRegister& reg = *register_;
  if (!reg.FMustReindexFile && !reg.FMustCheckPhysTblFields && !deleteExtraFields) return false;
  if (ownership_ == tpoOwnedByPrivate) reg.ReleasePublicTable();
  if (reg.OtherActiveInstances(this) > 0) {
    reason = "in use elsewhere on this station";
    return false;
  }
  const bool wasOpen = Active();
  CloseCursor();
  insideStructureCheck_ = true;
  struct Inside {
    bool& flag;
    ~Inside() { flag = false; }
  } inside{insideStructureCheck_};

  db::Connection& conn = system_->Connection();
  const TpRestructureProgress progress(*system_, *this);
  bool ok = true;
  try {
    if (reg.FMustCheckPhysTblFields || deleteExtraFields) {
      bool restructureReported = false;
      auto reportRestructured = [&] {
        if (restructureReported) return;
        restructureReported = true;
        progress.AppendMessage("structure realigned, now reindexing");
        progress.AppendMessage("all table indexes created");
        progress.AppendMessage("table restructured and reindexed");
      };
      db::StructureCheckOptions check;
      check.deleteExtraFields = deleteExtraFields;
      check.beforeChange = [&](const db::StructureCheckResult& found) {
        for (const auto& d : found.differences) progress.AppendMessage(d.Text());
        if (found.differences.empty()) {
          progress.AppendMessage("index problem, reindexing table on-the-fly");
        } else {
          progress.AppendMessage("now attempting to adjust structure");
          DoBeforeRestructure(progress);
        }
      };
      check.fill = [&](const db::StructureCheckResult& found) {
        reportRestructured();
        FillNewFields(found);
      };
      const db::StructureCheckResult result = db::CheckTable(conn, physical_, check);
      reg.FMustCheckPhysTblFields = false;
      reg.FMustCheckIndexesCount = false;
      if (result.restructured) {
        reportRestructured();
        DoAfterRestructure(progress);
      } else if (result.indexesRebuilt) {
        progress.AppendMessage("all table indexes created");
        reg.FMustReindexFile = false;
        DoAfterReindex();
      }
      if (result.restructured) reg.FMustReindexFile = false;
    }
    if (reg.FMustReindexFile) {
      progress.AppendMessage("index problem, reindexing table on-the-fly");
      db::Reindex(conn, physical_);
      progress.AppendMessage("all table indexes created");
      reg.FMustReindexFile = false;
      DoAfterReindex();
    }
  } catch (const db::DbError& e) {
    // Not retried in this session; the error log keeps the engine's word.
    reg.FMustCheckPhysTblFields = false;
    reg.FMustCheckIndexesCount = false;
    system_->Services().LogProgramError(Format("%s, error in %s %s", {e.what(), conn.dialect().EngineName(), e.engineCode()}));
    ok = false;
  }
  if (wasOpen) SetActive(true);
  return ok;
}

void TpCustomTable::FillNewFields(const db::StructureCheckResult& found) {
  const TpRestructureProgress progress(*system_, *this);
  const auto count = static_cast<int>(found.fills.size());
  progress.AppendMessage(Format("initializing contents for %d new or changed %s in %d records",
                                {count, StrPluralName("field", count), found.rowCount}));
  // The fill runs in the restructure's transaction, through a cursor of this
  // instance, so that value procedures use the ordinary accessors.
  cursor_ = std::make_unique<db::TableCursor>(system_->Connection(), physical_);
  struct Drop {
    std::unique_ptr<db::TableCursor>& cursor;
    ~Drop() { cursor.reset(); }
  } drop{cursor_};
  for (cursor_->First(); cursor_->HasRecord() && !cursor_->Eof(); cursor_->Next()) {
    for (const db::FieldFill& fill : found.fills) {
      const TpFieldProps& props = fieldProps_[static_cast<std::size_t>(fill.fieldNumber)];
      if (!props.ValueProc) continue;
      try {
        props.ValueProc(*this, fill.fieldNumber,
                        fill.scope == db::FillScope::FieldAdded ? fvsRestructFieldAdd : fvsRestructFieldResize);
      } catch (const db::DbError&) {
        throw;
      } catch (const TpExceptionGeneral&) {
        // One field's failure leaves that field as it was.
      }
    }
    if (cursor_->state() != db::TableCursor::State::Browse) Post();
  }
}

// ==== Refresh, counts, emptying ===========================================================

void TpCustomTable::CheckActive() {
  if (!cursor_) {
    SetActive(true);
    refreshStatus_ = trsRefreshNotNeeded;
    return;
  }
  if (cursor_->state() == db::TableCursor::State::Browse && refreshStatus_ != trsRefreshNotNeeded) {
    cursor_->Refresh();
    refreshStatus_ = trsRefreshNotNeeded;
  }
}

bool TpCustomTable::CheckTableActive() {
  CheckActive();
  return Active();
}

TTableRefreshStatus TpCustomTable::BDErefresh() {
  const TTableRefreshStatus found = refreshStatus_;
  if (found == trsRefreshImmediate) {
    refreshStatus_ = trsRefreshNotNeeded;
    if (cursor_ && cursor_->state() == db::TableCursor::State::Browse) {
      try {
        cursor_->Refresh();
      } catch (const std::exception& e) {
        system_->Services().LogRuntimeError(Format("BDErefresh: %s", {e.what()}));
      }
    }
  }
  return found;
}

int64_t TpCustomTable::GetRecordCount() {
  if (!CheckTableActive()) RaiseProgram("CheckTableActive failed for RecordCount");
  return cursor_->RecordCount();
}

bool TpCustomTable::ZapTable(std::string& reason, bool keepSilent) {
  (void)keepSilent;  // nothing is shown either way
  reason.clear();
  if (!register_) {
    reason = "has no TableRegister";
    return false;
  }
  if (ownership_ == tpoOwnedByPrivate) register_->ReleasePublicTable();
  if (register_->OtherActiveInstances(this) > 0) {
    reason = "in use elsewhere here";
    return false;
  }
  const bool wasOpen = Active();
  if (cursor_ && cursor_->state() != db::TableCursor::State::Browse) Cancel();
  CloseCursor();
  db::Connection& conn = system_->Connection();
  {
    db::Transaction transaction(conn);
    conn.Prepare("DELETE FROM " + SQLTableName())->Execute();
    transaction.Commit();
  }
  if (wasOpen) SetActive(true);
  return true;
}

bool TpCustomTable::ZapTable() {
  std::string reason;
  return ZapTable(reason, true);
}

}  // namespace kelm
