#include "ui/ui_services.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include "app/core/company.h"
#include "app/core/installation_settings.h"
#include "app/core/kelm_system.h"
#include "app/core/program_version.h"
#include "app/core/settings_file.h"
#include "foundation/date_periods.h"
#include "foundation/date_text.h"
#include "foundation/debug_mode.h"
#include "foundation/os_info.h"
#include "foundation/regional.h"
#include "foundation/system_clock.h"
#include "foundation/time_zone.h"
#include "foundation/times.h"
#include "ui/control_services.h"
#include "ui/qt_text.h"

namespace kelm {
namespace {

// The system object while it is active, else null.
TKELMsystem* System() { return KELMsystemActive() ? KELMsystem() : nullptr; }

// The per-user settings file is the controls' (ControlServices), read only while the system is active.
std::string InstallationText(std::string_view name) {
  SettingsFile* file = System() != nullptr ? Services().Settings() : nullptr;
  if (file == nullptr) return {};
  return file->ReadText(kInstallationKey, name).value_or(std::string());
}

ErrorHeaderFacts SystemHeaderFacts() {
  ErrorHeaderFacts f;
  TKELMsystem* system = System();
  if (!system) return f;
  f.systemExists = true;
  f.userCodeUpper = system->GetUserCodeUpperCase();
  if (TpCompany* company = system->CurrentCompany()) f.companyCode = company->Code();
  const TKELMprogramVersion& version = KELMprogramVersion();
  f.versionFull = version.AsFullString;
  const TpDate today = SystemDate();
  f.daysSinceRelease = version.ReleaseDateAsDate > 0 ? DaysBetween2Dates(false, version.ReleaseDateAsDate, today) : 0;
  f.engineShort = system->DataBaseEngineShort;
  f.buildTag = version.PartTime;  // the build's hour and minute tell two builds of a day apart
  const TCurrentOperator& op = system->CurrentOperator();
  f.operatorLogged = op.IsLogged();
  f.operatorCode = op.Code();
  f.operatorName = op.Name();
  f.operatorAdmin = op.GetIsAdministrator();
  f.date = Date2Short(today);
  f.timeHHMM = SystemTimeStrHHMM();
  f.timeZone = CurrentTimeZoneNameAndBias();
  f.computer = system->ComputerName();
  f.remoteSession = TOSInfo::IsRemoteSession();
  if (TOSInfo::IsWindowsAdmin()) f.osAdminProduct = TOSInfo::ProductName();
  return f;
}

UiServices Defaults() {
  UiServices s;
  s.bubbleSettings = [] {
    TKELMsystem* system = System();
    if (!system || !system->HasTables()) return TBubbleMessageSetting{};
    try {
      return GetBubbleMessageSetting();
    } catch (const std::exception&) {
      return TBubbleMessageSetting{};  // a balloon never fails for want of its settings
    }
  };
  s.supportAddress = [] { return InstallationText("SupportAddress"); };
  s.productFullName = [] { return std::string("KELM2"); };
  s.developerPreview = [] {
    TKELMsystem* system = System();
    if (!system || !IsDebugModeActive()) return false;
    const QStringList logons =
        ToQString(InstallationText("PreviewLogons")).toUpper().split(QRegularExpression("[ ,;]+"), Qt::SkipEmptyParts);
    return logons.contains(ToQString(system->NetworkLogon()).toUpper());
  };
  s.errorHeaderFacts = [] { return SystemHeaderFacts(); };
  s.sendMail = [](const std::string& to, const std::string& body) {
    QUrl url(QString("mailto:%1").arg(ToQString(to)));
    QUrlQuery query;
    query.addQueryItem("body", ToQString(body));
    url.setQuery(query);
    return QDesktopServices::openUrl(url);
  };
  s.commandLine256 = [] {
    TKELMsystem* system = System();
    return system ? system->CmdLineOptionsSys().Has(clo256colors) : CmdLineOptions().Has(clo256colors);
  };
  return s;
}

UiServices& Instance() {
  static UiServices services = Defaults();
  return services;
}

}  // namespace

UiServices& Ui() { return Instance(); }
void ResetUiServices() { Instance() = Defaults(); }

}  // namespace kelm
