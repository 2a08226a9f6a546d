#include "accounting/branch_flag_fields.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "data/export_needed_flags.h"
#include "data/custom_table.h"
#include "data/engine/connection.h"
#include "data/engine/sql_dialect.h"
#include "data/query.h"
#include "data/table_system.h"

namespace kelm {

namespace {

std::mutex& RegistryMutex() {
  static std::mutex mutex;
  return mutex;
}
std::vector<TBranchFlagField>& Registry() {
  static std::vector<TBranchFlagField> fields;
  return fields;
}
bool Same(const TBranchFlagField& f, const TpTableClass& tableClass, std::string_view fieldName) {
  return f.TableClass == &tableClass && f.FieldName == fieldName;
}

}  // namespace

void RegisterBranchFlagField(const TpTableClass& tableClass, std::string_view fieldName) {
  std::lock_guard lock(RegistryMutex());
  auto& fields = Registry();
  if (std::none_of(fields.begin(), fields.end(), [&](const auto& f) { return Same(f, tableClass, fieldName); }))
    fields.push_back({&tableClass, std::string(fieldName)});
}

void UnregisterBranchFlagField(const TpTableClass& tableClass, std::string_view fieldName) {
  std::lock_guard lock(RegistryMutex());
  std::erase_if(Registry(), [&](const auto& f) { return Same(f, tableClass, fieldName); });
}

std::vector<TBranchFlagField> RegisteredBranchFlagFields() {
  std::lock_guard lock(RegistryMutex());
  return Registry();
}

int64_t ResetBranchFlagPosition(TableSystem& system, const CompanyContext& company, int rank) {
  if (rank < 1 || rank > kBranchFlagPositions) return 0;
  int64_t changed = 0;
  db::Transaction transaction(system.Connection());
  for (const TBranchFlagField& entry : RegisteredBranchFlagFields()) {
    // A table the company's modules leave out has no rows to reset.
    std::string notApplicable;
    if (!system.IsRegistered(*entry.TableClass) || !system.FindRegister(*entry.TableClass, &company, notApplicable))
      continue;
    std::unique_ptr<TpCustomTable> table = TpCustomTable::CreateOfClass(*entry.TableClass, system, &company);
    const db::PhysicalTable& physical = table->PhysicalTable();
    if (!system.Connection().TableExists(physical.scope, physical.baseName)) continue;
    const std::string field = db::QuoteIdentifier(entry.FieldName);
    // The characters before the position, "T", the characters after it; a
    // string too short to reach the position already reads "T" there.
    TpQuery query(system, "ResetBranchFlagPosition");
    query.Add("update " + table->SQLTableName() + " set " + field + " = substr(" + field + ", 1, ?) || 'T' || substr(" +
              field + ", ?) where length(" + field + ") >= ? and substr(" + field + ", ?, 1) <> 'T'");
    query.SetParams({int64_t{rank - 1}, int64_t{rank + 1}, int64_t{rank}, int64_t{rank}});
    changed += query.ExecSQL();
  }
  transaction.Commit();
  return changed;
}

}  // namespace kelm
