// Which branches a document still goes to. "EXPORTNEEDED" keeps one flag per
// branch, at the branch's rank; the branch table belongs to a higher layer
// and is reached through its installed class.
#include "data/company_context.h"
#include "data/late_master_classes.h"
#include "data/xact_document_table.h"

namespace kelm {
namespace {

// The rank (1 to 36) of the company's branch of that code; 0 when the branch
// is unknown or its rank cannot be read.
int BranchRankOf(TpXactTblDoc& document, std::string_view branchCode) {
  const TpTableClass* branches = LateMasterClass(TLateMaster::Branch);
  if (branches == nullptr || branchCode.empty()) return 0;
  TpCustomTable& branch = TpCustomTable::PublicTableOf(*branches, document.GetCompany());
  branch.SetOrderPrimary();
  if (!branch.SeekExact({TpKey(branchCode)})) return 0;
  const int rankField = branch.FieldPropsIndex("BRANCHRANK");
  return rankField < 0 ? 0 : ReadBranchRank(branch.FldRdString(rankField));
}

}  // namespace

void TpXactTblDoc::SetBranchExportFlag(std::string_view aBranchCode, TExportNeededFlag aFlag) {
  const int rank = BranchRankOf(*this, aBranchCode);
  if (rank == 0) return;
  SetExportNeeded(WithExportFlagAtRank(GetExportNeeded(), rank, aFlag));
}

TExportNeededFlag TpXactTblDoc::GetBranchExportFlag(std::string_view aBranchCode) {
  const int rank = BranchRankOf(*this, aBranchCode);
  if (rank == 0) return efToBeExported;
  return ExportFlagAtRank(GetExportNeeded(), rank);
}

bool TpXactTblDoc::IsRecordExportable(std::string_view aDestinationBranch, TpDate aFromDate, TpDate aToDate) {
  const std::string branch = FldRdString(BRANCH);
  const CompanyContext* company = GetCompany();
  const std::string currentBranch = company ? company->ValidateBranchCode({}) : std::string();
  if (branch != currentBranch && branch != aDestinationBranch) return false;
  if (GetBranchExportFlag(aDestinationBranch) == efExported) return false;
  if (aFromDate == 0 || aToDate == 0) return true;
  const TpDate inputDate = GetInputDate();
  return aFromDate <= inputDate && inputDate <= aToDate;
}

void TpXactTblDoc::StampRecordAsHasBeenExported(std::string_view aDestinationBranchCode) {
  FldWrTimeStamp(LASTEDITIMPORTDATE, FldRdTimeStamp(EDITDATE));
  SetBranchExportFlag(aDestinationBranchCode, efExported);
}

}  // namespace kelm
