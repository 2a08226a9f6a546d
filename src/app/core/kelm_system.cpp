#include "app/core/kelm_system.h"

#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

#include "app/core/app_table_registration.h"
#include "app/core/certification_reminder.h"
#include "app/core/company.h"
#include "app/core/company_xact_facts.h"
#include "app/core/company_discovery.h"
#include "app/core/company_neighbours.h"
#include "app/core/data_folder.h"
#include "app/core/data_version_stamp.h"
#include "app/core/operator_table.h"
#include "app/core/program_version.h"
#include "app/core/secret_store.h"
#include "app/core/settings_file.h"
#include "app/core/startup_dialogs.h"
#include "app/core/system_options.h"
#include "data/engine/connection.h"
#include "data/engine/server_checks.h"
#include "data/engine/storage_scope.h"
#include "data/engine/table_catalog.h"
#include "data/dbase_language_tables.h"
#include "data/error_log.h"
#include "data/event_log.h"
#include "data/net_locks.h"
#include "data/registry_keys.h"
#include "data/table_register.h"
#include "data/table_registration.h"
#include "data/multi_file_work.h"
#include "data/table_system.h"
#include "foundation/application_services.h"
#include "foundation/date_text.h"
#include "foundation/debug_mode.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/islamic_regions.h"
#include "foundation/regional.h"
#include "foundation/string_lists.h"
#include "foundation/strings.h"
#include "foundation/program_exceptions.h"
#include "foundation/system_clock.h"
#include "foundation/warning_sink.h"
#include "foundation/country_list.h"

namespace kelm {
namespace {

TKELMsystem* gSystem = nullptr;
bool gSystemActive = false;

constexpr std::string_view kOperLogLockScope = "Operator-Log-In";

std::string Upper(std::string_view text) { return UpperStr(text); }

std::string HostName() {
  char name[256] = {};
  return gethostname(name, sizeof name - 1) == 0 ? std::string(name) : std::string();
}

std::string LogonName() {
  const passwd* entry = getpwuid(geteuid());
  return entry != nullptr && entry->pw_name != nullptr ? std::string(entry->pw_name) : std::string();
}

// The data root last used, kept in the settings file under the program key.
class SettingsDataPathStore final : public DataPathStore {
 public:
  SettingsDataPathStore(SettingsFile& file, std::string_view userCode)
      : file_(file), key_(ProgramKeyPath(userCode, "", "", "", 0)) {}
  std::string ReadDataPath() const override { return file_.ReadText(key_, "DataPath").value_or(std::string()); }
  void WriteDataPath(const std::string& path) override {
    file_.CreateKey(key_);
    file_.WriteText(key_, "DataPath", path);
  }

 private:
  SettingsFile& file_;
  std::string key_;
};

}  // namespace

// ---- What the layers below ask of the running system ------------------------

// The table framework's services: logs, the operator, questions to the user.
// The logs are tables themselves, so they join once they are open.
class SystemDataServices final : public DataServices {
 public:
  explicit SystemDataServices(TKELMsystem& system) : system_(system) {}
  void SetLogs(TpEventLog* events, TpErrorLog* errors) {
    events_ = events;
    errors_ = errors;
  }
  // The operator is the program instance's one (or a tool's, put in place
  // over it): asked each time, never copied.
  bool CurrentOperatorIsAdministrator() const override { return ActiveOperator().GetIsAdministrator(); }
  std::string CurrentOperatorCode() const override {
    const TCurrentOperator& current = ActiveOperator();
    return current.IsLogged() ? current.Code() : std::string();
  }
  // New data and a new program version both create their missing tables silently.
  bool NewVersionUpgrade() const override { return system_.InTheScopeOfNewVrsUpgrade() || system_.CreateNewData(); }
  void LogEvent(std::string_view code, int kind, bool companyRelated, std::string_view text) override {
    // Events are finished texts: a "%" in them is not a placeholder.
    if (events_ != nullptr) events_->LogEvent(code, kind, companyRelated, "%s", {text});
  }
  void LogProgramError(std::string_view text) override {
    if (errors_ != nullptr) errors_->LogError(false, {}, text);
  }
  void LogRuntimeError(std::string_view text) override {
    if (errors_ != nullptr) errors_->LogError(true, {}, text);
  }
  bool AskYesNo(std::string_view question) override {
    return system_.Environment().Dialogs().AskYesNo(std::string(question), "KELM", false);
  }
  std::string DataRoot() const override { return system_.DataPathRoot(); }

