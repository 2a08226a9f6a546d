#pragma once
// The companies of a data root: one per sub-folder that holds the company's
// configuration file. The company objects themselves are made by the caller
// from what is found here.
#include <string>
#include <string_view>
#include <vector>

#include "app/core/startup_dialogs.h"

namespace kelm {

inline constexpr std::string_view kCompanyConfigFile = "Company.cfg";

struct CompanyFolder {
  std::string code;          // derived from the folder name
  std::string folder;        // data root and folder name, with a trailing "/"
  std::string loadErrorMsg;  // the last load problem noted for it, empty when none
};

// The code a folder name gives: its first 8 characters, trimmed, with every
// space removed ("MY COMPANY 2025" gives "MYCOMPA"), and of what is left
// only the Latin letters, digits, "_" and "$" ("Al-Noor 2025" gives
// "AlNoor"); empty when none is left.
std::string CompanyCodeFromFolderName(std::string_view folderName);

// Every sub-folder of `dataRoot` (names beginning with "." skipped) that
// holds kCompanyConfigFile, in the order the file system lists them. A later
// folder with the code (compared upper-cased) of an earlier one whose company
// is made is logged, shown as a warning and ignored. A configuration file
// that is refused (damaged, or enciphered with another installation's key)
// is shown as a warning naming the file; its folder stays in the list and
// the company is not made from it. Raises
// TpExceptionRuntime "SearchForCompanies: no companies located in %s %s"
// when there is none.
std::vector<CompanyFolder> SearchForCompanies(const std::string& dataRoot, StartupDialogs& dialogs);

}  // namespace kelm
