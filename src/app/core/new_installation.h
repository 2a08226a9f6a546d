#pragma once
// The first start on a machine without data: what an installer would have
// written. The installation settings go to the settings file, the data root
// and the first company's folder with its "Company.cfg" are made, and the
// data root is remembered; the system object then starts on them as on any
// later start.
#include <string>

#include "app/core/installation_settings.h"

namespace kelm {

class SecretStore;
class SettingsFile;

struct NewInstallationRequest {
  TKELMUserRecord owner;  // UserCode, FullName, MainAddress, currencies, Options
  std::string companyFolderName;  // e.g. "MY COMPANY 2025"; the code derives from it
  std::string companyFullName;
  TUserOptionSet companyOptions;
};

// Checks the request; the first problem in the system's words, or empty.
std::string CheckNewInstallation(const NewInstallationRequest& request);

// Writes everything under `dataRoot` (made when missing; it must hold no
// company yet) and answers the data root with a trailing "/". Raises
// TpExceptionRuntime with CheckNewInstallation's message on bad input.
std::string PrepareNewInstallation(SettingsFile& settings, const SecretStore& secrets,
                                   const NewInstallationRequest& request, const std::string& dataRoot);

}  // namespace kelm