 private:
  TKELMsystem& system_;
  TpEventLog* events_ = nullptr;
  TpErrorLog* errors_ = nullptr;
};

// The foundation's view of the installation (cipher key, language).
class SystemAppServices final : public ApplicationServices {
 public:
  explicit SystemAppServices(TKELMsystem& system) : system_(system) {}
  std::optional<CurrencyInfo> FindCurrency(std::string_view) const override { return std::nullopt; }
  std::string CipherKey() const override { return system_.Installation().cipherKey; }
  TInterfaceLanguage InterfaceLanguage() const override {
    if (system_.LanguageHotSwitch.HotSwitchActive) return system_.LanguageHotSwitch.TargetLanguage;
    return KELMsystemActive() ? system_.MultiLang().InterfaceLanguage() : InterfaceLanguageEnglish;
  }

 private:
  TKELMsystem& system_;
};

// Every layer's warnings, shown by the program's message dialog.
class SystemWarningSink final : public WarningSink {
 public:
  explicit SystemWarningSink(TKELMsystem& system) : system_(system) {}
  void ShowWarning(std::string_view message) override { system_.Environment().Dialogs().Warning(std::string(message)); }

 private:
  TKELMsystem& system_;
};

// A jump of the clock is a run-time error of the installation: it goes to
// the error log (the foundation's error sink) like any other.
void ReportClockJumpToErrorLog(const std::string& message) { ErrorRuntimeLog(message); }

class SystemLanguageEnvironment final : public MultiLanguageEnvironment {
 public:
  SystemLanguageEnvironment(TKELMsystem& system, SettingsFile& file)
      : system_(system), settings_(file, ProgramKeyPath(system.GetUserCode(), "", "", "", 0)) {}
  UserSettings& Settings() override { return settings_; }
  bool HasLanguageFrench() const override { return (system_.UserRecord().OptionsGlobal >> HasGlblLanguageFrench) & 1u; }
  bool HasLanguageArabic() const override { return (system_.UserRecord().OptionsGlobal >> HasGlblLanguageArabic) & 1u; }
  std::string CurrencyLocal() const override { return system_.CurrencyLocal(); }
  std::string CurrencyBase() const override { return system_.CurrencyBase(); }
  std::string GeorgianDataFont() const override { return system_.Installation().georgianDataFont; }
  bool IsDebugModeActive() const override { return kelm::IsDebugModeActive(); }
  TLanguageHotSwitch LanguageHotSwitch() const override { return system_.LanguageHotSwitch; }
  // The language table beside the program (made from the translation source
  // by the build) and the translators' table, each opened on first use.
  TranslationStore* LanguageTable() override {
    TDbfLanguageTables* tables = DbfTables();
    if (!tables) return nullptr;
    const TLanguageHotSwitch hotSwitch = system_.LanguageHotSwitch;
    return system_.Environment().LanguageTableInUse(
        tables->LanguageTable(false, hotSwitch.HotSwitchActive && hotSwitch.TargetLanguage == InterfaceLanguageEnglish));
  }
  TranslationStore* TranslateTable() override {
    TDbfLanguageTables* tables = DbfTables();
    return tables ? tables->TranslateTable() : nullptr;
  }

 private:
  TDbfLanguageTables* DbfTables() {
    if (!dbfTables_ && system_.HasTables() && !system_.SystemFilesPath().empty())
      dbfTables_ = std::make_unique<TDbfLanguageTables>(system_.Tables().Services(), system_.SystemFilesPath(),
                                                        system_.Options().Has(HasNetwork));
    return dbfTables_.get();
  }

  TKELMsystem& system_;
  SettingsFileUserSettings settings_;
  std::unique_ptr<TDbfLanguageTables> dbfTables_;
};

class SystemTimerHostImpl final : public SystemTimerHost {
 public:
  explicit SystemTimerHostImpl(TKELMsystem& system) : system_(system) {}
  int LoggedInInstances() override {
    std::vector<TLoggerOperInfo> holders;
    return GetNbrOfLocksOnScope(system_.Tables(), kOperLogLockScope, holders, false, nullptr);
  }
  bool ReportRunning() override { return system_.Environment().ReportRunning(); }
  std::span<DisplayedTable* const> DataSources() override { return system_.DataSources(); }
  std::span<DisplayedTable* const> OpenTables() override { return system_.DataSources(); }
  void ReStampLocks() override { kelm::ReStampLocks(system_.Tables()); }
  void DebugTrace(std::string_view) override {}

