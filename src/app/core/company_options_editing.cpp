// Editing a company's options: the dialog puts the edited record in force,
// the configuration file follows only when the stored record changed.
#include <filesystem>
#include <system_error>

#include "app/core/company.h"
#include "app/core/company_options_dialog.h"
#include "foundation/file_helpers.h"
#include "foundation/multi_language.h"

namespace kelm {

void TpCompany::EditCompanyOptions(CompanyOptionsDialog& dialog) {
  const TpCompanyRecord before = recordInFile_;
  if (!dialog.ExecuteForCompany(*this)) return;
  if (recordInFile_ == before) return;
  const std::filesystem::path file = ConfigFile();
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) CheckIfFileInReadOnlyandRemoveFlag(file);
  WriteCompanyRecord(file.string(), recordInFile_);
  // Open windows and menus were built with the former options.
  dialog.Warning(XFormat("for changes to be effective, you must restart KELM2"), XFormat("changed company options"));
  RefreshKELMsystem();
}

}  // namespace kelm
