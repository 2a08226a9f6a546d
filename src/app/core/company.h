#pragma once
// One company of the installation: a sub-folder of the data root holding the
// company's configuration file, with its tables kept under its code.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/company_config_file.h"
#include "app/core/company_discovery.h"
#include "app/core/company_neighbours.h"
#include "app/core/fiscal_region_params.h"
#include "app/core/kelm_user_options.h"
#include "data/company_context.h"
#include "data/document_code_sets.h"
#include "data/document_type_caller.h"
#include "data/shared_enumerations.h"
#include "data/user_options.h"

namespace kelm {

namespace db {
class Connection;
}
class TableSystem;
class TpBackOffice;
class CompanyOptionsDialog;
class TpCompany;
class TpCompanySettings;
class TpTableRegister;
struct TCompMajorOperationInfo;
struct TpOpenSealDate;

inline constexpr std::string_view kMainBranchCode = "00";

// The record a company gets in debug mode when its file cannot be read.
TpCompanyRecord DemoCompanyRecord();

class TpCompany final : public CompanyContext {
 public:
  // `folder` is the company folder (data root and folder name); the code is
  // derived from its name.
  TpCompany(const std::filesystem::path& folder, int number);
  TpCompany(std::string code, const std::filesystem::path& folder, int number);
  ~TpCompany() override;
  TpCompany(const TpCompany&) = delete;
  TpCompany& operator=(const TpCompany&) = delete;

  // ---- Identity
  const std::string& Code() const override { return code_; }
  int Number() const override { return number_; }
  int CompanyNumber() const { return number_; }
  // The company folder, with a trailing "/": it holds the configuration file.
  const std::string& Directory() const { return directory_; }
  // The company's tables lie under the data root in a folder named after the
  // code, not after the raw folder name ("MY COMPANY 2025" keeps them in "MYCOMPA").
  std::filesystem::path Folder() const override { return dataFolder_; }
  std::filesystem::path ConfigFile() const { return std::filesystem::path(directory_) / std::string(kCompanyConfigFile); }
  const std::string& GetFullName() const { return record_.fullName; }
  const std::string& GetAddress() const { return record_.address; }
  const std::string& GetPhone() const { return record_.phone; }

  // ---- Configuration record and options
  const TUserOptionSet& Options() const override { return record_.options; }
  // Puts a record in force. The file's record is kept as given; in the record
  // in force the installation decides the installation-wide options, options
  // without their prerequisite are dropped, and the back-office object is
  // made or freed to follow the back-office options.
  void SetCompanyRecord(const TpCompanyRecord& record, const TUserOptionSet& installationOptions);
  // The same with the installation options last given.
  void SetCompanyRecord(const TpCompanyRecord& record) { SetCompanyRecord(record, installationOptions_); }
  const TpCompanyRecord& CompanyRecordInFile() const { return recordInFile_; }
  const TpCompanyRecord& CompanyRecord() const { return record_; }
  bool HasChartAuxilJournal() const { return hasChartAuxilJournal_; }

  // Shows the options dialog; when it was closed with OK and the file's
  // record changed, rewrites the configuration file and asks for a restart.
  // A file that cannot be made writable or written raises; the new options
  // then stay in force for this run only.
  void EditCompanyOptions(CompanyOptionsDialog& dialog);
  // Renews the main window captions when this is the current company.
  void RefreshKELMsystem() const;

  const std::string& LoadErrorMsg() const { return loadErrorMsg_; }
  void SetLoadErrorMsg(std::string message) { loadErrorMsg_ = std::move(message); }

  // ---- Back office: present while HasBackOffice or HasPOSinterface is in force.
  TpBackOffice* BackOffice() const { return backOffice_.get(); }

  // ---- Branches
  // The company's branches (two-character codes) as the branch table holds them.
  void SetBranchCodes(std::vector<std::string> codes) { branchCodes_ = std::move(codes); }
  std::string ValidateBranchCode(std::string_view branch) const override;
  const std::string& CurrentBranchCode() const { return currentBranch_; }
  void SetCurrentBranchCode(std::string_view branch);
  // No branch remembered (an administrator entering without an access record).
  void ClearCurrentBranchCode() { currentBranch_.clear(); }
  int BranchCount() const { return branchCount_; }
  void UpdateBranchCount(int count);
  bool IsMultiBranch() const { return branchCount_ > 1; }

  // Answers remembered during one branch import: the first "same for all
  // occurrences" answer of a document family stands for the rest of it.
  void InitializeXactionTypeCallerAction() { importAnswers_.clear(); }
  TCompBranchImportOnViolation GetXactionTypeCallerAction(TXationTypeCaller caller) const;
  void StoreXactionTypeCallerAction(const TCompBranchImportOnViolation& answer);
  const std::string& BranchCodeofDataToImport() const { return branchCodeOfDataToImport_; }
  void SetBranchCodeofDataToImport(std::string_view branch) { branchCodeOfDataToImport_ = branch; }

