#pragma once
// What the dialogs and controls ask of the running system: the installation's
// balloon settings, its support address, the error header line, rights. Each
// answer comes from the system object while it is active and falls back to a
// plain default before it exists; a program or a test may set its own.
// The support address and the developers' preview logons are text values
// "SupportAddress" and "PreviewLogons" (logons separated by blanks, commas or
// semicolons) of the installation key of the settings file.
#include <functional>
#include <string>

#include "app/core/system_options.h"

namespace kelm {

// The facts of the header line of the error window.
struct ErrorHeaderFacts {
  bool systemExists = false;
  std::string userCodeUpper;
  std::string companyCode;  // empty: no company open
  std::string versionFull;
  int daysSinceRelease = 0;
  std::string engineShort;
  std::string buildTag;
  bool operatorLogged = false;
  std::string operatorCode;
  std::string operatorName;
  bool operatorAdmin = false;
  std::string date;      // today, short form
  std::string timeHHMM;  // hours and minutes
  std::string timeZone;  // name and bias
  std::string computer;
  bool remoteSession = false;
  std::string osAdminProduct;  // empty unless the system user is an administrator
};

struct UiServices {
  std::function<TBubbleMessageSetting()> bubbleSettings;
  std::function<std::string()> supportAddress;
  std::function<std::string()> productFullName;
  // Debug mode on and this user's logon among the installation's preview logons.
  std::function<bool()> developerPreview;
  std::function<ErrorHeaderFacts()> errorHeaderFacts;
  // Mail the text to the support address; false when no mail program ran.
  std::function<bool(const std::string& to, const std::string& body)> sendMail;
  // "256" among the command-line options: gradients fall back to solid colours.
  std::function<bool()> commandLine256;
};

// The services in force; every member is set (defaults filled in).
UiServices& Ui();
// Back to the defaults (tests).
void ResetUiServices();

}  // namespace kelm
