#pragma once
// A company object of the application core with the given options, for the
// tests that need its working scopes (a data import under way). Kept apart:
// its header does not mix with the accounting interface table's.
#include <filesystem>
#include <memory>
#include <string>

#include "data/company_context.h"
#include "data/user_options.h"

namespace kelm::test {

std::unique_ptr<CompanyContext> MakeAppCompany(const std::filesystem::path& folder, const std::string& code,
                                               int number, const TUserOptionSet& options);
// The company must come from MakeAppCompany.
void SetDataImportScope(CompanyContext& company, bool on);

}  // namespace kelm::test
