#pragma once
// The one system object of a program instance. Everything that needs the
// installation's settings, the data root, the companies and the current
// company, the operator, the options or the session's tables reaches them here.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/command_line.h"
#include "app/core/current_operator.h"
#include "app/core/installation_settings.h"
#include "app/core/system_options.h"
#include "app/core/system_timers.h"
#include "data/user_options.h"
#include "foundation/country_list.h"
#include "foundation/multi_language.h"

namespace kelm {

namespace db {
class Connection;
}
class SettingsFile;
class SecretStore;
class StartupDialogs;
class TableSystem;
class TpCompany;
class TpMultiLanguage;
class TpSystemOptions;
class DataStampServices;

enum TCertifyContextOption {
  ccReportInfos, ccReportWarnings, ccAutoCreateMissing, ccExtraStrong, ccAdjustStkPrices,
  ccAdjustPriceIfBelowCost, ccAdjustStokTotNetTTC, ccAdjustLineTotalNet, ccAutoDeleteMissing,
  ccAutoClearMissing, ccAutoSetToDefaultMissing
};
using TCertifyContext = unsigned;  // bit (1 << option) per TCertifyContextOption

// What the system object needs from the program around it. The desktop
// program answers with windows and Qt timers; tests answer with scripts.
class SystemEnvironment {
 public:
  virtual ~SystemEnvironment() = default;
  virtual StartupDialogs& Dialogs() = 0;
  virtual SettingsFile& Settings() = 0;
  virtual const SecretStore& Secrets() = 0;
  virtual const TimerClock& Clock() = 0;
  // The command line of the program (option words and plain parameters).
  virtual const CommandLine& Line() = 0;
  // Opens the session on the data root in the installation's mode.
  virtual std::unique_ptr<db::Connection> OpenDataConnection(const std::string& dataRoot) = 0;
  // The per-user data folder and the machine-wide one searched for data.
  virtual std::string UserDataFolder() = 0;
  virtual std::string SystemDataFolder() = 0;
  virtual std::string TemporaryFolder() = 0;
  virtual void ShowSplash(bool show) { (void)show; }
  // The main window's caption and the company text of its language bar.
  virtual void UpdateCaptions(const std::string& caption, const std::string& companyText) {
    (void)caption, (void)companyText;
  }
  // A report window or wait message in front, or a report being produced.
  virtual bool ReportRunning() { return false; }
  // Each step of the creation sequence, by name, as it runs.
  virtual void TraceStep(std::string_view step) { (void)step; }
  // The store the texts are looked up in, given the language table beside
  // the program (nullptr when it is missing). The program reads the table
  // itself; the window tests put a store in front of it that notes every
  // text the windows look up.
  virtual TranslationStore* LanguageTableInUse(TranslationStore* shipped) { return shipped; }
};

class TKELMsystem {
 public:
  ~TKELMsystem();
  TKELMsystem(const TKELMsystem&) = delete;
  TKELMsystem& operator=(const TKELMsystem&) = delete;

  // Raises TpExceptionProgram "cannot access System Properties, KELM not started yet".
  static void RaiseIfNotKELMsystemActive(std::string_view sender = {});

  // ---- Installation
  const TKELMUserRecord& UserRecord() const { return installation_.record; }
  const InstallationSettings& Installation() const { return installation_; }
  TUserFiscalRegion UserFiscalRegion() const { return installation_.fiscalRegion; }
  const std::string& GetUserCode() const { return installation_.record.UserCode; }
  std::string GetUserCodeUpperCase() const;
  const std::string& GetFullName() const { return installation_.record.FullName; }
  const std::string& GetMainAddress() const { return installation_.record.MainAddress; }
  const std::string& CurrencyLocal() const { return installation_.record.CurrencyLocal; }
  const std::string& CurrencyBase() const { return installation_.record.CurrencyBase; }
  const TUserOptionSet& Options() const { return installation_.record.Options; }
  bool UserHasAnyOption(const TUserOptionSet& options) const;
  bool IsCurrencyLocal(std::string_view code) const;
  bool IsCurrencyBase(std::string_view code) const { return code == CurrencyBase(); }
  bool IsIslamicCountry() const;
  bool InstallationOption(std::string_view name) const { return installation_.HasOption(name); }
  bool GetPayOfficialRulesApplies() const;

  // ---- Folders and this machine
  const std::string& SystemFilesPath() const { return systemFilesPath_; }
  const std::string& DataPathRoot() const { return dataPathRoot_; }
  const std::string& BufferPathRoot() const { return bufferPathRoot_; }
  bool CreateNewData() const { return createNewData_; }
  const std::string& ComputerName() const { return computerName_; }
  const std::string& NetworkLogon() const { return networkLogon_; }
  const TCmdLineOptions& CmdLineOptionsSys() const { return cmdLineOptions_; }

  // ---- Companies
  int GetCompaniesCount() const { return static_cast<int>(companies_.size()); }
  TpCompany& GetCompany(int index) const { return *companies_.at(static_cast<std::size_t>(index)); }
  TpCompany* FindCompany(std::string_view code) const;
  TpCompany* CurrentCompany() const { return currentCompany_; }
  // Raises TpExceptionProgram "SetCurrentCompany (nil)" for a null company.
  void SetCurrentCompany(TpCompany* company, bool updateCaptions = true);
  bool CurrentCompanyHasAnyOption(const TUserOptionSet& options) const;
  // Set while a company is made current for a while behind the operator's back.
  void SetDisableMainFormCaptionUpdate(bool disable) { disableCaptionUpdate_ = disable; }
  void UpdateMainFormCaptions();
  const std::string& MainFormCaption() const { return mainFormCaption_; }

