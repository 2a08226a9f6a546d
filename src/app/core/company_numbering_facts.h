#pragma once
// The numbering facts of a company as the company object and its settings
// keep them: the our-reference method, the fiscal year, the seal and opening
// dates, the switches of the settings, the branches and their tags, and the
// branch import under way. Installed for the document tables when the
// application registers its tables.
#include "data/xact_numbering_company.h"

namespace kelm {

class TpCompanyNumberingFacts final : public XactNumberingCompany {
 public:
  TOurRefMethod OurRefMethod(const CompanyContext& company) override;
  int FiscalYearMonthStart(const CompanyContext& company) override;
  TpDate SealDate(const CompanyContext& company) override;
  TpDate OpeningDate(const CompanyContext& company) override;
  bool SuggestLastXactionDate(const CompanyContext& company) override;
  bool AutomaticYourRef(const CompanyContext& company) override;
  bool LegalNumbersRestartYearly(const CompanyContext& company) override;
  bool IsMultiBranch(const CompanyContext& company) override;
  bool HasMultipleLeadingChr(const CompanyContext& company) override;
  std::string BranchOfDataToImport(const CompanyContext& company) override;
  std::optional<std::string> BranchTag(const CompanyContext& company, std::string_view branch) override;
  std::optional<std::string> SingleBranchTag(const CompanyContext& company) override;
};

}  // namespace kelm
