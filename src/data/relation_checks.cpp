// The scan of the tables that may refer to a record. A table is counted
// first with one statement (codes bound, never written into the SQL) and
// walked record by record only when something refers.
#include "data/relation_checks.h"

#include <algorithm>
#include <functional>

#include "data/company_context.h"
#include "data/custom_table.h"
#include "data/engine/connection.h"
#include "data/engine/sql_dialect.h"
#include "data/engine/statement.h"
#include "data/table_register.h"
#include "foundation/format.h"

namespace kelm {
namespace {

struct KeptField {
  const TpFieldRegister* field;
  const TRuntimeRelationDefinition* relation;
};

std::string ReferenceText(TpCustomTable& table, int fieldNo) {
  switch (table.FieldPropsPtr(fieldNo).Kind) {
    case db::pdkString:
      return table.FldRdString(fieldNo);
    case db::pdkSerialID:
      return table.FldRdSerialID(fieldNo);
    default:
      return {};
  }
}

void ClearReference(TpCustomTable& table, int fieldNo) {
  if (table.FieldPropsPtr(fieldNo).Kind == db::pdkSerialID)
    table.FldWrSerialID(fieldNo, "");
  else
    table.FldWrString(fieldNo, "");
}

bool IsTreeFather(TpCustomTable& table) {
  const int hasChild = table.FieldPropsIndex("TREEHASCHILD", db::pdkBoolean);
  return hasChild >= 0 && table.FldRdBoolean(hasChild);
}

class RelationRun {
 public:
  RelationRun(TpCustomTable& master, bool checkOnly, TCheckRelationCallerMode mode,
              const std::vector<const TpTableClass*>& disregard, TCheckRelationProgress* progress)
      : master_(master), checkOnly_(checkOnly), mode_(mode), disregard_(disregard), progress_(progress) {}

  // A clean-up of one file, for a code given (the record may be gone).
  void LimitTo(const std::string& code, const db::StorageScope& file) {
    givenCode_ = code;
    hasGivenCode_ = true;
    file_ = file;
    limited_ = true;
  }

  TDeleteParams Run(bool creatingSubChild);
  // The files of the tables that Run would handle.
  std::vector<db::StorageScope> Files();

 private:
  // The tables Run searches, each with the fields it handles there.
  void ForEachRegister(const std::function<bool(TpTableRegister&, const std::vector<KeptField>&)>& handle);
  bool Disregarded(const TpTableRegister& reg) const;
  bool CancelPressed();
  void HandleFieldList(TpTableRegister& reg, const std::vector<KeptField>& fields);
  void Refuse(TpTableRegister& reg, TpCustomTable& slave, const KeptField& kept);

