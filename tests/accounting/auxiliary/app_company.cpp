#include "app_company.h"

#include "app/core/company.h"
#include "app/core/company_config_file.h"

namespace kelm::test {

std::unique_ptr<CompanyContext> MakeAppCompany(const std::filesystem::path& folder, const std::string& code,
                                               int number, const TUserOptionSet& options) {
  std::filesystem::create_directories(folder);
  auto company = std::make_unique<TpCompany>(code, folder, number);
  TpCompanyRecord record;
  record.options = options;
  company->SetCompanyRecord(record, options);
  return company;
}

void SetDataImportScope(CompanyContext& company, bool on) {
  static_cast<TpCompany&>(company).SetInTheScopeofDataImport(on);
}

}  // namespace kelm::test
