// Changing the code (field 0) of a record everywhere: one set-based UPDATE
// per field that relates to the table, in every table that may hold one,
// then the record itself, all in one database transaction. Codes are bound
// values; names enter the SQL only through the engine's quoting; the only
// SQL text taken as it stands is a relation's condition, declared in code.
// Every update raises the row version, so that a session still holding a
// changed record cannot post the old code back over it.
#include <algorithm>

#include "data/company_context.h"
#include "data/custom_table.h"
#include "data/engine/connection.h"
#include "data/engine/db_error.h"
#include "data/engine/table_cursor.h"
#include "data/table_register.h"
#include "foundation/format.h"
#include "foundation/utf8.h"

namespace kelm {
namespace {

// The module option of a company whose documents are copied into another.
constexpr TKELMuserOption kHasAutoCopy = 12;

// How the values of a field that refers to the changed record are rewritten.
enum class CodeRule {
  OneToOne,      // the old code becomes the new one
  DottedPrefix,  // a directory node with children: "old.rest" becomes "new.rest" (and old becomes new)
  Prefix,        // a chart node: every value beginning with the old code gets the new code instead
};

struct UpdateTarget {
  std::size_t registerIndex;  // among the registers searched
  std::string table;          // quoted and qualified
  std::string field;
  int width;
  std::string condition;  // " and (...)" from the relation's declaration, or empty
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
  void Run(const std::string& table, const std::string& fieldName, int width, CodeRule rule, bool withEqual,
           const std::string& condition) {
    const std::string field = db::QuoteIdentifier(fieldName);
    const std::string version = db::QuoteIdentifier(db::kRowVersionColumn);
    const std::string set = "UPDATE " + table + " SET " + field;
    const std::string bump = ", " + version + " = " + version + " + 1";
    if (rule == CodeRule::OneToOne) {
      auto s = connection_.Prepare(set + " = ?" + bump + " WHERE " + field + " = ?" + condition);
      s->BindText(1, newCode_);
      s->BindText(2, oldCode_);
      s->Execute();
      return;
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
    s->Execute();
  }

 private:
  db::Connection& connection_;
  const std::string& oldCode_;
  const std::string& newCode_;
  int64_t oldLength_;
  int64_t newLength_;
};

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

bool TpCustomTable::ChangePrimaryCodeValue(std::string_view newCodeText, bool changeTheCodeOfTheCurrentTable,
                                           const TRecordScanOdometerAbortWithInfo& userOdometerAbort) {
  RaiseIfUnbound("ChangePrimaryCodeValue");
  BrowseCursor();
  const std::string& baseName = GetTableProps().BaseName;
  if (storedFieldCount_ == 0 || fieldProps_[0].Kind != db::pdkString)
    RaiseProgram(Format("ChangePrimaryCodeValue: the first field of %s is not a code", {baseName}));
  if (!cursor_->HasRecord()) RaiseProgram(Format("ChangePrimaryCodeValue: %s has no current record", {baseName}));
  DataServices& services = system_->Services();
  db::Connection& connection = system_->Connection();
  const std::string oldCode = RecordMainCodeField();
  const std::string newCode(newCodeText);

  std::string whyNot;
  bool autocopyWarning = false;
  const bool allowed = newCode.empty() ? (whyNot = "the new code is empty", false)
                                       : AllowChangePrimaryCodeValue(newCode, oldCode, whyNot, autocopyWarning);
  if (!allowed) {
    services.ShowWarning(whyNot);
    return false;
  }

  // What the changed record is decides how references change.
  CodeRule rule = CodeRule::OneToOne;
  bool treeWithChildren = false;
  if (const TTreeType tree = TreeType(); tree != TreeTypeNone) {
    treeWithChildren = TreeRecordHasChildren();
    if (tree == TreeTypeDirectory && treeWithChildren) rule = CodeRule::DottedPrefix;
    if (tree == TreeTypeChart && (treeWithChildren || TreeRecordHasFather())) rule = CodeRule::Prefix;
  }

  // The tables that may refer to the record: a company table's own company;
  // for a global table every company, then the global tables.
  std::vector<TpTableRegister*> searched;
  const CompanyContext* masterCompany = ClassType().IsCompanyTable() ? company_ : nullptr;
  auto search = [&](const std::vector<TpTableRegister*>& registers) {
    for (TpTableRegister* r : registers)
      if (!r->IsBufferTable()) searched.push_back(r);
  };
  if (masterCompany) {
    search(system_->CompanyRegisters(*masterCompany));
  } else {
    for (const CompanyContext* c : system_->Companies()) search(system_->CompanyRegisters(*c));
    search(system_->GlobalRegisters());
  }

  // Every field to update, found before the transaction: companies are
  // opened here, which an embedded database cannot do inside one.
  std::vector<UpdateTarget> targets;
  int narrowest = fieldProps_[0].Length;
  for (std::size_t ri = 0; ri < searched.size(); ++ri) {
    TpTableRegister& reg = *searched[ri];
    std::string table;
    for (const auto& field : reg.FFieldRegs()) {
      const int d = field->IsClassOneOfRelationsTableClass(ClassType(), masterCompany);
      if (d < 0) continue;
      if (table.empty()) {
        db::StorageScope scope = db::StorageScope::Global();
        if (const CompanyContext* c = reg.FCompany()) {
          system_->EnsureCompanyOpen(*c);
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
          RaiseProgram(Format("ChangePrimaryCodeValue: the relation of %s.%s has a condition without its field",
                              {reg.GetTableProps().BaseName, field->FFldName()}));
        const std::string& conditionField = fields[static_cast<std::size_t>(def.ConditionFldIndex)]->FFldName();
        condition = " and (" + Format(def.SQLConditionString, {db::QuoteIdentifier(conditionField)}) + ")";
      }
      narrowest = std::min(narrowest, field->FFldSize());
      targets.push_back(UpdateTarget{ri, table, field->FFldName(), field->FFldSize(), std::move(condition)});
    }
  }
  if (static_cast<int>(utf8::Length(newCode)) > narrowest) {
    services.ShowWarning(Format("the new code is longer than %d characters", {narrowest}));
    return false;
  }

  CodeUpdate update(connection, oldCode, newCode);
  try {
    db::Transaction transaction(connection);
    std::size_t next = 0;
    for (std::size_t ri = 0; ri < searched.size(); ++ri) {
      const auto count = static_cast<int64_t>(ri + 1);
      if (userOdometerAbort) userOdometerAbort(count, "");
      if (next < targets.size() && targets[next].registerIndex == ri && userOdometerAbort)
        userOdometerAbort(count, searched[ri]->GetDescription());
      for (; next < targets.size() && targets[next].registerIndex == ri; ++next) {
        const UpdateTarget& t = targets[next];
        update.Run(t.table, t.field, t.width, rule, true, t.condition);
      }
    }
    if (changeTheCodeOfTheCurrentTable) {
      const std::string own = SQLTableName();
      const TpFieldProps& code = fieldProps_[0];
      if (treeWithChildren) {
        // The codes under the node and the fathers that name them; then the
        // children of the node itself.
        update.Run(own, code.Name, code.Length, rule, false, {});
        const int father = FieldPropsIndex("TREEFATHER", db::pdkString);
        if (father >= 0) {
          const TpFieldProps& f = fieldProps_[static_cast<std::size_t>(father)];
          update.Run(own, f.Name, f.Length, rule, false, {});
          update.Run(own, f.Name, f.Length, CodeRule::OneToOne, false, {});
        }
      }
      SetOrderPrimary();
      cursor_->Refresh();
      if (SeekExact({TpKey(oldCode)})) {
        update.Run(own, code.Name, code.Length, CodeRule::OneToOne, false, {});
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
    transaction.Commit();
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
      return false;
    }
  }

  if (changeTheCodeOfTheCurrentTable)
    services.LogEvent("CODECHNG", Format("code of %s changed from %s to %s", {GetDescription(), oldCode, newCode}));
  const CompanyContext* current = system_->CurrentCompany();
  if (autocopyWarning && current && current->HasOption(kHasAutoCopy))
    services.ShowWarning(
        "Since this company is the source for another company, this code should also be changed in the target "
        "company");
  return true;
}

}  // namespace kelm
