// Changing the code (field 0) of a record everywhere: one set-based UPDATE
// per field that relates to the table, in every table that may hold one,
// then the record itself. Codes are bound values; names enter the SQL only
// through the engine's quoting; the only SQL text taken as it stands is a
// relation's condition, declared in code. Every update raises the row
// version, so that a session still holding a changed record cannot post the
// old code back over it.
//
// Every statement is prepared before anything changes, so that one the
// database refuses stops the change while every file is as it was. The
// updates then run as multi-file work: the file of the record first, then
// the references in each other company, one file each.
#include <algorithm>

#include "data/company_context.h"
#include "data/custom_table.h"
#include "data/engine/connection.h"
#include "data/engine/db_error.h"
#include "data/engine/table_cursor.h"
#include "data/multi_file_work.h"
#include "data/table_class.h"
#include "data/table_register.h"
#include "foundation/format.h"
#include "foundation/utf8.h"

namespace kelm {
namespace {

// The module option of a company whose documents are copied into another.
constexpr TKELMuserOption kHasAutoCopy = 12;
constexpr const char* kCodeChangeWork = "ChangePrimaryCode";

// How the values of a field that refers to the changed record are rewritten.
enum class CodeRule {
  OneToOne,      // the old code becomes the new one
  DottedPrefix,  // a directory node with children: "old.rest" becomes "new.rest" (and old becomes new)
  Prefix,        // a chart node: every value beginning with the old code gets the new code instead
};

// What the work needs to run again after a stop: kept in its intent.
struct CodeChange {
  std::string className;
  std::string company;  // upper-case code of the record's company; empty for a global table
  std::string oldCode;
  std::string newCode;
  CodeRule rule = CodeRule::OneToOne;
  bool treeWithChildren = false;
  bool changeOwn = false;

  MultiFileWork::Arguments ToArguments() const {
    return {className, company, oldCode, newCode, std::to_string(static_cast<int>(rule)),
            treeWithChildren ? "1" : "0", changeOwn ? "1" : "0"};
  }
  static CodeChange From(TableSystem& system, const MultiFileWork::Arguments& a) {
    if (a.size() != 7 || a[4].size() != 1 || a[4][0] < '0' || a[4][0] > '2')
      system.RaiseProgram("ChangePrimaryCodeValue: the record of an unfinished change is damaged");
    return CodeChange{a[0], a[1], a[2], a[3], static_cast<CodeRule>(a[4][0] - '0'), a[5] == "1", a[6] == "1"};
  }
};

// One statement that rewrites one field, ready to run.
struct UpdateTarget {
  std::size_t registerIndex;  // among the registers searched
  db::StorageScope scope;
  std::unique_ptr<db::Statement> statement;
};

class CodeUpdate {
 public:
  CodeUpdate(db::Connection& connection, const std::string& oldCode, const std::string& newCode)
      : connection_(connection),
        oldCode_(oldCode),
        newCode_(newCode),
        oldLength_(static_cast<int64_t>(utf8::Length(oldCode))),
        newLength_(static_cast<int64_t>(utf8::Length(newCode))) {}

  // `withEqual`: the dotted prefix rule also takes the value equal to the old code.
  std::unique_ptr<db::Statement> Prepare(const std::string& table, const std::string& fieldName, int width,
                                         CodeRule rule, bool withEqual, const std::string& condition) {
    const std::string field = db::QuoteIdentifier(fieldName);
    const std::string version = db::QuoteIdentifier(db::kRowVersionColumn);
    const std::string set = "UPDATE " + table + " SET " + field;
    const std::string bump = ", " + version + " = " + version + " + 1";
    if (rule == CodeRule::OneToOne) {
      auto s = connection_.Prepare(set + " = ?" + bump + " WHERE " + field + " = ?" + condition);
      s->BindText(1, newCode_);
      s->BindText(2, oldCode_);
      return s;
    }
    // The new code followed by what came after the old one, cut to the field's width.
    const bool dotted = rule == CodeRule::DottedPrefix;
    std::string sql = set + " = CAST(? AS TEXT) || substr(" + field + ", ?, ?)" + bump + " WHERE (substr(" + field +
                      ", 1, ?) = ?";
    if (dotted && withEqual) sql += " OR " + field + " = ?";
    sql += ")" + condition;
    auto s = connection_.Prepare(sql);
    const int64_t prefixLength = dotted ? oldLength_ + 1 : oldLength_;
    int n = 0;
    s->BindText(++n, newCode_);
    s->BindInt(++n, oldLength_ + 1);
    s->BindInt(++n, std::max<int64_t>(0, width - newLength_));
    s->BindInt(++n, prefixLength);
    s->BindText(++n, dotted ? oldCode_ + "." : oldCode_);
    if (dotted && withEqual) s->BindText(++n, oldCode_);
    return s;
  }

