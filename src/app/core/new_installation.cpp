#include "app/core/new_installation.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/core/cipher_key_scope.h"
#include "app/core/command_line.h"
#include "app/core/company_config_file.h"
#include "app/core/company_discovery.h"
#include "app/core/data_folder.h"
#include "app/core/kelm_system.h"
#include "app/core/operator_table.h"
#include "app/core/private_folder.h"
#include "app/core/secret_store.h"
#include "app/core/settings_file.h"
#include "app/core/system_login.h"
#include "data/engine/connection.h"
#include "foundation/char_types.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/regional.h"
#include "foundation/utf8.h"

namespace kelm {
namespace {

namespace fs = std::filesystem;

bool IsCurrencyCode(const std::string& code) {
  if (code.size() < 2 || code.size() > 3) return false;
  for (char c : code)
    if (c < 'A' || c > 'Z') return false;
  return true;
}

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

bool IsCompanyFolder(const fs::path& folder) {
  std::error_code ec;
  return fs::is_regular_file(folder / std::string(kCompanyConfigFile), ec);
}

// The folder itself when it exists, else its nearest existing parent: where
// a first start would make the rest.
fs::path NearestExisting(fs::path folder) {
  std::error_code ec;
  folder = fs::absolute(folder, ec).lexically_normal();
  while (!folder.empty() && !fs::exists(folder, ec)) {
    if (folder == folder.parent_path()) break;
    folder = folder.parent_path();
  }
  return folder;
}

// Tries a file in the folder: the only answer that holds for read-only file
// systems, access lists and the root account alike. Empty when it works.
std::string WriteProblem(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return std::strerror(ENOTDIR);
  std::string probe = (folder / ".kelm-write-test.XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Puts a file back as it was, through a temporary file and a rename.
void WriteWhole(const std::string& path, const std::string& text) {
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return;
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) ::unlink(temp.c_str());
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
  bool control = false;
  for (char c : folder) control = control || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  if (folder.empty() || folder.front() == '.' || folder.front() == ' ' || folder.find('/') != std::string::npos ||
      control)
    return "The company folder name must start with a letter or digit and may not hold a slash";
  if (utf8::Length(folder) > static_cast<std::size_t>(kMaxCompanyFolderNameLength))
    return Format("The company folder name may have at most %d characters", {kMaxCompanyFolderNameLength});
  if (CompanyCodeFromFolderName(folder).empty())
    return "The company folder name needs a Latin letter or a digit among its first 8 characters: the company "
           "code is made of them";
  if (r.companyFullName.empty() || utf8::Length(r.companyFullName) > 50)
    return "The company's name needs 1 to 50 characters";
  return {};
}

bool FolderHoldsData(const std::string& folder) {
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return false;
  // The data root may also be a sub-folder named after the user code.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeEc;
    if (!it->is_directory(typeEc)) continue;
    if (IsCompanyFolder(it->path())) return true;
    for (fs::directory_iterator sub(it->path(), typeEc), subEnd; !typeEc && sub != subEnd; sub.increment(typeEc))
      if (std::error_code subEc; sub->is_directory(subEc) && IsCompanyFolder(sub->path())) return true;
  }
  return false;
}

std::string FirstStartDataRoot(SystemEnvironment& environment) {
  std::string root = CmdLineDataFolder(environment.Line());
  if (root.empty()) root = environment.UserDataFolder();
  return WithSlash(root);
}

std::string CheckFirstStartPlace(SystemEnvironment& environment) {
  const SettingsFile& settings = environment.Settings();
  std::string dataRoot;
  try {
    dataRoot = FirstStartDataRoot(environment);
  } catch (const TpExceptionRuntime& e) {
    return e.what();  // a data folder named on the command line that is not there
  }
  std::vector<std::string> folders{dataRoot, environment.UserDataFolder(), environment.SystemDataFolder()};
  // A data path remembered under any user code.
  for (const std::string& key : settings.Keys())
    if (std::optional<std::string> path = settings.ReadText(key, "DataPath"); path && !path->empty())
      folders.push_back(*path);
  for (const std::string& folder : folders)
    if (FolderHoldsData(folder))
      return Format(
          "KELM data already lie in \"%s\", but the settings of this installation in \"%s\" are missing or empty, "
          "so a new installation cannot be made here: its new cipher key would not read those companies. Restore "
          "the settings file and the key file \"%s\" from a backup of this installation, then start KELM again. "
          "Nothing was changed.",
          {folder, settings.Path(), environment.Secrets().Path()});

  const fs::path settingsFolder = NearestExisting(fs::path(settings.Path()).parent_path());
  if (std::string problem = WriteProblem(settingsFolder); !problem.empty())
    return Format("The settings folder \"%s\" cannot be written (%s). Make it writable for your account, then "
                  "start KELM again.",
                  {settingsFolder.string(), problem});
  const fs::path dataFolder = NearestExisting(dataRoot);
  if (std::string problem = WriteProblem(dataFolder); !problem.empty())
    return Format("The data folder \"%s\" cannot be written (%s). Make it writable, or name another data folder "
                  "on the command line, then start KELM again.",
                  {dataFolder.string(), problem});
  return {};
}

// ---- The files of a first start ----------------------------------------------

NewInstallation::NewInstallation(SettingsFile& settings, const SecretStore& secrets, std::string dataRoot,
                                 std::function<void(std::string_view)> onStep)
    : settings_(settings), secrets_(secrets), dataRoot_(WithSlash(std::move(dataRoot))), onStep_(std::move(onStep)) {}

NewInstallation::~NewInstallation() {
  if (!kept_) Undo();
}

std::string NewInstallation::Prepare(const NewInstallationRequest& request) {
  if (std::string problem = CheckNewInstallation(request); !problem.empty()) throw TpExceptionRuntime(problem);
  if (prepared_) throw TpExceptionProgram("NewInstallation: prepared twice");
  const fs::path companyFolder = fs::path(dataRoot_) / request.companyFolderName;
  std::error_code error;
  if (fs::exists(companyFolder / std::string(kCompanyConfigFile), error))
    throw TpExceptionRuntime("A company already exists in " + companyFolder.string());
  if (FolderHoldsData(dataRoot_))
    throw TpExceptionRuntime(Format("The data folder \"%s\" already holds KELM data; a first start never writes "
                                    "over it.",
                                    {dataRoot_}));
  if (fs::exists(companyFolder, error) && !fs::is_empty(companyFolder, error))
    throw TpExceptionRuntime(Format("The folder \"%s\" is not empty; choose another company folder name.",
                                    {companyFolder.string()}));

  // What is there now is what Undo leaves.
  prepared_ = true;
  settingsFileExisted_ = fs::exists(settings_.Path(), error);
  if (settingsFileExisted_) settingsText_ = ReadWhole(settings_.Path());
  // A key file already here (its settings were lost with no data) is kept;
  // only a key made now goes again on failure.
  keyFileMade_ = !secrets_.KeyFileExists();
  const fs::path outermost = NearestExisting(dataRoot_);
  if (fs::absolute(fs::path(dataRoot_), error).lexically_normal() != outermost) {
    // The first missing folder below the existing one is where the new tree starts.
    const fs::path relative = fs::absolute(fs::path(dataRoot_), error).lexically_normal().lexically_relative(outermost);
    madeRoot_ = (outermost / *relative.begin()).string();
  } else {
    for (fs::directory_iterator it(dataRoot_, error), end; !error && it != end; it.increment(error))
      rootEntries_.push_back(it->path().filename().string());
  }

  try {
    WriteJournal();
    Step("DataRoot");
    CreatePrivateFolders(dataRoot_, error);
    if (error)
      throw TpExceptionRuntime(Format("The data folder \"%s\" cannot be made: %s", {dataRoot_, error.message()}));

    InstallationSettings installation;
    installation.record = request.owner;
    installation.cipherKey = NewCipherKey();
    TUserFiscalRegion region = usrRegionAny;
    if (IdentifyRegional(request.owner.CurrencyLocal, region)) installation.fiscalRegion = region;

    Step("CompanyFolder");
    CreatePrivateFolders(companyFolder, error);
    if (error)
      throw TpExceptionRuntime(Format("The company folder \"%s\" cannot be made: %s",
                                      {companyFolder.string(), error.message()}));
    Step("CompanyFile");
    TpCompanyRecord record;
    record.fullName = request.companyFullName;
    record.options = request.companyOptions;
    {
      CipherKeyScope key(installation.cipherKey);
      WriteCompanyRecord((companyFolder / std::string(kCompanyConfigFile)).string(), record);
    }

    Step("KeyFile");
    // The installation and its data root in one write: a stop leaves both or neither.
    Step("Settings");
    settings_.Apply([&](SettingsFile::Changes& changes) {
      StoreInstallationSettings(changes, secrets_, installation);
      const std::string key = ProgramKeyPath(request.owner.UserCode, "", "", "", 0);
      changes.CreateKey(key);
      changes.WriteText(key, "DataPath", dataRoot_);
    });
  } catch (...) {
    Undo();
    throw;
  }
  return dataRoot_;
}

void NewInstallation::Step(std::string_view name) {
  if (onStep_) onStep_(name);
}

void NewInstallation::Keep() {
  kept_ = true;
  RemoveJournal();
}

void NewInstallation::Undo() noexcept {
  if (!prepared_ || kept_) return;
  prepared_ = false;
  // The journal goes last: a stop while undoing leaves it for the next start.
  struct JournalLast {
    const NewInstallation& files;
    ~JournalLast() { files.RemoveJournal(); }
  } journalLast{*this};
  std::error_code ec;
  try {
    if (settingsFileExisted_) WriteWhole(settings_.Path(), settingsText_);
    else fs::remove(settings_.Path(), ec);
    settings_.Reload();
  } catch (const std::exception&) {
    // The file on disk is what counts; the object is dropped with the start.
  }
  if (keyFileMade_) {
    fs::remove(secrets_.Path(), ec);
    secrets_.ForgetKey();
  }
  if (!madeRoot_.empty()) {
    fs::remove_all(madeRoot_, ec);
    return;
  }
  const std::set<std::string> before(rootEntries_.begin(), rootEntries_.end());
  std::vector<fs::path> made;
  for (fs::directory_iterator it(dataRoot_, ec), end; !ec && it != end; it.increment(ec))
    if (!before.count(it->path().filename().string())) made.push_back(it->path());
  for (const fs::path& path : made) fs::remove_all(path, ec);
}

// ---- The journal of a first start in progress ---------------------------------
// Beside the settings file, written through a synced temporary file and a
// rename: the program's number, the data root, the outermost folder made,
// whether the settings and key files were there (with the settings as they
// were), then what the data root held. Each value is its length, a colon and
// its bytes.

namespace {

void PutValue(std::string& out, std::string_view value) {
  out += std::to_string(value.size());
  out += ':';
  out += value;
}

bool TakeValue(std::string_view& in, std::string& value) {
  const std::size_t colon = in.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon > 12) return false;
  std::size_t length = 0;
  for (char c : in.substr(0, colon)) {
    if (c < '0' || c > '9') return false;
    length = length * 10 + static_cast<std::size_t>(c - '0');
  }
  if (in.size() - colon - 1 < length) return false;
  value.assign(in.substr(colon + 1, length));
  in.remove_prefix(colon + 1 + length);
  return true;
}

}  // namespace

std::string NewInstallation::JournalPath(const SettingsFile& settings) { return settings.Path() + ".first-start"; }

void NewInstallation::WriteJournal() const {
  std::string text;
  PutValue(text, std::to_string(::getpid()));
  PutValue(text, dataRoot_);
  PutValue(text, madeRoot_);
  PutValue(text, settingsFileExisted_ ? "1" : "0");
  PutValue(text, settingsText_);
  PutValue(text, keyFileMade_ ? "1" : "0");
  for (const std::string& entry : rootEntries_) PutValue(text, entry);
  const std::string path = JournalPath(settings_);
  std::error_code ec;
  CreatePrivateFolders(fs::path(path).parent_path(), ec);
  WriteWhole(path, text);
  if (ReadWhole(path) != text)
    throw TpExceptionRuntime(Format("The first start cannot write its journal \"%s\"", {path}));
}

void NewInstallation::RemoveJournal() const noexcept {
  std::error_code ec;
  fs::remove(JournalPath(settings_), ec);
}

bool NewInstallation::UndoUnfinished(SettingsFile& settings, const SecretStore& secrets) {
  const std::string path = JournalPath(settings);
  std::error_code ec;
  if (!fs::exists(path, ec)) return false;
  const std::string text = ReadWhole(path);
  std::string_view in = text;
  std::string pid, dataRoot, madeRoot, settingsExisted, settingsText, keyMade;
  if (!TakeValue(in, pid) || !TakeValue(in, dataRoot) || !TakeValue(in, madeRoot) ||
      !TakeValue(in, settingsExisted) || !TakeValue(in, settingsText) || !TakeValue(in, keyMade)) {
    // Written through a rename, a journal is whole or absent: this one is not ours.
    return false;
  }
  // The first start of another program instance still running is its own.
  if (const long owner = std::strtol(pid.c_str(), nullptr, 10);
      owner > 0 && owner != ::getpid() && (::kill(static_cast<pid_t>(owner), 0) == 0 || errno == EPERM))
    return false;
  NewInstallation files(settings, secrets, dataRoot);
  files.prepared_ = true;
  files.madeRoot_ = madeRoot;
  files.settingsFileExisted_ = settingsExisted == "1";
  files.settingsText_ = settingsText;
  files.keyFileMade_ = keyMade == "1";
  for (std::string entry; TakeValue(in, entry);) files.rootEntries_.push_back(entry);
  files.Undo();
  return true;
}

// ---- The whole first start -----------------------------------------------------

std::string RunFirstStart(SystemEnvironment& environment, const std::string& systemFilesPath,
                          const FirstStartRequest& request) {
  if (KELMsystem() != nullptr) throw TpExceptionProgram("RunFirstStart: the system object exists already");
  NewInstallation files(environment.Settings(), environment.Secrets(), FirstStartDataRoot(environment),
                        [&environment](std::string_view step) { environment.TraceStep(step); });
  std::string problem;
  try {
    const std::string root = files.Prepare(request.installation);
    // The data root is recognised by its global database: the first session makes it.
    environment.TraceStep("GlobalDatabase");
    environment.OpenDataConnection(root).reset();
    TKELMsystem* system = KELMsystemCreate(environment, systemFilesPath);
    if (system == nullptr || !KELMsystemActive()) {
      problem = "KELM could not start on the new data; nothing of it was kept.";
    } else {
      environment.TraceStep("Administrator");
      TTblOperator::CreateFirstAdministrator(system->Tables(), request.administratorCode, request.administratorName,
                                             request.administratorPassword);
      // The administrator just chose the password: no window asks for it again.
      environment.TraceStep("Login");
      if (!SystemLoginOperator(*system, request.administratorCode))
        problem = "The first administrator could not be logged in; nothing of the new installation was kept.";
    }
  } catch (const std::exception& e) {
    problem = e.what();
  }
  if (problem.empty()) {
    files.Keep();
    return {};
  }
  // The system object holds the files open: it goes before they do.
  KELMsystemDestroy();
  files.Undo();
  return problem;
}

std::string PrepareNewInstallation(SettingsFile& settings, const SecretStore& secrets,
                                   const NewInstallationRequest& request, const std::string& dataRoot) {
  NewInstallation files(settings, secrets, dataRoot);
  std::string root = files.Prepare(request);
  files.Keep();
  return root;
}

}  // namespace kelm
