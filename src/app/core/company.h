#pragma once
// One company of the installation: a sub-folder of the data root holding the
// company's tables and its configuration file.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/company_config_file.h"
#include "app/core/company_discovery.h"
#include "data/company_context.h"
#include "data/user_options.h"

namespace kelm {

// Module options. Options 2 to 27 are installation-wide, 49 to 69 the company part.
inline constexpr TKELMuserOption HasAccounting = 49;
inline constexpr TKELMuserOption HasScheduler = 50;
inline constexpr TKELMuserOption HasFixedAssets = 51;
inline constexpr TKELMuserOption HasInvoicing = 52;
inline constexpr TKELMuserOption HasStock = 56;
inline constexpr TKELMuserOption HasTagPrint = 58;
inline constexpr TKELMuserOption HasProduction = 60;
inline constexpr TKELMuserOption HasBackOffice = 61;
inline constexpr TKELMuserOption HasPayroll = 62;
inline constexpr TKELMuserOption HasPOSinterface = 69;
inline constexpr TKELMuserOption kFirstGlobalOption = 2;
inline constexpr TKELMuserOption kLastGlobalOption = 27;

inline constexpr std::string_view kMainBranchCode = "00";

// The record a company gets in debug mode when its file cannot be read.
TpCompanyRecord DemoCompanyRecord();

class TpCompany final : public CompanyContext {
 public:
  // `folder` is the company folder; the code is derived from its name.
  TpCompany(const std::filesystem::path& folder, int number);
  TpCompany(std::string code, std::filesystem::path folder, int number)
      : code_(std::move(code)), folder_(std::move(folder)), number_(number) {}

  const std::string& Code() const override { return code_; }
  int Number() const override { return number_; }
  std::filesystem::path Folder() const override { return folder_; }
  const TUserOptionSet& Options() const override { return record_.options; }
  std::string ValidateBranchCode(std::string_view branch) const override;

  std::filesystem::path ConfigFile() const { return folder_ / std::string(kCompanyConfigFile); }

  // Puts a record in force: the file's record is kept as given; the record in
  // force takes the installation-wide options from `installationOptions`.
  void SetCompanyRecord(const TpCompanyRecord& record, const TUserOptionSet& installationOptions);
  const TpCompanyRecord& CompanyRecordInFile() const { return recordInFile_; }
  const TpCompanyRecord& CompanyRecord() const { return record_; }
  bool HasChartAuxilJournal() const { return hasChartAuxilJournal_; }

  // Writes the file's record back when it differs from `before`; answers
  // whether the file was written.
  bool SaveCompanyRecordIfChanged(const TpCompanyRecord& before) const;

  const std::string& LoadErrorMsg() const { return loadErrorMsg_; }
  void SetLoadErrorMsg(std::string message) { loadErrorMsg_ = std::move(message); }

  // The company's branches (two-character codes) as the branch table holds them.
  void SetBranchCodes(std::vector<std::string> codes) { branchCodes_ = std::move(codes); }
  const std::string& CurrentBranchCode() const { return currentBranch_; }
  void SetCurrentBranchCode(std::string_view branch) { currentBranch_ = ValidateBranchCode(branch); }
  // No branch remembered (an administrator entering without an access record).
  void ClearCurrentBranchCode() { currentBranch_.clear(); }
  int BranchCount() const { return branchCount_; }
  void UpdateBranchCount(int count) { branchCount_ = count; }

 private:
  bool BranchExists(std::string_view code) const;

  std::string code_;
  std::filesystem::path folder_;
  int number_;
  TpCompanyRecord recordInFile_;
  TpCompanyRecord record_;
  std::string loadErrorMsg_;
  bool hasChartAuxilJournal_ = false;
  std::string currentBranch_{kMainBranchCode};
  int branchCount_ = 0;
  std::vector<std::string> branchCodes_;
};

// Makes the company of a discovered folder, with its record in force. A
// configuration file that cannot be read skips the folder (nullptr); in debug
// mode the company loads with the demonstration record instead. A file of the
// wrong length is logged and its message kept as the company's load error.
std::unique_ptr<TpCompany> LoadCompany(const CompanyFolder& found, int number,
                                       const TUserOptionSet& installationOptions);

}  // namespace kelm
