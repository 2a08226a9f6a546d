#pragma once
// The company tables whose records carry per-branch export-needed strings
// (auxiliary accounts, stock items, document headers, ...). Each owning
// subsystem registers its table class and field once at start-up; the branch
// table reaches them all through this list when a branch takes a rank that
// belonged to a deleted branch, so that every record is sent to the new
// branch whatever the old one had received.
#include <string>
#include <string_view>
#include <vector>

namespace kelm {

class CompanyContext;
class TableSystem;
class TpTableClass;

struct TBranchFlagField {
  const TpTableClass* TableClass = nullptr;
  std::string FieldName;
};

// Adds a company table's field holding an export-needed string; adding the
// same pair again changes nothing.
void RegisterBranchFlagField(const TpTableClass& tableClass, std::string_view fieldName);
void UnregisterBranchFlagField(const TpTableClass& tableClass, std::string_view fieldName);
std::vector<TBranchFlagField> RegisteredBranchFlagFields();

// Puts "T" (to be exported) at the rank's position in every registered string
// of the company's records, in one transaction. Tables the system of tables
// does not know, or that do not exist yet in the company, are skipped; shorter
// strings already read "T" there. Gives the number of records changed.
int64_t ResetBranchFlagPosition(TableSystem& system, const CompanyContext& company, int rank);

}  // namespace kelm
