// Which branches an auxiliary account still has to be sent to: one flag per
// branch, at the branch's rank, and whether the account goes to a branch at
// all (its category decides).
#include <exception>
#include <string>

#include "accounting/auxiliary/aux_category_table.h"
#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/branch_table.h"

namespace kelm {
namespace {

bool ValidRank(int rank) { return rank >= 1 && rank <= kBranchFlagPositions; }

bool CategoryGoesToBranch(std::string_view category, std::string_view branch, const CompanyContext* company) {
  auto* found = static_cast<TTblAuxCategory*>(
      category.empty() ? nullptr : TpCustomTable::PublicFindOf(TTblAuxCategory::StaticClass(), category, company));
  return found && found->GetIsExportedToBranchFlag(branch) == 0;
}

}  // namespace

void TTblAuxilAct::SetBranchExportFlag(std::string_view aBranch, TExportNeededFlag aFlag) {
  // The exchange marks records while it runs: a flag it cannot set must not stop it.
  try {
    if (!TTblBranch::IsBranchCodeExists(aBranch, *GetCompany())) {
      SetExportNeeded(GetExportNeeded());
      return;
    }
    const int rank = TTblBranch::RankOfBranch(aBranch, *GetCompany());
    if (!ValidRank(rank)) return;
    SetExportNeeded(WithExportFlagAtRank(FldRdString(EXPORTNEEDED), rank, aFlag));
  } catch (const std::exception&) {
  }
}

bool TTblAuxilAct::GetBranchExportFlag(std::string_view aBranch) {
  try {
    if (!TTblBranch::IsBranchCodeExists(aBranch, *GetCompany())) return true;
    const int rank = TTblBranch::RankOfBranch(aBranch, *GetCompany());
    if (!ValidRank(rank)) return false;
    return ExportFlagAtRank(FldRdString(EXPORTNEEDED), rank) == efExported;
  } catch (const std::exception&) {
    return false;
  }
}

bool TTblAuxilAct::IsAuxilExportableToBranch(std::string_view aCode, std::string_view aBranch) {
  SetOrderPrimary();
  if (aCode.empty() || !SeekExact({TpKey(aCode)})) return false;
  if (!GetTreeHasChild()) return CategoryGoesToBranch(FldRdString(CATEGORY), aBranch, GetCompany());
  // The terminal accounts of the subtree, father excluded, until one goes.
  std::vector<std::string> fathers{std::string(aCode)};
  bool exportable = false;
  for (int depth = GetTableProps().MainCodeSize; depth > 0 && !fathers.empty() && !exportable; --depth) {
    std::vector<std::string> next;
    for (const std::string& father : fathers) {
      TTblAuxilAct& clone = GetTableAuxilActClone();
      for (const std::string& code : ChildCodes(father)) {
        if (!clone.SeekExact({TpKey(code)})) continue;
        if (clone.GetTreeHasChild()) {
          next.push_back(code);
        } else if (CategoryGoesToBranch(clone.FldRdString(CATEGORY), aBranch, GetCompany())) {
          exportable = true;
          break;
        }
      }
      if (exportable) break;
    }
    fathers.swap(next);
  }
  GetTableAuxilActClone().SetOrderPrimary();
  return exportable;
}

}  // namespace kelm
