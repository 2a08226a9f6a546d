#include "app/core/new_installation.h"

#include <filesystem>

#include "app/core/cipher_key_scope.h"
#include "app/core/company_config_file.h"
#include "app/core/company_discovery.h"
#include "app/core/private_folder.h"
#include "app/core/secret_store.h"
#include "app/core/settings_file.h"
#include "foundation/char_types.h"
#include "foundation/errors.h"
#include "foundation/regional.h"
#include "foundation/utf8.h"

namespace kelm {
namespace {

bool IsCurrencyCode(const std::string& code) {
  if (code.size() < 2 || code.size() > 3) return false;
  for (char c : code)
    if (c < 'A' || c > 'Z') return false;
  return true;
}

}  // namespace

std::string CheckNewInstallation(const NewInstallationRequest& r) {
  const std::string& user = r.owner.UserCode;
  if (user.empty() || utf8::Length(user) > 8) return "The user code needs 1 to 8 characters";
  for (char c : user)
    if (c == ' ' || c == '/' || c == '\\' || c == '.') return "The user code may not hold blanks, dots or slashes";
  if (r.owner.FullName.empty() || utf8::Length(r.owner.FullName) > 50) return "The owner's name needs 1 to 50 characters";
  if (utf8::Length(r.owner.MainAddress) > 50) return "The address may have at most 50 characters";
  if (!IsCurrencyCode(r.owner.CurrencyLocal)) return "The local currency must be a code of 2 or 3 capital letters";
  if (!IsCurrencyCode(r.owner.CurrencyBase)) return "The base currency must be a code of 2 or 3 capital letters";
  const std::string& folder = r.companyFolderName;
  if (folder.empty() || folder.front() == '.' || folder.find('/') != std::string::npos ||
      CompanyCodeFromFolderName(folder).empty())
    return "The company folder name must start with a letter or digit and may not hold a slash";
  if (r.companyFullName.empty() || utf8::Length(r.companyFullName) > 50)
    return "The company's name needs 1 to 50 characters";
  return {};
}

std::string PrepareNewInstallation(SettingsFile& settings, const SecretStore& secrets,
                                   const NewInstallationRequest& request, const std::string& dataRoot) {
  if (std::string problem = CheckNewInstallation(request); !problem.empty()) throw TpExceptionRuntime(problem);
  namespace fs = std::filesystem;
  std::string root = dataRoot;
  if (root.empty() || root.back() != '/') root += '/';
  std::error_code error;
  CreatePrivateFolders(root, error);
  if (error) throw TpExceptionRuntime("The data folder " + root + " cannot be made: " + error.message());
  const fs::path companyFolder = fs::path(root) / request.companyFolderName;
  const fs::path configFile = companyFolder / std::string(kCompanyConfigFile);
  if (fs::exists(configFile)) throw TpExceptionRuntime("A company already exists in " + companyFolder.string());

  InstallationSettings installation;
  installation.record = request.owner;
  installation.cipherKey = NewCipherKey();
  TUserFiscalRegion region = usrRegionAny;
  if (IdentifyRegional(request.owner.CurrencyLocal, region)) installation.fiscalRegion = region;

  CreatePrivateFolders(companyFolder, error);
  if (error) throw TpExceptionRuntime("The company folder " + companyFolder.string() + " cannot be made: " + error.message());
  TpCompanyRecord record;
  record.fullName = request.companyFullName;
  record.options = request.companyOptions;
  {
    CipherKeyScope key(installation.cipherKey);
    WriteCompanyRecord(configFile.string(), record);
  }

  // The settings come last: a failure above leaves no installation behind
  // that would point at a half-made data root.
  StoreInstallationSettings(settings, secrets, installation);
  const std::string key = ProgramKeyPath(request.owner.UserCode, "", "", "", 0);
  settings.CreateKey(key);
  settings.WriteText(key, "DataPath", root);
  return root;
}

}  // namespace kelm
