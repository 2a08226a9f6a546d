#pragma once
// What the dialogs and controls ask of the running system: the installation's
// balloon settings, its support address, the error header line. Each answer
// comes from the system object while it is active and falls back to a plain
// default before it exists; a test installs its own implementation.
// The support address and the developers' preview logons are text values
// "SupportAddress" and "PreviewLogons" (logons separated by blanks, commas or
// semicolons) of the installation key of the settings file.
#include <string>

#include "app/core/system_options.h"

namespace kelm {

// The facts of the header line of the error window that the system answers;
// the operator's part comes from ActiveOperator (current_operator.h).
struct ErrorHeaderFacts {
  bool systemExists = false;
  std::string userCodeUpper;
  std::string companyCode;  // empty: no company open
  std::string versionFull;
  int daysSinceRelease = 0;
  std::string engineShort;
  std::string buildTag;
  std::string date;      // today, short form
  std::string timeHHMM;  // hours and minutes
  std::string timeZone;  // name and bias
  std::string computer;
  bool remoteSession = false;
  std::string osAdminProduct;  // empty unless the system user is an administrator
};

class UiServices {
 public:
  virtual ~UiServices() = default;
  virtual TBubbleMessageSetting BubbleSettings() const = 0;
  virtual std::string SupportAddress() const = 0;
  virtual std::string ProductFullName() const = 0;
  // Debug mode on and this user's logon among the installation's preview logons.
  virtual bool DeveloperPreview() const = 0;
  virtual ErrorHeaderFacts ErrorHeader() const = 0;
  // Mail the text to the support address; false when no mail program ran.
  virtual bool SendMail(const std::string& to, const std::string& body) = 0;
  // "256" among the command-line options: gradients fall back to solid colours.
  virtual bool CommandLine256() const = 0;
};

// The services in force: the installed ones, else the system object's
// (which answer plain values, reported as uninstalled, before it exists).
UiServices& Ui();
// Installs the services (nullptr: back to the system object's). The caller
// keeps them alive.
void InstallUiServices(UiServices* services);

}  // namespace kelm
