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
#include "foundation/uninstalled_default.h"
#include "ui/control_services.h"
#include "ui/qt_text.h"

namespace kelm {
namespace {

// The system object while it is active, else null.
TKELMsystem* System() { return KELMsystemActive() ? KELMsystem() : nullptr; }

// The per-user settings file is the controls' (ControlServices), read only while the system is active.
std::string InstallationText(std::string_view name) {
  if (System() == nullptr) {
    ReportUninstalledDefault("UiServices");
    return {};
  }
  SettingsFile* file = Services().Settings();
  if (file == nullptr) return {};
  return file->ReadText(kInstallationKey, name).value_or(std::string());
}

// The system object's answers.
class SystemUiServices final : public UiServices {
 public:
  TBubbleMessageSetting BubbleSettings() const override {
    TKELMsystem* system = System();
    if (!system || !system->HasTables()) {
      ReportUninstalledDefault("UiServices");
      return TBubbleMessageSetting{};
    }
    try {
      return GetBubbleMessageSetting();
    } catch (const std::exception&) {
      return TBubbleMessageSetting{};  // a balloon never fails for want of its settings
    }
  }
  std::string SupportAddress() const override { return InstallationText("SupportAddress"); }
  std::string ProductFullName() const override { return "KELM2"; }
  bool DeveloperPreview() const override {
    TKELMsystem* system = System();
    if (!system) {
      ReportUninstalledDefault("UiServices");
      return false;
    }
    if (!IsDebugModeActive()) return false;
    const QStringList logons =
        ToQString(InstallationText("PreviewLogons")).toUpper().split(QRegularExpression("[ ,;]+"), Qt::SkipEmptyParts);
    return logons.contains(ToQString(system->NetworkLogon()).toUpper());
  }
  ErrorHeaderFacts ErrorHeader() const override {
    ErrorHeaderFacts f;
    TKELMsystem* system = System();
    if (!system) {
      ReportUninstalledDefault("UiServices");
      return f;
    }
    f.systemExists = true;
    f.userCodeUpper = system->GetUserCodeUpperCase();
    if (TpCompany* company = system->CurrentCompany()) f.companyCode = company->Code();
    const TKELMprogramVersion& version = KELMprogramVersion();
    f.versionFull = version.AsFullString;
    const TpDate today = SystemDate();
    f.daysSinceRelease =
        version.ReleaseDateAsDate > 0 ? DaysBetween2Dates(false, version.ReleaseDateAsDate, today) : 0;
    f.engineShort = system->DataBaseEngineShort;
    f.buildTag = version.PartTime;  // the build's hour and minute tell two builds of a day apart
    f.date = Date2Short(today);
    f.timeHHMM = SystemTimeStrHHMM();
    f.timeZone = CurrentTimeZoneNameAndBias();
    f.computer = system->ComputerName();
    f.remoteSession = TOSInfo::IsRemoteSession();
    if (TOSInfo::IsWindowsAdmin()) f.osAdminProduct = TOSInfo::ProductName();
    return f;
  }
  bool SendMail(const std::string& to, const std::string& body) override {
    QUrl url(QString("mailto:%1").arg(ToQString(to)));
    QUrlQuery query;
    query.addQueryItem("body", ToQString(body));
    url.setQuery(query);
    return QDesktopServices::openUrl(url);
  }
  // Before the system exists the program's own command line answers.
  bool CommandLine256() const override {
    TKELMsystem* system = System();
    return system ? system->CmdLineOptionsSys().Has(clo256colors) : CmdLineOptions().Has(clo256colors);
  }
};

UiServices* gInstalled = nullptr;

}  // namespace

UiServices& Ui() {
  static SystemUiServices system;
  return gInstalled ? *gInstalled : system;
}
void InstallUiServices(UiServices* services) { gInstalled = services; }

}  // namespace kelm
