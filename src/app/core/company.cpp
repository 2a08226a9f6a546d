#include "app/core/company.h"

#include <algorithm>

#include "app/core/back_office.h"
#include "app/core/company_settings.h"
#include "app/core/option_consistency.h"
#include "data/engine/connection.h"
#include "data/table_system.h"
#include "foundation/debug_mode.h"
#include "foundation/program_exceptions.h"

namespace kelm {

namespace fs = std::filesystem;

TpCompanyRecord DemoCompanyRecord() {
  TpCompanyRecord r;
  r.fullName = "KELM2 Demo Company";
  r.options = {HasAccounting, HasScheduler, HasFixedAssets, HasInvoicing,
               HasStock,      HasTagPrint,  HasProduction,  HasPayroll};
  return r;
}

namespace {

fs::path WithoutTrailingSlash(fs::path folder) {
  if (!folder.has_filename() && folder.has_parent_path()) folder = folder.parent_path();
  return folder;
}

}  // namespace

TpCompany::TpCompany(const fs::path& folder, int number)
    : TpCompany(CompanyCodeFromFolderName(WithoutTrailingSlash(folder).filename().string()), folder, number) {}

TpCompany::TpCompany(std::string code, const fs::path& folder, int number) : code_(std::move(code)), number_(number) {
  const fs::path clean = WithoutTrailingSlash(folder);
  directory_ = clean.string() + "/";
  dataFolder_ = clean.parent_path() / code_;
}

TpCompany::~TpCompany() = default;

void TpCompany::SetCompanyRecord(const TpCompanyRecord& record, const TUserOptionSet& installationOptions) {
  installationOptions_ = installationOptions;
  recordInFile_ = record;
  record_ = record;
  // The installation decides the installation-wide options, whatever the file holds.
  TUserOptionSet inForce;
  for (TKELMuserOption o = 0; o <= kMaxUserOption; ++o) {
    bool global = o >= kFirstGlobalOption && o <= kLastGlobalOption;
    if (global ? installationOptions.Has(o) : record.options.Has(o)) inForce.Include(o);
  }
  CheckOptionsConsistency(inForce, {});
  hasChartAuxilJournal_ = inForce.Has(HasAccounting) || inForce.Has(HasFixedAssets) || inForce.Has(HasInvoicing);

  if (inForce.Has(HasBackOffice) || inForce.Has(HasPOSinterface)) {
    if (!backOffice_) {
      try {
        backOffice_ = CreateBackOffice(directory_);
      } catch (const std::exception&) {
        // This run goes on without the exchange; the file keeps the options.
        TUserOptionSet without;
        for (TKELMuserOption o = 0; o <= kMaxUserOption; ++o)
          if (o != HasBackOffice && o != HasPOSinterface && inForce.Has(o)) without.Include(o);
        inForce = without;
        ErrorRuntimeLogFmt("Back-Office disabled for company %s, creation failed", {code_});
      }
    }
  } else {
    backOffice_.reset();
  }
  record_.options = inForce;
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

void TpCompany::SetCurrentBranchCode(std::string_view branch) {
  currentBranch_ = ValidateBranchCode(branch);
  RefreshKELMsystem();
}

void TpCompany::UpdateBranchCount(int count) {
  branchCount_ = count;
  RefreshKELMsystem();
}

TCompBranchImportOnViolation TpCompany::GetXactionTypeCallerAction(TXationTypeCaller caller) const {
  for (const TCompBranchImportOnViolation& a : importAnswers_)
    if (a.XactionCaller == caller) return a;
  return {caller, ivDoNothingAndReport, false};
}

void TpCompany::StoreXactionTypeCallerAction(const TCompBranchImportOnViolation& answer) {
  if (!answer.SameActionForAllOccurrences) return;
  for (const TCompBranchImportOnViolation& a : importAnswers_)
    if (a.XactionCaller == answer.XactionCaller) return;
  importAnswers_.push_back(answer);
}

bool TpCompany::CheckBeforeTerminate() const {
  if (postingCascadeDisabled_) ErrorProgramLog("PostingCascadeDisabled active at Terminate");
  return postingCascadeDisabled_;
}

TpOpenSealDate TpCompany::OpeningDate() const { return Settings().GetOpeningDate(); }
TpOpenSealDate TpCompany::SealDate() const { return Settings().GetSealDate(); }
TCompMajorOperationInfo TpCompany::GetMajorOperationInfo() const { return Settings().GetMajorOperationInfo(); }
void TpCompany::SetMajorOperationInfo(const TCompMajorOperationInfo& info) const {
  Settings().SetMajorOperationInfo(info);
}

bool TpCompany::HasSalesmen() {
  if (!hasSalesmenLoaded_) {
    CompanyNeighbours& n = InstalledCompanyNeighbours();
    SetHasSalesmen(HasAnyOption(n.SalesmanOptionsNeeded()) && n.SalesmanTableHasRecords(*this));
  }
  return hasSalesmen_;
}

void TpCompany::SetHasSalesmen(bool hasSalesmen) {
  hasSalesmen_ = hasSalesmen;
  hasSalesmenLoaded_ = true;
}

void TpCompany::CheckInterfaceLoaded() {
  if (interfaceLoaded_) return;
  difExchg_ = InstalledCompanyNeighbours().GetDoErecord(*this);
  interfaceLoaded_ = true;
}

TDBCRinterface TpCompany::GetDifExchg() {
  CheckInterfaceLoaded();
  return difExchg_;
}

void TpCompany::ReloadOurRefMethod() { ourRefMethod_ = InstalledCompanyNeighbours().OurRefMethodGet(*this); }

TOurRefMethod TpCompany::GetOurRefMethod() {
  // Read afresh every time: another workstation may have changed it.
  ReloadOurRefMethod();
  return ourRefMethod_;
}

TFiscalRegionParams TpCompany::FiscalRegionParams() const {
  TFiscalRegionParams params;
  GetFiscalRegionParams(params);
  return params;
}

db::Connection& TpCompany::GetDictAdsConnection(TableSystem& tables) {
  tables.EnsureCompanyOpen(*this);
  return tables.Connection();
}

const std::vector<TpTableRegister*>& TpCompany::CompanyTableRegisters(TableSystem& tables) const {
  return tables.CompanyRegisters(*this);
}

std::unique_ptr<TpCompany> LoadCompany(const CompanyFolder& found, int number,
                                       const TUserOptionSet& installationOptions) {
  auto company = std::make_unique<TpCompany>(found.code, fs::path(found.folder), number);
  std::string loadError = found.loadErrorMsg;
  TpCompanyRecord record;
  std::string message;
  CompanyConfigRead read = ReadCompanyRecord(company->ConfigFile().string(), record, &message);
  if (read == CompanyConfigRead::WrongLength || read == CompanyConfigRead::Refused) {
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