 private:
  TKELMsystem& system_;
};

class SystemStampServices final : public DataStampServices {
 public:
  explicit SystemStampServices(TKELMsystem& system) : system_(system) {}
  void SetInTheScopeOfNewVrsUpgrade(bool inUpgrade) override { system_.SetInTheScopeOfNewVrsUpgrade(inUpgrade); }
  void LaunchReindex(std::string_view, bool) override {
    // A new program version brings every table in line with its declaration.
    for (TpTableRegister* reg : system_.Tables().AllRegisters()) {
      TpCustomTable& table = reg->GetPublicTable();
      std::string reason;
      table.SetMustReindexFile(true);
      table.CheckStructureIndex({}, reason, false);
      reg->ReleasePublicTable();
    }
  }
  void LogEvent(std::string_view code, int kind, std::string_view text) override {
    system_.Tables().Services().LogEvent(code, kind, true, text);
  }
  void ShowWarning(std::string_view message, std::string_view) override { WarnOperator(message); }
  bool AskYesNo(std::string_view question) override {
    return system_.Environment().Dialogs().AskYesNo(std::string(question), "KELM", false);
  }
  bool SystemActive() const override { return KELMsystemActive(); }

 private:
  TKELMsystem& system_;
};

// The logs and services of the session, kept together because they are
// built and torn down together.
struct TKELMsystem::Session {
  TpLogContext logContext;
  std::unique_ptr<TpEventLog> events;
  std::unique_ptr<TpErrorLog> errors;
  std::unique_ptr<SystemDataServices> dataServices;
  std::unique_ptr<SystemAppServices> appServices;
  std::unique_ptr<SystemWarningSink> warningSink;
  // What was installed before the system's own, put back when it ends (a
  // tool's or a test's).
  const ApplicationServices* previousAppServices = nullptr;
  WarningSink* previousWarningSink = nullptr;
  // The clock-jump handler in place before the error log took the reports.
  ClockJumpHandler previousClockJumpHandler = nullptr;
  bool clockJumpHandlerInstalled = false;
  // The operator's own values of the settings file and the debug mode read from them.
  std::unique_ptr<SettingsFileUserSettings> userSettings;
  std::unique_ptr<TpDebugMode> debugMode;
  // What saving and importing documents ask of the companies.
  std::unique_ptr<TCompanyXactFacts> xactFacts;
  // The session's tables are the process's current ones while the system lives.
  std::unique_ptr<TableSystem::CurrentGuard> currentTables;
};

// ---- Life ---------------------------------------------------------------------

TKELMsystem* KELMsystem() { return gSystem; }
bool KELMsystemActive() { return gSystem != nullptr && gSystemActive; }

void TKELMsystem::RaiseIfNotKELMsystemActive(std::string_view sender) {
  (void)sender;
  if (!KELMsystemActive()) throw TpExceptionProgram("cannot access System Properties, KELM not started yet");
}

TKELMsystem::TKELMsystem(SystemEnvironment& environment, std::string systemFilesPath)
    : environment_(environment), systemFilesPath_(std::move(systemFilesPath)) {}

TKELMsystem* KELMsystemCreate(SystemEnvironment& environment, const std::string& systemFilesPath) {
  if (gSystem != nullptr) throw TpExceptionProgram("KELMsystem already created");
  environment.TraceStep("Construct");
  auto* system = new TKELMsystem(environment, systemFilesPath);
  gSystem = system;
  try {
    if (!system->Create()) {
      system->Abandon();
      delete system;
      return nullptr;
    }
  } catch (...) {
    system->Abandon();
    delete system;
    throw;
  }
  return system;
}

void KELMsystemDestroy() {
  TKELMsystem* system = gSystem;
  if (system == nullptr) return;
  try {
    system->CheckBeforeTerminate();
    system->ReleaseLoginLock();
  } catch (const std::exception&) {
    // Leaving goes on whatever the tables say.
  }
  gSystemActive = false;
  delete system;
  gSystem = nullptr;
}

bool TKELMsystem::Create() {
  SystemEnvironment& env = environment_;
  StartupDialogs& dialogs = env.Dialogs();
  // Floating-point exceptions stay masked (the process default here); the
  // reindex scope and the language hot switch start off.
  env.TraceStep("FloatingPoint");
  LanguageHotSwitch = {};
  env.TraceStep("Lists");
  session_ = std::make_unique<Session>();
  env.TraceStep("CountryList");
  FillCountryList(countryList_, true);
  env.TraceStep("Timers");
  timerHost_ = std::make_unique<SystemTimerHostImpl>(*this);
  timers_ = std::make_unique<SystemTimers>(*timerHost_, env.Clock());
  env.TraceStep("ComputerName");
  computerName_ = HostName();
  networkLogon_ = LogonName();
  env.TraceStep("CommandLine");
  cmdLineOptions_ = env.Line().Options();
  env.TraceStep("Flags");
  HasPendingScheduler = ReadOnlyMsgRaised = AuditorDeleteNoConfirm = false;
  env.TraceStep("NumberFormats");
  env.TraceStep("ClientMetrics");
  env.TraceStep("InstallationSettings");
  installation_ = LoadInstallationSettings(env.Settings(), env.Secrets());
  // From here on company files and texts use the installation's key and language.
  session_->appServices = std::make_unique<SystemAppServices>(*this);
  session_->previousAppServices = InstallAppServices(session_->appServices.get());
  session_->warningSink = std::make_unique<SystemWarningSink>(*this);
  session_->previousWarningSink = InstallWarningSink(session_->warningSink.get());
  // Debug mode follows the per-user value "DebugMode" from here on (the
  // splash already asks it).
  session_->userSettings =
      std::make_unique<SettingsFileUserSettings>(env.Settings(), ProgramKeyPath(GetUserCode(), "", "", "", 0));
  session_->debugMode = std::make_unique<TpDebugMode>(
      *session_->userSettings, [] { return static_cast<int64_t>(SystemDate()); }, false);
  InstallDebugMode(session_->debugMode.get());
  session_->xactFacts = std::make_unique<TCompanyXactFacts>(*this);
  InstallXactCompanyFacts(session_->xactFacts.get());
  env.TraceStep("Splash");
  if (!IsDebugModeActive()) env.ShowSplash(true);
  struct SplashOff {
    SystemEnvironment& env;
    ~SplashOff() { env.ShowSplash(false); }
  } splashOff{env};
  env.TraceStep("LocalizeModules");
  env.TraceStep("BufferPaths");
  bufferPathRoot_ = SetBufferPaths(env.TemporaryFolder()).string();

  env.TraceStep("SearchForDataTables");
  SettingsDataPathStore store(env.Settings(), GetUserCode());
  const std::string commandLineFolder = CmdLineDataFolder(env.Line());
  std::optional<std::string> lineFolder;
  if (!commandLineFolder.empty()) lineFolder = commandLineFolder;
  DataRootCandidates candidates{lineFolder, env.UserDataFolder(), env.SystemDataFolder(), GetUserCode()};
  std::optional<DataRootChoice> root = SearchForDataTables(candidates, store, dialogs);
  if (!root) return false;
  dataPathRoot_ = root->dataRoot;
  createNewData_ = root->createNewData;

  env.TraceStep("SearchForCompanies");
  std::vector<CompanyFolder> folders;
  try {
    folders = SearchForCompanies(dataPathRoot_, dialogs);
  } catch (const TpExceptionRuntime& e) {
    dialogs.Warning(e.what());
    return false;
  }
  int number = 0;
  for (const CompanyFolder& found : folders)
    if (auto company = LoadCompany(found, number, Options())) {
      companies_.push_back(std::move(company));
      ++number;
    }
  if (companies_.empty()) {
    dialogs.Warning(Format("SearchForCompanies: no companies located in %s %s", {dataPathRoot_, ""}));
    return false;
  }

  // Our session of tables is bound to its connection, so the connection is
  // opened where the table classes are registered; the server checks follow
  // at their usual place.
  env.TraceStep("RegisterTableClasses");
  session_->dataServices = std::make_unique<SystemDataServices>(*this);
  tables_ = std::make_unique<TableSystem>(env.OpenDataConnection(dataPathRoot_), *session_->dataServices);
  session_->currentTables = std::make_unique<TableSystem::CurrentGuard>(*tables_);
  // A database without any table yet (a new file, or a server database the
  // administrator has just made) is new data as well.
  if (!db::CatalogueExists(tables_->Connection(), db::StorageScope::Global())) createNewData_ = true;
  tables_->SetInstallationOptions(Options());
  for (const auto& company : companies_) tables_->AddCompany(*company);
  RegisterTableClasses(*tables_);
  RegisterAppTableClasses(*tables_);
  env.TraceStep("ResolveFieldDependences");
  tables_->ResolveFieldsDependence();
  env.TraceStep("TraceUnhandledExceptions");
  env.TraceStep("CheckForUACLevel");
  env.TraceStep("CheckAdvantageSettings");
  env.TraceStep("SystemOptions");
  systemOptions_ = std::make_unique<TpSystemOptions>(env.Settings(), GetUserCode(), env.Secrets());
  if (!systemOptions_->ZipPasswordProblem().empty())
    dialogs.Warning("The password of the backup archives cannot be read any more; please enter it again in the "
                    "system properties.");
  env.TraceStep("IdleHandler");
  env.TraceStep("InitializeModulesBeforeLogin");
  env.TraceStep("MultiLanguage");
  // The dBase tables (language, translate, help) lie in the program's folder.
  TpDbfTable::SetSystemFilesFolder(systemFilesPath_);
  languageEnvironment_ = std::make_unique<SystemLanguageEnvironment>(*this, env.Settings());
  multiLanguage_ = std::make_unique<TpMultiLanguage>(*languageEnvironment_);
  InstallMultiLanguage(multiLanguage_.get());
  env.TraceStep("SystemActive");
  gSystemActive = true;

  env.TraceStep("Connections");
  const db::DatabaseServerReport report = db::CheckDatabaseServer(tables_->Connection());
  const bool server = tables_->Connection().engine() == db::EngineKind::PostgreSQL;
  DataBaseEngine = server ? "PostgreSQL server" : "embedded SQLite";
  DataBaseEngineShort = server ? "PG" : "SQL";
  (void)report;
  OpenLogs();

  env.TraceStep("CheckDataSetValidForUse");
  TDataVersionStamp stamp(tables_.get(), {KELMprogramVersion().AsString}, *stampServices_);
  if (!stamp.CheckDataSetValidForUse()) return false;
  // Work on several database files that a stop cut short is finished before
  // anybody reads the data.
  MultiFileWork::CompletePendingWork(*tables_);
  env.TraceStep("SessionInitBeforeLogin");
  for (TpTableRegister* reg : tables_->AllRegisters()) {
    try {
      reg->SessionInitBeforeLogin();
    } catch (const std::exception&) {
      // One class failing its preparation does not keep the others from theirs.
    }
  }
  env.TraceStep("RemoveSplash");
  return true;
}

void TKELMsystem::OpenLogs() {
  Session& s = *session_;
  s.logContext.computer = computerName_;
  s.logContext.netLogon = networkLogon_;
  s.logContext.version = KELMprogramVersion().AsString;
  s.logContext.engine = DataBaseEngineShort;
  s.logContext.today = [] { return static_cast<int64_t>(SystemDate()); };
  s.logContext.timeOfDay = [] {
    const TpDateTime now = SystemDateTime();
    return static_cast<int64_t>((now - static_cast<int64_t>(now)) * 86400.0 + 0.5);
  };
  s.events = std::make_unique<TpEventLog>(OpenLogWriter(*tables_, TTblEventLog::StaticClass(),
                                                        environment_.OpenDataConnection(dataPathRoot_), s.logContext));
  s.errors = std::make_unique<TpErrorLog>(OpenLogWriter(*tables_, TTblErrorLog::StaticClass(),
                                                        environment_.OpenDataConnection(dataPathRoot_), s.logContext));
  s.dataServices->SetLogs(s.events.get(), s.errors.get());
  InstallErrorLogSink(s.errors.get());
  s.previousClockJumpHandler = InstallClockJumpHandler(ReportClockJumpToErrorLog);
  s.clockJumpHandlerInstalled = true;
  stampServices_ = std::make_unique<SystemStampServices>(*this);
}

void TKELMsystem::Abandon() {
  if (tables_) {
    std::string message;
    ReleaseAllPublicTables(message);
  }
  gSystemActive = false;
  if (gSystem == this) gSystem = nullptr;
}

TKELMsystem::~TKELMsystem() {
  if (gSystem == this) {
    gSystemActive = false;
    gSystem = nullptr;
  }
  if (timers_) timers_->StopPingTimer();
  if (tables_ && !operLogLockId_.empty()) {
    try {
      pReleaseLock(*tables_, operLogLockId_);
    } catch (const std::exception&) {
    }
  }
  if (session_ && session_->appServices) InstallAppServices(session_->previousAppServices);
  if (session_ && session_->warningSink) InstallWarningSink(session_->previousWarningSink);
  if (session_ && session_->clockJumpHandlerInstalled) InstallClockJumpHandler(session_->previousClockJumpHandler);
  if (session_ && session_->debugMode && InstalledDebugMode() == session_->debugMode.get()) InstallDebugMode(nullptr);
  if (session_ && session_->errors) InstallErrorLogSink(nullptr);
  if (session_ && session_->xactFacts && &XactCompanyFacts() == session_->xactFacts.get()) InstallXactCompanyFacts(nullptr);
  if (tables_) {
    std::string message;
    ReleaseAllPublicTables(message);
    tables_->DetachServices();
  }
  stampServices_.reset();
  if (multiLanguage_) InstallMultiLanguage(nullptr);
  multiLanguage_.reset();
  languageEnvironment_.reset();
  currentCompany_ = nullptr;
  session_.reset();
  tables_.reset();
  companies_.clear();
  countryList_.clear();
  timers_.reset();
  timerHost_.reset();
  // The buffer folder goes with its files.
  if (!bufferPathRoot_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(bufferPathRoot_, ignored);
  }
}

// ---- Installation -------------------------------------------------------------

std::string TKELMsystem::GetUserCodeUpperCase() const { return Upper(GetUserCode()); }

bool TKELMsystem::UserHasAnyOption(const TUserOptionSet& options) const { return options.SatisfiedBy(Options()); }

bool TKELMsystem::IsCurrencyLocal(std::string_view code) const {
  return code == CurrencyLocal() || (IsLebanesePounds(code) && IsLebanesePounds(CurrencyLocal()));
}

bool TKELMsystem::IsIslamicCountry() const { return IsIslamicRegion(UserFiscalRegion()); }

bool TKELMsystem::GetPayOfficialRulesApplies() const {
  try {
    if (currentCompany_ != nullptr && currentCompany_->FiscalRegionParams().SocialSecurityName != "???") return true;
    return InstallationOption(InstOptOfficialPayRulesWithoutFund);
  } catch (const std::exception&) {
    return false;
  }
}

// ---- Companies ----------------------------------------------------------------

TpCompany* TKELMsystem::FindCompany(std::string_view code) const {
  const std::string wanted = Upper(code);
  for (const auto& company : companies_)
    if (company->CodeUpper() == wanted) return company.get();
  return nullptr;
}

void TKELMsystem::SetCurrentCompany(TpCompany* company, bool updateCaptions) {
  if (company == nullptr) throw TpExceptionProgram("SetCurrentCompany (nil)");
  currentCompany_ = company;
  if (tables_) tables_->SetCurrentCompany(company);
  if (session_) session_->logContext.company = company->Code();
  if (updateCaptions) UpdateMainFormCaptions();
}

bool TKELMsystem::CurrentCompanyHasAnyOption(const TUserOptionSet& options) const {
  return currentCompany_ != nullptr && currentCompany_->HasAnyOption(options);
}

void TKELMsystem::UpdateMainFormCaptions() {
  if (disableCaptionUpdate_) return;
  std::string title = currentCompany_ ? Format("KELM2 %s %s", {GetUserCode(), currentCompany_->Code()})
                                      : Format("KELM2 %s", {GetUserCode()});
  std::string companyText;
  if (currentCompany_ != nullptr) {
    const TpCompanyRecord& record = currentCompany_->CompanyRecord();
    if (currentCompany_->IsMultiBranch()) {
      const std::string& branch = currentCompany_->CurrentBranchCode();
      companyText = Format("%s-%s: %s, %s", {currentCompany_->Code(), branch, record.fullName,
                                             InstalledCompanyNeighbours().NameOfBranch(*currentCompany_, branch)});
    } else {
      companyText = Format("%s: %s", {currentCompany_->Code(), record.fullName});
    }
    const char* format = IsDebugModeActive() ? "%s  (%s)  %s, %s - D10" : "%s  (%s)  %s, %s ";
    mainFormCaption_ = Format(format, {companyText, title, Date2Short(SystemDate()), currentOperator_.Name()});
  } else {
    mainFormCaption_ = title;
  }
  environment_.UpdateCaptions(mainFormCaption_, companyText);
}

// ---- Login --------------------------------------------------------------------

bool TKELMsystem::GetLockOnLoggedUsers() {
  std::string instance;
  for (int n = 1;; ++n) {
    instance = Format("%s\\%s\\%s\\%s\\%s", {currentOperator_.Name(), currentOperator_.Code(), computerName_,
                                             currentCompany_ ? currentCompany_->Code() : std::string(),
                                             std::to_string(n)});
    if (!TTblNetLocks::InstanceInfoExistsForOperLogLock(*tables_, instance)) break;
  }
  if (!IsDebugModeActive() && GetPreventMultipleLogIn(tables_.get())) {
    std::string otherComputer, otherCompany;
    if (OperLoggedFromAnotherMachine(otherComputer, otherCompany)) {
      environment_.Dialogs().Warning(
          Format("Operator [%s] is already logged from another machine [%s]. KELM2 cannot start.",
                 {currentOperator_.Code(), otherComputer}));
      return false;
    }
  }
  operLogLockId_.clear();
  return pGetLock(*tables_, kOperLogLockScope, currentCompany_, instance, true, "Form cannot be opened",
                  operLogLockId_, true);
}

void TKELMsystem::ReleaseLoginLock() {
  if (!tables_ || operLogLockId_.empty()) return;
  std::string logged;
  // The last instance to leave clears every lock left behind by crashed ones.
  if (GetCurrentlyLoggedUsers(logged, false) >= 2)
    pReleaseLock(*tables_, operLogLockId_);
  else
    TTblNetLocks::DeleteAllLocks(*tables_, true, false);
  operLogLockId_.clear();
}

bool TKELMsystem::OperLoggedFromAnotherMachine(std::string& computer, std::string& company) {
  std::vector<TLoggerOperInfo> holders;
  GetNbrOfLocksOnScope(*tables_, kOperLogLockScope, holders, false, nullptr);
  // The login instance text is "name\code\computer\company\n".
  for (const TLoggerOperInfo& holder : holders) {
    const TStringArray parts = StrCutIntoArrayAcceptEmpty(holder.InstanceInfo, "\\");
    if (parts.size() >= 4 && parts[1] == currentOperator_.Code() && parts[2] != computerName_) {
      computer = parts[2];
      company = parts[3];
      return true;
    }
  }
  return false;
}

bool TKELMsystem::CheckCurrentDateAndLastXactionDate() {
  TpCompany* before = currentCompany_;
  disableCaptionUpdate_ = true;
  bool answer = true;
  for (TpTableRegister* reg : tables_->AllRegisters()) {
    if (reg->IsCompanyTable()) {
      auto* company = const_cast<TpCompany*>(static_cast<const TpCompany*>(reg->FCompany()));
      if (company != currentCompany_) SetCurrentCompany(company, false);
    }
    try {
      answer = reg->CheckCurrentDateAndLastXactionDate();
    } catch (const std::exception&) {
      // An exception counts as the answer before it.
    }
    if (!answer) break;
  }
  disableCaptionUpdate_ = false;
  if (before != nullptr) SetCurrentCompany(before, true);
  return answer;
}

void TKELMsystem::AllTablesSessionInitAfterLogin() {
  TpCompany* before = currentCompany_;
  disableCaptionUpdate_ = true;
  for (TpTableRegister* reg : tables_->AllRegisters()) {
    bool access = true;
    if (reg->IsCompanyTable()) {
      auto* company = const_cast<TpCompany*>(static_cast<const TpCompany*>(reg->FCompany()));
      access = !accessToCompany_ || accessToCompany_(*company);
      if (company != currentCompany_) SetCurrentCompany(company, false);
    }
    try {
      reg->SessionInitAfterLogin(access);
    } catch (const std::exception&) {
    }
  }
  disableCaptionUpdate_ = false;
  if (before != nullptr) SetCurrentCompany(before, true);
}

bool TKELMsystem::AfterLogin() {
  if (!GetLockOnLoggedUsers() || !CheckCurrentDateAndLastXactionDate()) {
    KELMsystemDestroy();
    return false;
  }
  std::string logged;
  if (GetCurrentlyLoggedUsers(logged, false) < 2) SetMajorOperationInfo(smoNone, tables_.get());
  const TSysMajorOperation running = SystemMajorOperation();
  if (running != smoNone) {
    StartupDialogs& dialogs = environment_.Dialogs();
    const std::string name(SysMajorOperationNames[running]);
    KELMsystemDestroy();
    dialogs.Warning(Format(
        "A major system operation [%s] is running, you cannot access the company until the operation is completed",
        {name}));
    return false;
  }
  AllTablesSessionInitAfterLogin();
  CheckIfShouldPokeAboutRunningCertificationAfterLogin();
  timers_->StartPingTimer();
  return true;
}

TSysMajorOperation TKELMsystem::SystemMajorOperation() { return GetSystemMajorOperation(tables_.get()); }

void TKELMsystem::CheckIfShouldPokeAboutRunningCertificationAfterLogin() {
  certificationMsg_.clear();
  CertificationCounts counts;
  TpTableOwner* owner = tables_.get();
  counts.criticalErrors = TpRegistryKeyInteger(owner, "CERTIFCRITICERRORS", false, rkcSystemGlobal, 0,
                                               "Number of critical errors after last certification", "0")
                              .GetInteger();
  counts.errors = TpRegistryKeyInteger(owner, "CERTIFERRORS", false, rkcSystemGlobal, 0,
                                       "Number of errors after last certification", "0")
                      .GetInteger();
  counts.warnings = TpRegistryKeyInteger(owner, "CERTIFWARNINGS", false, rkcSystemGlobal, 0,
                                         "Number of warnings after last certification", "0")
                        .GetInteger();
  counts.lastLaunch =
      TpRegistryKeyDate(owner, "CERTIFLASTLAUNCH", false, rkcSystemGlobal, 0, "Date of last certification", "")
          .GetDate();
  certificationMsg_ = CertificationReminder(counts, SystemDate(), currentOperator_.GetIsAdministrator());
}

int TKELMsystem::GetCurrentlyLoggedUsers(std::string& text, bool inCurrentCompanyOnly) {
  std::vector<TLoggerOperInfo> holders;
  const int count = GetNbrOfLocksOnScope(*tables_, kOperLogLockScope, holders, false,
                                         inCurrentCompanyOnly ? currentCompany_ : nullptr);
  std::string list;
  for (const TLoggerOperInfo& holder : holders)
    list = Format(" %s logged on station: %s%s %s", {holder.OperCode, holder.OperComputerName, "\r\n", list});
  text = Format("Operators: %s %s are currently working in KELM2", {"\r\n", list});
  return count;
}

void TKELMsystem::CheckBeforeTerminate() {
  for (const auto& company : companies_) company->CheckBeforeTerminate();
}

bool TKELMsystem::ReleaseAllPublicTables(std::string& message) {
  message.clear();
  bool allReleased = true;
  for (TpTableRegister* reg : tables_->AllRegisters()) {
    reg->ReleasePublicTable();
    if (reg->FInstances().empty()) continue;
    const std::string name = reg->FInstances().front()->PhysicalBaseName();
    if (allReleased) {
      message = Format("\r\rTable(s) in use: \r * %s", {name});
    } else if (TpTableOwner* owner = reg->FInstances().front()->Owner();
               owner != nullptr && !owner->OwnerName().empty()) {
      message = Format("%s\r * %s (owned by %s)", {message, name, owner->OwnerName()});
    } else {
      message = Format("%s\r * %s", {message, name});
    }
    allReleased = false;
  }
  return allReleased;
}

bool TKELMsystem::InTheMiddleOfMajorOperation(const TpCompany& company) const {
  return company.InTheScopeofAccountingRebuild() || company.InTheScopeofStockRebuild() ||
         company.InTheScopeofDataImport() || company.InTheScopeofBackoffImport() || inScopeOfAutoCopy_;
}

}  // namespace kelm
