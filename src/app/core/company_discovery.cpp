#include "app/core/company_discovery.h"

#include <filesystem>
#include <system_error>

#include "app/core/company_config_file.h"
#include "foundation/debug_mode.h"
#include "foundation/errors.h"
#include "foundation/file_helpers.h"
#include "foundation/multi_language.h"
#include "foundation/program_exceptions.h"
#include "foundation/strings.h"
#include "foundation/utf8.h"

namespace kelm {

namespace fs = std::filesystem;

std::string CompanyCodeFromFolderName(std::string_view folderName) {
  // The code names the company's tables and schema: only what a database
  // identifier may hold is kept (spaces, hyphens, quotes, other scripts go).
  std::string code;
  for (char ch : utf8::Left(folderName, 8))
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '$')
      code += ch;
  return code;
}

namespace {

// Notes the problem as the company's load error and logs it without showing it.
void CompanyError(CompanyFolder& company, const std::string& message) {
  company.loadErrorMsg = message;
  ErrorRuntimeLog(message);
}

// Whether the company of this folder will be made: its file reads, or debug
// mode loads it with the demonstration record.
bool CompanyWillLoad(const CompanyFolder& company) {
  if (IsDebugModeActive()) return true;
  TpCompanyRecord record;
  return ReadCompanyRecord(company.folder + std::string(kCompanyConfigFile), record) == CompanyConfigRead::Done;
}

}  // namespace

std::vector<CompanyFolder> SearchForCompanies(const std::string& dataRoot, StartupDialogs& dialogs) {
  std::vector<CompanyFolder> companies;
  const std::string root = CheckPathBackSlash(dataRoot);
  std::error_code ec;
  for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeEc;
    if (!it->is_directory(typeEc)) continue;
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    const std::string folderPath = root + name;
    if (!fs::is_regular_file(fs::path(folderPath) / kCompanyConfigFile, typeEc)) continue;

    CompanyFolder company;
    company.code = CompanyCodeFromFolderName(name);
    company.folder = folderPath + "/";
    // A file that reads wrong is shown by name now; the company is left out
    // when it is made (a debug session still loads it with demonstration data).
    std::string readProblem;
    TpCompanyRecord record;
    if (ReadCompanyRecord(company.folder + std::string(kCompanyConfigFile), record, &readProblem) ==
        CompanyConfigRead::Refused)
      dialogs.Warning(readProblem);
    if (company.code != name)
      CompanyError(company, "company-folder \"" + name + "\" exceeds 8 chars or contains spaces\nwill be handled as \"" +
                                company.code + "\"");
    const std::string upper = UpperStr(company.code);
    // Only a company that is made can hide a later folder of the same code.
    const CompanyFolder* first = nullptr;
    for (const CompanyFolder& c : companies)
      if (UpperStr(c.code) == upper && CompanyWillLoad(c)) first = &c;
    if (first != nullptr) {
      const std::string message = "found 2 companies with code \"" + company.code + "\", second company ignored";
      CompanyError(company, message);
      dialogs.Warning(XFormat("found 2 companies with code \"%s\", second company ignored\n in \"%s\"\nand \"%s\"",
                              {company.code, first->folder, folderPath}));
      continue;
    }
    companies.push_back(std::move(company));
  }
  if (companies.empty())
    throw TpExceptionRuntime("SearchForCompanies: no companies located in " + root + " ");
  return companies;
}

}  // namespace kelm
