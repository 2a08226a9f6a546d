#pragma once
// The first start on a machine without data: what an installer would have
// written. The installation settings go to the settings file, the data root
// and the first company's folder with its "Company.cfg" are made, and the
// data root is remembered; the system object then starts on them as on any
// later start, and the first administrator is made and logged in.
//
// The first start is all or nothing: a failure at any step removes what the
// steps before it made, so the next start finds the machine as it was. It
// never runs where data already lies (a lost settings file must be restored,
// not replaced: a new cipher key would not read the old companies).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/installation_settings.h"

namespace kelm {

class SecretStore;
class SettingsFile;
class SystemEnvironment;

struct NewInstallationRequest {
  TKELMUserRecord owner;  // UserCode, FullName, MainAddress, currencies, Options
  std::string companyFolderName;  // e.g. "MY COMPANY 2025"; the code derives from it
  std::string companyFullName;
  TUserOptionSet companyOptions;
};

// Everything the first-start window gathers.
struct FirstStartRequest {
  NewInstallationRequest installation;
  std::string administratorCode, administratorName, administratorPassword;
};

// The longest company folder name taken.
inline constexpr int kMaxCompanyFolderNameLength = 60;

// Checks the request; the first problem in the system's words, or empty.
std::string CheckNewInstallation(const NewInstallationRequest& request);

// Whether a folder holds data of an installation: a company folder in it, or
// in one of its sub-folders (a data root named after the user code). A
// global database alone is not enough: the cipher key only reads companies.
bool FolderHoldsData(const std::string& folder);

// The data root a first start makes: the command line's data folder, else
// the per-user one.
std::string FirstStartDataRoot(SystemEnvironment& environment);

// Before the first-start window: the problem that forbids a first start
// here, or empty. Data found in the data root, the per-user or machine-wide
// data folder or a data path the settings file remembers (the settings were
// lost: say where the data is and to restore them); a settings folder or
// data root that cannot be written.
std::string CheckFirstStartPlace(SystemEnvironment& environment);

// The files and folders of a first start, made step by step; what is not
// kept is removed again when the object goes.
class NewInstallation {
 public:
  // `onStep` hears the name of each step before it runs ("DataRoot",
  // "CompanyFolder", "CompanyFile", "KeyFile", "Settings").
  NewInstallation(SettingsFile& settings, const SecretStore& secrets, std::string dataRoot,
                  std::function<void(std::string_view)> onStep = {});
  ~NewInstallation();
  NewInstallation(const NewInstallation&) = delete;
  NewInstallation& operator=(const NewInstallation&) = delete;

  // Writes everything under the data root (made when missing; it must hold
  // no data yet) and answers the data root with a trailing "/". Raises
  // TpExceptionRuntime with CheckNewInstallation's message on bad input and
  // with the cause of a failed step, after removing what it made.
  std::string Prepare(const NewInstallationRequest& request);
  // The program runs on the new data: nothing is removed any more.
  void Keep();
  // Removes what Prepare made and puts the settings file back as it was.
  void Undo() noexcept;

  // A first start stopped before it was kept (a power cut, a killed
  // program) left its journal beside the settings file: takes back what it
  // made, as Undo would have, unless the program that wrote it still runs.
  // True when something was taken back. Called before the start-up decides
  // between the first start and the login.
  static bool UndoUnfinished(SettingsFile& settings, const SecretStore& secrets);

 private:
  void Step(std::string_view name);
  // The journal: what Undo needs, written before anything is made.
  static std::string JournalPath(const SettingsFile& settings);
  void WriteJournal() const;
  void RemoveJournal() const noexcept;

  SettingsFile& settings_;
  const SecretStore& secrets_;
  std::string dataRoot_;
  std::function<void(std::string_view)> onStep_;
  bool kept_ = false;
  bool settingsWritten_ = false;
  bool prepared_ = false;
  bool settingsFileExisted_ = false;
  std::string settingsText_;  // the settings file as it was
  bool keyFileMade_ = false;
  std::string madeRoot_;  // the outermost folder of the data root made here, or empty
  std::vector<std::string> rootEntries_;  // what the data root held before
};

// The first start as one step: the files (NewInstallation), the global
// database, the system object on them, the first administrator, logged in.
// Each step is reported to the environment's TraceStep. Empty: the system
// runs with the administrator logged in. Otherwise the problem, after the
// system object is destroyed and everything made is removed.
std::string RunFirstStart(SystemEnvironment& environment, const std::string& systemFilesPath,
                          const FirstStartRequest& request);

// Writes the files of a first start and keeps them (NewInstallation), for
// callers that start the system themselves.
std::string PrepareNewInstallation(SettingsFile& settings, const SecretStore& secrets,
                                   const NewInstallationRequest& request, const std::string& dataRoot);

}  // namespace kelm
