#include "app/core/company.h"

#include <algorithm>

#include "foundation/debug_mode.h"
#include "foundation/program_exceptions.h"

namespace kelm {

TpCompanyRecord DemoCompanyRecord() {
  TpCompanyRecord r;
  r.fullName = "KELM2 Demo Company";
  r.options = {HasAccounting, HasScheduler, HasFixedAssets, HasInvoicing,
               HasStock,      HasTagPrint,  HasProduction,  HasPayroll};
  return r;
}

TpCompany::TpCompany(const std::filesystem::path& folder, int number)
    : code_(CompanyCodeFromFolderName(folder.filename().string())), folder_(folder), number_(number) {}

void TpCompany::SetCompanyRecord(const TpCompanyRecord& record, const TUserOptionSet& installationOptions) {
  recordInFile_ = record;
  record_ = record;
  // The installation decides the installation-wide options, whatever the file holds.
  TUserOptionSet inForce;
  for (TKELMuserOption o = 0; o <= kMaxUserOption; ++o) {
    bool global = o >= kFirstGlobalOption && o <= kLastGlobalOption;
    if (global ? installationOptions.Has(o) : record.options.Has(o)) inForce.Include(o);
  }
  record_.options = inForce;
  hasChartAuxilJournal_ = inForce.Has(HasAccounting) || inForce.Has(HasFixedAssets) || inForce.Has(HasInvoicing);
}

bool TpCompany::SaveCompanyRecordIfChanged(const TpCompanyRecord& before) const {
  if (recordInFile_ == before) return false;
  WriteCompanyRecord(ConfigFile().string(), recordInFile_);
  return true;
}

bool TpCompany::BranchExists(std::string_view code) const {
  if (branchCodes_.empty()) return code == kMainBranchCode;  // only the main branch
  return std::find(branchCodes_.begin(), branchCodes_.end(), code) != branchCodes_.end();
}

std::string TpCompany::ValidateBranchCode(std::string_view branch) const {
  if (branch.empty()) branch = currentBranch_;
  if (BranchExists(branch)) return std::string(branch);
  if (BranchExists(kMainBranchCode) || branchCodes_.empty()) return std::string(kMainBranchCode);
  return branchCodes_.front();
}

std::unique_ptr<TpCompany> LoadCompany(const CompanyFolder& found, int number,
                                       const TUserOptionSet& installationOptions) {
  auto company = std::make_unique<TpCompany>(found.code, std::filesystem::path(found.folder), number);
  std::string loadError = found.loadErrorMsg;
  TpCompanyRecord record;
  std::string message;
  CompanyConfigRead read = ReadCompanyRecord(company->ConfigFile().string(), record, &message);
  if (read == CompanyConfigRead::WrongLength) {
    loadError = message;
    ErrorRuntimeLog(message);
  }
  if (read != CompanyConfigRead::Done) {
    if (!IsDebugModeActive()) return nullptr;
    record = DemoCompanyRecord();
  }
  company->SetLoadErrorMsg(std::move(loadError));
  company->SetCompanyRecord(record, installationOptions);
  return company;
}

}  // namespace kelm
