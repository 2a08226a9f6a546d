#include "ui/control_services.h"

#include "app/core/access_rights_context.h"
#include "app/core/company.h"
#include "app/core/current_operator.h"
#include "app/core/kelm_system.h"
#include "app/core/program_version.h"
#include "foundation/strings.h"

namespace kelm {

namespace {

// The running system object, or nothing while there is none.
class SystemServices : public ControlServices {
 public:
  std::string CurrentCompanyCodeUpper() const override {
    TpCompany* company = KELMsystem() != nullptr ? KELMsystem()->CurrentCompany() : nullptr;
    return company != nullptr ? UpperStr(company->Code()) : std::string();
  }
  TLanguageHotSwitch LanguageHotSwitch() const override {
    return KELMsystem() != nullptr ? KELMsystem()->LanguageHotSwitch : TLanguageHotSwitch{};
  }
  SettingsFile* Settings() override {
    return KELMsystem() != nullptr ? &KELMsystem()->Environment().Settings() : nullptr;
  }
  std::string OwnerName() const override { return KELMsystem() != nullptr ? KELMsystem()->GetFullName() : ""; }
  std::string ProgramVersionText() const override { return KELMprogramVersion().AsFullString; }
  std::string DataBaseEngineShort() const override {
    return KELMsystem() != nullptr ? KELMsystem()->DataBaseEngineShort : "";
  }
};

ControlServices* installed = nullptr;

}  // namespace

ControlServices& Services() {
  static SystemServices system;
  return installed != nullptr ? *installed : system;
}

void InstallControlServices(ControlServices* services) { installed = services; }

bool SystemExists() { return RightsContext().SystemExists(); }

bool OperatorIsAdministrator() {
  const TCurrentOperator& op = ActiveOperator();
  return op.IsLogged() && op.GetIsAdministrator();
}

bool HoldsSemaphoreRight(TSemaphoreAccessRights semaphore) {
  std::string message;
  return OperatorHasAccessOnThisSemphRight(semaphore, message);
}

TpMultiLanguage* ControlMultiLanguage() {
  if (KELMsystem() != nullptr && KELMsystemActive()) return &KELMsystem()->MultiLang();
  return MultiLanguage();
}

TInterfaceLanguage EffectiveLanguage() {
  TpMultiLanguage* ml = ControlMultiLanguage();
  if (ml == nullptr) return InterfaceLanguageEnglish;
  const TLanguageHotSwitch hot = Services().LanguageHotSwitch();
  return hot.HotSwitchActive ? hot.TargetLanguage : ml->InterfaceLanguage();
}

bool MirrorAnchorsForArabic() {
  TpMultiLanguage* ml = ControlMultiLanguage();
  if (ml == nullptr) return false;
  const TLanguageHotSwitch hot = Services().LanguageHotSwitch();
  if (EffectiveLanguage() == InterfaceLanguageArabic) return true;
  return hot.HotSwitchActive && ml->InterfaceLanguage() == InterfaceLanguageArabic;
}

}  // namespace kelm