  TpCustomTable& master_;
  bool checkOnly_;
  TCheckRelationCallerMode mode_;
  const std::vector<const TpTableClass*>& disregard_;
  TCheckRelationProgress* progress_;
  TDeleteParams params_;
  std::string code_;
  std::string givenCode_;
  bool hasGivenCode_ = false;
  db::StorageScope file_;
  bool limited_ = false;
  const CompanyContext* masterCompany_ = nullptr;
  bool shown_ = false;
};

bool RelationRun::Disregarded(const TpTableRegister& reg) const {
  if (mode_ != cmDiscontinuation) return false;
  return std::any_of(disregard_.begin(), disregard_.end(),
                     [&](const TpTableClass* c) { return c && reg.FTableClass().InheritsFrom(*c); });
}

bool RelationRun::CancelPressed() {
  if (!progress_ || !progress_->CancelPressed()) return false;
  params_.MayDelete = false;
  params_.WhyMayNot = "operation stopped by user";
  params_.UserAbort = true;
  return true;
}

db::StorageScope FileOf(const TpTableRegister& reg) {
  const CompanyContext* company = reg.FCompany();
  return company ? db::StorageScope::Company(company->CodeUpper()) : db::StorageScope::Global();
}

void RelationRun::ForEachRegister(
    const std::function<bool(TpTableRegister&, const std::vector<KeptField>&)>& handle) {
  masterCompany_ = master_.ClassType().IsCompanyTable() ? master_.GetCompany() : nullptr;
  std::vector<KeptField> kept;
  for (TpTableRegister* reg : master_.System().AllRegisters()) {
    // A company's record is referred to from its own company and from the global tables only.
    if (masterCompany_ && reg->FCompany() && reg->FCompany() != masterCompany_) continue;
    if (reg->IsBufferTable() || Disregarded(*reg)) continue;
    if (limited_ && !(FileOf(*reg) == file_)) continue;
    const bool treeClass = reg->FindFieldRegister("TREEHASCHILD") != nullptr;
    kept.clear();
    for (const auto& field : reg->FFieldRegs()) {
      const int d = field->IsClassOneOfRelationsTableClass(master_.ClassType(), masterCompany_);
      if (d < 0) continue;
      const TRuntimeRelationDefinition& relation = field->FRuntimeRelationDefinitions()[static_cast<std::size_t>(d)];
      const TOnRelationFailed action = relation.OnRelationFailed;
      bool keep = false;
      if (action != rfAllowFailure)
        keep = checkOnly_ ? (action == rfReportFailure || action == rfAutoAssignMaster)
                          : (action == rfClearField || action == rfDeleteRecord);
      if (!checkOnly_ && treeClass && relation.RelationOptions.Has(roAllowEmptySlaveInTreeFather)) keep = true;
      if (keep) kept.push_back(KeptField{field.get(), &relation});
      if (CancelPressed()) break;
    }
    if (!handle(*reg, kept)) break;
  }
}

TDeleteParams RelationRun::Run(bool creatingSubChild) {
  params_ = TDeleteParams{};
  params_.CreatingSubChild = creatingSubChild;
  // An empty code is what "no reference" looks like: nothing can refer to it.
  if (!hasGivenCode_ && !master_.HasRecord()) return params_;
  code_ = hasGivenCode_ ? givenCode_ : master_.RecordMainCodeField();
  if (code_.empty()) return params_;
  ForEachRegister([&](TpTableRegister& reg, const std::vector<KeptField>& kept) {
    if (params_.MayDelete && !kept.empty()) HandleFieldList(reg, kept);
    return params_.MayDelete;
  });
  if (shown_) progress_->Close();
  return params_;
}

std::vector<db::StorageScope> RelationRun::Files() {
  std::vector<db::StorageScope> files;
  ForEachRegister([&](TpTableRegister& reg, const std::vector<KeptField>& kept) {
    const db::StorageScope file = FileOf(reg);
    if (!kept.empty() && std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    return true;
  });
  return files;
}

void RelationRun::HandleFieldList(TpTableRegister& reg, const std::vector<KeptField>& fields) {
  TableSystem& system = master_.System();
  db::Connection& connection = system.Connection();
  db::StorageScope scope = db::StorageScope::Global();
  if (const CompanyContext* c = reg.FCompany()) {
    if (!connection.InTransaction()) system.EnsureCompanyOpen(*c);
    if (!connection.IsCompanyOpen(c->CodeUpper())) return;
    scope = db::StorageScope::Company(c->CodeUpper());
  }
  // A table never created holds no reference.
  if (!connection.TableExists(scope, reg.GetTableProps().BaseName)) return;

  std::unique_ptr<TpCustomTable> slave = reg.CreateTableInstance(master_);
  if (progress_) {
    if (!shown_) {
      progress_->Show(Format(checkOnly_ ? "checking relations of %s" : "cleaning-up upon deleting %s", {code_}),
                      checkOnly_ || mode_ == cmChangeCode || mode_ == cmDiscontinuation);
      shown_ = true;
    }
    progress_->AddTable(reg.GetDescription(), reg.GetCompanyCode(), slave->GetRecordCount());
  }

  std::string sql = "SELECT COUNT(*) FROM " + connection.QualifiedName(scope, reg.GetTableProps().BaseName) + " WHERE ";
  const auto& registers = reg.FFieldRegs();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const KeptField& f = fields[i];
    if (i > 0) sql += " OR ";
    sql += "(" + db::QuoteIdentifier(f.field->FFldName()) + " = ?";
    const std::string& condition = f.relation->SQLConditionString;
    if (!condition.empty()) {
      const int c = f.relation->ConditionFldIndex;
      if (c < 0 || c >= static_cast<int>(registers.size()))
        system.RaiseProgram(Format("RecordDeleteCheckRelated: the relation of %s.%s has a condition without its field",
                                   {reg.GetTableProps().BaseName, f.field->FFldName()}));
      sql += " and (" + Format(condition, {db::QuoteIdentifier(registers[static_cast<std::size_t>(c)]->FFldName())}) +
             ")";
    }
    sql += ")";
  }
  auto count = connection.Prepare(sql);
  for (std::size_t i = 0; i < fields.size(); ++i) count->BindText(static_cast<int>(i + 1), code_);
  const int64_t candidates = count->Step() ? count->Int(0) : 0;
  count->Reset();
  if (candidates == 0) return;

  slave->First();
  while (params_.MayDelete && slave->HasRecord() && !slave->Eof()) {
    bool deleteRecord = false;
    for (const KeptField& f : fields) {
      const int fieldNo = f.field->FFldIndex();
      if (ReferenceText(*slave, fieldNo) != code_) continue;
      // A father in a tree may lose its reference: it is emptied, never a hit.
      if (f.relation->RelationOptions.Has(roAllowEmptySlaveInTreeFather) && IsTreeFather(*slave)) {
        if (!checkOnly_) ClearReference(*slave, fieldNo);
        continue;
      }
      if (!checkOnly_) {
        if (f.relation->OnRelationFailed == rfClearField) ClearReference(*slave, fieldNo);
        if (f.relation->OnRelationFailed == rfDeleteRecord) {
          deleteRecord = true;
          break;
        }
        continue;
      }
      if (mode_ == cmSubAccountCreation && f.relation->RelationOptions.Has(roAllowTreeFatherMaster)) continue;
      Refuse(reg, *slave, f);
      break;
    }
    if (!params_.MayDelete) break;
    if (deleteRecord)
      slave->DeleteWithoutLog();
    else
      slave->Next();
    if (progress_) progress_->Advance();
    if (CancelPressed()) break;
  }
  slave->Post();
}

void RelationRun::Refuse(TpTableRegister& reg, TpCustomTable& slave, const KeptField& kept) {
  const std::string prefix = reg.IsCompanyTable() ? Format("In company <%s>, ", {reg.GetCompanyCode()}) : "";
  const std::string& slaveObject = reg.GetTableProps().ObjNameSingular;
  const std::string description = slave.RecordFriendlyDescription();
  params_.MayDelete = false;
  switch (mode_) {
    case cmSubAccountCreation:
      params_.WhyMayNot = Format("%syou cannot create a sub-account for <%s> because it is being\r\nused by the %s <%s>.",
                                 {prefix, code_, slaveObject, description});
      break;
    case cmDiscontinuation:
      params_.WhyMayNot = Format("%sthis %s which you are attempting to discontinue is being\r\nused by the %s <%s>.",
                                 {prefix, master_.GetTableProps().ObjNameSingular, slaveObject, description});
      break;
    default:
      params_.WhyMayNot = Format("%sthis %s which you are attempting to delete is being\r\nused by the %s <%s>.",
                                 {prefix, master_.GetTableProps().ObjNameSingular, slaveObject, description});
      break;
  }
  params_.SlaveTableReg = &reg;
  params_.SlaveFieldName = kept.field->FFldName();
  params_.RecordPrimaryCodes = slave.RecordPrimaryCodes();
  params_.MasterTable = &master_;
}

}  // namespace

void RecordDeleteCheckRelated(TpCustomTable& table, TCheckRelationCallerMode mode,
                              const std::vector<const TpTableClass*>& disregard, TDeleteParams& params,
                              TCheckRelationProgress* progress) {
  RelationRun run(table, true, mode, disregard, progress);
  params = run.Run(params.CreatingSubChild);
}

void RecordDeleteCleanupRelated(TpCustomTable& table, TCheckRelationProgress* progress) {
  static const std::vector<const TpTableClass*> none;
  RelationRun run(table, false, cmDeleteRelation, none, progress);
  run.Run(false);
}

void RecordDeleteCleanupRelatedIn(TpCustomTable& table, const std::string& code, const db::StorageScope& file) {
  static const std::vector<const TpTableClass*> none;
  RelationRun run(table, false, cmDeleteRelation, none, nullptr);
  run.LimitTo(code, file);
  run.Run(false);
}

std::vector<db::StorageScope> RecordDeleteCleanupFiles(TpCustomTable& table) {
  static const std::vector<const TpTableClass*> none;
  return RelationRun(table, false, cmDeleteRelation, none, nullptr).Files();
}

}  // namespace kelm