  // ---- Long operations running on the company; table and posting code relax
  // checks or skip side effects while they are set.
  bool PostingCascadeDisabled() const { return postingCascadeDisabled_; }
  void SetPostingCascadeDisabled(bool on) { postingCascadeDisabled_ = on; }
  bool InTheScopeofAccountingRebuild() const { return inAccountingRebuild_; }
  void SetInTheScopeofAccountingRebuild(bool on) { inAccountingRebuild_ = on; }
  bool InTheScopeofStockRebuild() const { return inStockRebuild_; }
  void SetInTheScopeofStockRebuild(bool on) { inStockRebuild_ = on; }
  bool InTheScopeofDataImport() const { return inDataImport_; }
  void SetInTheScopeofDataImport(bool on) { inDataImport_ = on; }
  bool InTheScopeofBackoffImport() const { return inBackOffImport_; }
  void SetInTheScopeofBackOffImport(bool on) { inBackOffImport_ = on; }
  // The front-office models of the exports under way.
  const std::string& ModelUsedForBkOfExport() const { return modelForBkOfExport_; }
  void SetModelUsedForBkOfExport(std::string_view model) { modelForBkOfExport_ = model; }
  const std::string& ModelUsedForMobileBkOfExport() const { return modelForMobileBkOfExport_; }
  void SetModelUsedForMobileBkOfExport(std::string_view model) { modelForMobileBkOfExport_ = model; }
  // The journal types use more than one leading character in legal numbers
  // (set by the journal type table).
  bool HasMultipleLeadingChr = false;
  // At shutdown: true (and logged) when a rebuild left postings without cascade.
  bool CheckBeforeTerminate() const;

  // ---- Settings, opening and seal dates (read once, then kept)
  // Made on first use, bound to the system object's tables when there is one
  // (else to the current system of tables at each use).
  TpCompanySettings& Settings() const;
  TpOpenSealDate OpeningDate() const;
  TpOpenSealDate SealDate() const;
  // The long operation another operator may be running on the company.
  TCompMajorOperationInfo GetMajorOperationInfo() const;
  void SetMajorOperationInfo(const TCompMajorOperationInfo& info) const;

  // ---- Cached answers of other subsystems
  bool HasSalesmen();
  void SetHasSalesmen(bool hasSalesmen);
  void CheckInterfaceLoaded();
  void ForceReloadInterface() { interfaceLoaded_ = false; }
  TDBCRinterface GetDifExchg();
  void ReloadOurRefMethod();
  TOurRefMethod GetOurRefMethod();
  // The installation's fiscal region, whatever the company: fills `params`
  // (left as it was when the local currency identifies no fiscal profile).
  void GetFiscalRegionParams(TFiscalRegionParams& params) const;
  TFiscalRegionParams FiscalRegionParams() const;
  // The company's VAT setting, false wherever the region applies no VAT.
  bool GetSubjectToVAT() const;

  // ---- Database: the company's own storage on the session's connection,
  // created the first time (embedded: a database file in Folder(); server: a
  // schema named after the code).
  db::Connection& GetDictAdsConnection(TableSystem& tables);
  // The registers of the company's tables in that system of tables.
  const std::vector<TpTableRegister*>& CompanyTableRegisters(TableSystem& tables) const;

 private:
  bool BranchExists(std::string_view code) const;

  std::string code_;
  std::string directory_;
  std::filesystem::path dataFolder_;
  int number_;
  TpCompanyRecord recordInFile_;
  TpCompanyRecord record_;
  TUserOptionSet installationOptions_;
  std::string loadErrorMsg_;
  bool hasChartAuxilJournal_ = false;
  std::unique_ptr<TpBackOffice> backOffice_;
  mutable std::unique_ptr<TpCompanySettings> settings_;

  std::string currentBranch_{kMainBranchCode};
  int branchCount_ = 0;
  std::vector<std::string> branchCodes_;
  std::vector<TCompBranchImportOnViolation> importAnswers_;
  std::string branchCodeOfDataToImport_;

  bool postingCascadeDisabled_ = false;
  bool inAccountingRebuild_ = false;
  bool inStockRebuild_ = false;
  bool inDataImport_ = false;
  bool inBackOffImport_ = false;
  std::string modelForBkOfExport_;
  std::string modelForMobileBkOfExport_;

  bool hasSalesmen_ = false;
  bool hasSalesmenLoaded_ = false;
  TOurRefMethod ourRefMethod_ = ormGlobalRandom;
  TDBCRinterface difExchg_;
  bool interfaceLoaded_ = false;
};

// Makes the company of a discovered folder, with its record in force. A
// configuration file that cannot be read skips the folder (nullptr); in debug
// mode the company loads with the demonstration record instead. A file of the
// wrong length is logged and its message kept as the company's load error.
std::unique_ptr<TpCompany> LoadCompany(const CompanyFolder& found, int number,
                                       const TUserOptionSet& installationOptions);

}  // namespace kelm