  // ---- Session
  TableSystem& Tables() { return *tables_; }
  bool HasTables() const { return tables_ != nullptr; }
  TCurrentOperator& CurrentOperator() { return currentOperator_; }
  const TCurrentOperator& CurrentOperator() const { return currentOperator_; }
  TpSystemOptions& SystemOptions() { return *systemOptions_; }
  TpMultiLanguage& MultiLang() { return *multiLanguage_; }
  SystemTimers& Timers() { return *timers_; }
  // The tables windows show, in the order their windows made them: the idle
  // refresh walks them. A window removes its own before it closes.
  void AddDataSource(DisplayedTable* table) { dataSources_.push_back(table); }
  void RemoveDataSource(DisplayedTable* table) { std::erase(dataSources_, table); }
  const std::vector<DisplayedTable*>& DataSources() const { return dataSources_; }
  SystemEnvironment& Environment() { return environment_; }

  // ---- Steps around login
  // After a successful login: the login lock, the date checks, the major
  // operation mark, the session hooks of the tables, the timers. False: the
  // system was destroyed and the program must end.
  bool AfterLogin();
  const std::string& CertificationMsg() const { return certificationMsg_; }
  // Whether the operator may enter a company; set by the login.
  void SetAccessToCompany(std::function<bool(const TpCompany&)> access) { accessToCompany_ = std::move(access); }
  const TCountryList& CountryList() const { return countryList_; }
  // The "Operator-Log-In" locks of the current company or of all companies.
  int GetCurrentlyLoggedUsers(std::string& text, bool inCurrentCompanyOnly);
  void CheckBeforeTerminate();
  // At the end: this instance's login lock goes; the last instance empties the lock table.
  void ReleaseLoginLock();
  // Releases the shared table instances; false with the tables still in use.
  bool ReleaseAllPublicTables(std::string& message);

  // ---- Scopes and certification context
  void SetCertifyContext(TCertifyContext context) { certifyContext_ = context; }
  bool CertifyHas(TCertifyContextOption option) const { return (certifyContext_ >> option) & 1u; }
  void SetInTheScopeofAutoCopy(bool on) { inScopeOfAutoCopy_ = on; }
  void SetInTheScopeOfNewVrsUpgrade(bool on) { inScopeOfNewVrsUpgrade_ = on; }
  void SetInTheScopeofDataCertification(bool on) { inScopeOfCertify_ = on; }
  bool InTheScopeofAutoCopy() const { return inScopeOfAutoCopy_; }
  bool InTheScopeOfNewVrsUpgrade() const { return inScopeOfNewVrsUpgrade_; }
  bool InTheScopeOfCertify() const { return inScopeOfCertify_; }
  bool InTheMiddleOfMajorOperation(const TpCompany& company) const;
  TSysMajorOperation SystemMajorOperation();

  // ---- Public flags
  TLanguageHotSwitch LanguageHotSwitch{};
  bool CrashExitRequest = false;
  bool ReadOnlyMsgRaised = false;
  bool AuditorDeleteNoConfirm = false;
  bool HasPhoneListData = false;
  bool HasPendingScheduler = false;
  std::string DataBaseEngine;
  std::string DataBaseEngineShort;

 private:
  friend TKELMsystem* KELMsystemCreate(SystemEnvironment&, const std::string&);
  friend void KELMsystemDestroy();
  TKELMsystem(SystemEnvironment& environment, std::string systemFilesPath);

  struct Session;
  bool Create();
  void OpenLogs();
  void Abandon();
  bool GetLockOnLoggedUsers();
  bool OperLoggedFromAnotherMachine(std::string& computer, std::string& company);
  bool CheckCurrentDateAndLastXactionDate();
  void AllTablesSessionInitAfterLogin();
  void CheckIfShouldPokeAboutRunningCertificationAfterLogin();

  SystemEnvironment& environment_;
  std::string systemFilesPath_;
  InstallationSettings installation_;
  TCmdLineOptions cmdLineOptions_;
  std::string computerName_;
  std::string networkLogon_;
  std::string dataPathRoot_;
  std::string bufferPathRoot_;
  bool createNewData_ = false;
  std::string operLogLockId_;
  std::unique_ptr<Session> session_;
  std::unique_ptr<TableSystem> tables_;
  std::unique_ptr<DataStampServices> stampServices_;
  TCountryList countryList_;
  std::vector<std::unique_ptr<TpCompany>> companies_;
  TpCompany* currentCompany_ = nullptr;
  TCurrentOperator currentOperator_;
  std::unique_ptr<TpSystemOptions> systemOptions_;
  std::unique_ptr<MultiLanguageEnvironment> languageEnvironment_;
  std::unique_ptr<TpMultiLanguage> multiLanguage_;
  std::unique_ptr<SystemTimerHost> timerHost_;
  std::unique_ptr<SystemTimers> timers_;
  std::vector<DisplayedTable*> dataSources_;
  TCertifyContext certifyContext_ = 0;
  bool inScopeOfAutoCopy_ = false;
  bool inScopeOfNewVrsUpgrade_ = false;
  bool inScopeOfCertify_ = false;
  bool disableCaptionUpdate_ = false;
  std::string mainFormCaption_;
  std::string certificationMsg_;
  std::function<bool(const TpCompany&)> accessToCompany_;
};

// The system object of this program instance, or null before its creation.
TKELMsystem* KELMsystem();
// True from the creation of the multi-language object until shutdown begins.
bool KELMsystemActive();
// Creates the system object (raises TpExceptionProgram "KELMsystem already
// created" when one exists). Null when the creation was abandoned: no data
// root, a failed connection, a refused data stamp.
TKELMsystem* KELMsystemCreate(SystemEnvironment& environment, const std::string& systemFilesPath);
void KELMsystemDestroy();

}  // namespace kelm