  void Run(const std::string& table, const std::string& fieldName, int width, CodeRule rule, bool withEqual,
           const std::string& condition) {
    Prepare(table, fieldName, width, rule, withEqual, condition)->Execute();
  }

 private:
  db::Connection& connection_;
  const std::string& oldCode_;
  const std::string& newCode_;
  int64_t oldLength_;
  int64_t newLength_;
};

// The tables that may refer to a record of `own`: a company table's own
// company; for a global table every company, then the global tables.
std::vector<TpTableRegister*> SearchedRegisters(TpCustomTable& own) {
  TableSystem& system = own.System();
  std::vector<TpTableRegister*> searched;
  auto search = [&](const std::vector<TpTableRegister*>& registers) {
    for (TpTableRegister* r : registers)
      if (!r->IsBufferTable()) searched.push_back(r);
  };
  if (own.ClassType().IsCompanyTable()) {
    search(system.CompanyRegisters(*own.GetCompany()));
  } else {
    for (const CompanyContext* c : system.Companies()) search(system.CompanyRegisters(*c));
    search(system.GlobalRegisters());
  }
  return searched;
}

// Every field to update, with its statement. Companies are opened here,
// outside any transaction, as an embedded database needs. `narrowest` is the
// width of the narrowest field that takes the code.
std::vector<UpdateTarget> PrepareTargets(TpCustomTable& own, const std::vector<TpTableRegister*>& searched,
                                         CodeUpdate& update, CodeRule rule, int& narrowest) {
  TableSystem& system = own.System();
  db::Connection& connection = system.Connection();
  const CompanyContext* masterCompany = own.ClassType().IsCompanyTable() ? own.GetCompany() : nullptr;
  std::vector<UpdateTarget> targets;
  for (std::size_t ri = 0; ri < searched.size(); ++ri) {
    TpTableRegister& reg = *searched[ri];
    std::string table;
    db::StorageScope scope = db::StorageScope::Global();
    for (const auto& field : reg.FFieldRegs()) {
      const int d = field->IsClassOneOfRelationsTableClass(own.ClassType(), masterCompany);
      if (d < 0) continue;
      if (table.empty()) {
        if (const CompanyContext* c = reg.FCompany()) {
          system.EnsureCompanyOpen(*c);
          scope = db::StorageScope::Company(c->CodeUpper());
        }
        // A table never created holds no reference.
        if (!connection.TableExists(scope, reg.GetTableProps().BaseName)) break;
        table = connection.QualifiedName(scope, reg.GetTableProps().BaseName);
      }
      const TRuntimeRelationDefinition& def = field->FRuntimeRelationDefinitions()[static_cast<std::size_t>(d)];
      std::string condition;
      if (!def.SQLConditionString.empty()) {
        const auto& fields = reg.FFieldRegs();
        if (def.ConditionFldIndex < 0 || def.ConditionFldIndex >= static_cast<int>(fields.size()))
          system.RaiseProgram(Format("ChangePrimaryCodeValue: the relation of %s.%s has a condition without its field",
                                     {reg.GetTableProps().BaseName, field->FFldName()}));
        const std::string& conditionField = fields[static_cast<std::size_t>(def.ConditionFldIndex)]->FFldName();
        condition = " and (" + Format(def.SQLConditionString, {db::QuoteIdentifier(conditionField)}) + ")";
      }
      narrowest = std::min(narrowest, field->FFldSize());
      targets.push_back(
          UpdateTarget{ri, scope, update.Prepare(table, field->FFldName(), field->FFldSize(), rule, true, condition)});
    }
  }
  return targets;
}

db::StorageScope ScopeOf(const TpCustomTable& table) {
  const CompanyContext* company = table.ClassType().IsCompanyTable() ? table.GetCompany() : nullptr;
  return company ? db::StorageScope::Company(company->CodeUpper()) : db::StorageScope::Global();
}

}  // namespace

bool TpCustomTable::AllowChangePrimaryCodeValue(std::string_view newCode, std::string_view oldCode,
                                                std::string& whyNotMessage, bool& autocopyWarningEnabled) {
  (void)oldCode;
  autocopyWarningEnabled = false;
  if (!TableAllowChangeOfCode()) {
    whyNotMessage = "this table does not allow changing of its objects code";
    return false;
  }
  if (!newCode.empty()) {
    RaiseIfUnbound("AllowChangePrimaryCodeValue");
    auto s = system_->Connection().Prepare("SELECT 1 FROM " + SQLTableName() + " WHERE " +
                                           db::QuoteIdentifier(fieldProps_.at(0).Name) + " = ? LIMIT 1");
    s->BindText(1, newCode);
    const bool used = s->Step();
    s->Reset();
    if (used) {
      whyNotMessage = "this code is already used in this table";
      return false;
    }
  }
  return true;
}

TpCustomTable::TCodeChangeResult TpCustomTable::ChangePrimaryCodeValue(
    std::string_view newCodeText, bool changeTheCodeOfTheCurrentTable,
    const TRecordScanOdometerAbortWithInfo& userOdometerAbort) {
  RaiseIfUnbound("ChangePrimaryCodeValue");
  BrowseCursor();
  const std::string& baseName = GetTableProps().BaseName;
  if (storedFieldCount_ == 0 || fieldProps_[0].Kind != db::pdkString)
    RaiseProgram(Format("ChangePrimaryCodeValue: the first field of %s is not a code", {baseName}));
  if (!cursor_->HasRecord()) RaiseProgram(Format("ChangePrimaryCodeValue: %s has no current record", {baseName}));
  DataServices& services = system_->Services();
  CodeChange change;
  change.className = ClassType().Name();
  change.company = ClassType().IsCompanyTable() ? company_->CodeUpper() : std::string();
  change.oldCode = RecordMainCodeField();
  change.newCode = std::string(newCodeText);
  change.changeOwn = changeTheCodeOfTheCurrentTable;
  const std::string& oldCode = change.oldCode;
  const std::string& newCode = change.newCode;

  std::string whyNot;
  bool autocopyWarning = false;
  const bool allowed = newCode.empty() ? (whyNot = "the new code is empty", false)
                                       : AllowChangePrimaryCodeValue(newCode, oldCode, whyNot, autocopyWarning);
  if (!allowed) return {false, whyNot};

  // What the changed record is decides how references change.
  if (const TTreeType tree = TreeType(); tree != TreeTypeNone) {
    change.treeWithChildren = TreeRecordHasChildren();
    if (tree == TreeTypeDirectory && change.treeWithChildren) change.rule = CodeRule::DottedPrefix;
    if (tree == TreeTypeChart && (change.treeWithChildren || TreeRecordHasFather())) change.rule = CodeRule::Prefix;
  }

  try {
    // The width check and the statements, before anything changes.
    int narrowest = fieldProps_[0].Length;
    {
      CodeUpdate update(system_->Connection(), oldCode, newCode);
      PrepareTargets(*this, SearchedRegisters(*this), update, change.rule, narrowest);
    }
    if (static_cast<int>(utf8::Length(newCode)) > narrowest)
      return {false, Format("the new code is longer than %d characters", {narrowest})};
    MultiFileWork::Run(*system_, kCodeChangeWork, change.ToArguments(),
                       [&](MultiFileWork& work) { RunCodeChange(work, userOdometerAbort); });
  } catch (...) {
    // Rolled back: the record is read again as it stands.
    try {
      if (cursor_) {
        if (cursor_->state() != db::TableCursor::State::Browse) cursor_->Cancel();
        cursor_->Refresh();
      }
    } catch (const db::DbError&) {
    }
    try {
      throw;
    } catch (const db::DbError& e) {
      if (e.kind() == db::DbErrorKind::Misuse) throw;
      services.LogRuntimeError(Format("ChangePrimaryCodeValue: %s", {e.what()}));
      return {};
    }
  }

  if (changeTheCodeOfTheCurrentTable)
    services.LogEvent("CODECHNG", kEventKindOperatingEvent, true, Format("code of %s changed from %s to %s", {GetDescription(), oldCode, newCode}));
  const CompanyContext* current = system_->CurrentCompany();
  if (autocopyWarning && current && current->HasOption(kHasAutoCopy))
    return {true,
            "Since this company is the source for another company, this code should also be changed in the target "
            "company"};
  return {true, {}};
}

// The work itself, on this table's record or, after a stop, on a new
// instance of its class: the file of the record with its references there
// and the record, then the references of each other company, a step each.
void TpCustomTable::RunCodeChange(MultiFileWork& work, const TRecordScanOdometerAbortWithInfo& odometer) {
  const CodeChange change = CodeChange::From(*system_, work.Args());
  const std::string& oldCode = change.oldCode;
  const std::string& newCode = change.newCode;
  db::Connection& connection = system_->Connection();
  CodeUpdate update(connection, oldCode, newCode);
  const std::vector<TpTableRegister*> searched = SearchedRegisters(*this);
  int narrowest = fieldProps_[0].Length;
  std::vector<UpdateTarget> targets = PrepareTargets(*this, searched, update, change.rule, narrowest);
  const db::StorageScope ownScope = ScopeOf(*this);

  // The record's own file first: a change the database refuses there (a
  // code that collides) then stops the work before any file has changed.
  std::vector<db::StorageScope> scopes{ownScope};
  for (const UpdateTarget& t : targets)
    if (std::find(scopes.begin(), scopes.end(), t.scope) == scopes.end()) scopes.push_back(t.scope);

  for (const db::StorageScope& scope : scopes) {
    const bool own = scope == ownScope;
    work.Step(own ? "record" : "references " + scope.companyCode, scope, [&] {
      std::size_t next = 0;
      for (std::size_t ri = 0; ri < searched.size(); ++ri) {
        while (next < targets.size() && targets[next].registerIndex < ri) ++next;
        const CompanyContext* company = searched[ri]->FCompany();
        if (!(scope == (company ? db::StorageScope::Company(company->CodeUpper()) : db::StorageScope::Global())))
          continue;
        if (odometer) {
          odometer(static_cast<int64_t>(ri + 1), "");
          if (next < targets.size() && targets[next].registerIndex == ri)
            odometer(static_cast<int64_t>(ri + 1), searched[ri]->GetDescription());
        }
        for (; next < targets.size() && targets[next].registerIndex == ri; ++next) targets[next].statement->Execute();
      }
      if (!own) return;
      if (change.changeOwn) {
        const std::string table = SQLTableName();
        const TpFieldProps& code = fieldProps_[0];
        if (change.treeWithChildren) {
          // The codes under the node and the fathers that name them; then the
          // children of the node itself.
          update.Run(table, code.Name, code.Length, change.rule, false, {});
          const int father = FieldPropsIndex("TREEFATHER", db::pdkString);
          if (father >= 0) {
            const TpFieldProps& f = fieldProps_[static_cast<std::size_t>(father)];
            update.Run(table, f.Name, f.Length, change.rule, false, {});
            update.Run(table, f.Name, f.Length, CodeRule::OneToOne, false, {});
          }
        }
        SetOrderPrimary();
        cursor_->Refresh();
        if (SeekExact({TpKey(oldCode)})) {
          update.Run(table, code.Name, code.Length, CodeRule::OneToOne, false, {});
          cursor_->Refresh();
          if (SeekExact({TpKey(newCode)})) {
            // The record is written once more, so that what follows a change of its code happens.
            Edit();
            AfterFieldWrite(code);
            Post();
          }
        }
        if (TreeType() != TreeTypeNone) {
          TpCustomTable& tree = register_->GetPublicTable();
          tree.RebuildTreeLeaders(newCode);
          tree.SetOrderPrimary();
        }
      }
      Refresh();
      AfterChangePrimaryCodeValue(oldCode, newCode);
    });
  }
}

void TpCustomTable::ResumeCodeChange(MultiFileWork& work) {
  TableSystem& system = work.System();
  const CodeChange change = CodeChange::From(system, work.Args());
  for (TpTableRegister* reg : system.AllRegisters()) {
    if (reg->FTableClass().Name() != change.className) continue;
    const CompanyContext* company = reg->FCompany();
    if ((company ? company->CodeUpper() : std::string()) != change.company) continue;
    std::unique_ptr<TpCustomTable> own = CreateOfClass(reg->FTableClass(), system, company);
    own->SetOrderPrimary();
    own->RunCodeChange(work, {});
    return;
  }
  system.RaiseProgram(Format("ChangePrimaryCodeValue: the table %s of an unfinished change is not registered",
                             {change.className}));
}

namespace {
const bool kCodeChangeResumable = (MultiFileWork::RegisterKind(kCodeChangeWork, &TpCustomTable::ResumeCodeChange), true);
}  // namespace

}  // namespace kelm
