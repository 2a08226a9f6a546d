#include "ui/control_services.h"

#include "app/core/company.h"
#include "app/core/current_operator.h"
#include "app/core/kelm_system.h"
#include "app/core/program_version.h"
#include "foundation/strings.h"

namespace kelm {

namespace {

// No system object: nobody is logged in, nothing is kept.
class NoSystemServices : public ControlServices {
 public:
  bool SystemActive() const override { return false; }
  const TCurrentOperator* Operator() const override { return nullptr; }
  bool CurrentCompanyHasAnyOption(const TUserOptionSet&) const override { return false; }
  std::string CurrentCompanyCodeUpper() const override { return {}; }
  TUserFiscalRegion FiscalRegion() const override { return usrRegionAny; }
  std::string UserCode() const override { return {}; }
  TLanguageHotSwitch LanguageHotSwitch() const override { return {}; }
  SettingsFile* Settings() override { return nullptr; }
  std::optional<TAccessRight> GroupAccess(std::string_view, std::string_view) override { return std::nullopt; }
  bool HoldsSemaphoreRight(int) override { return true; }
  std::string OwnerName() const override { return {}; }
  std::string ProgramVersionText() const override { return {}; }
  std::string DataBaseEngineShort() const override { return {}; }
};

// The running system object.
class SystemServices : public ControlServices {
 public:
  bool SystemActive() const override { return KELMsystem() != nullptr && KELMsystemActive(); }
  const TCurrentOperator* Operator() const override {
    return KELMsystem() != nullptr ? &KELMsystem()->CurrentOperator() : nullptr;
  }
  bool CurrentCompanyHasAnyOption(const TUserOptionSet& options) const override {
    return KELMsystem() != nullptr && KELMsystem()->CurrentCompanyHasAnyOption(options);
  }
  std::string CurrentCompanyCodeUpper() const override {
    TpCompany* company = KELMsystem() != nullptr ? KELMsystem()->CurrentCompany() : nullptr;
    return company != nullptr ? UpperStr(company->Code()) : std::string();
  }
  TUserFiscalRegion FiscalRegion() const override {
    return KELMsystem() != nullptr ? KELMsystem()->UserFiscalRegion() : usrRegionAny;
  }
  std::string UserCode() const override { return KELMsystem() != nullptr ? KELMsystem()->GetUserCode() : ""; }
  TLanguageHotSwitch LanguageHotSwitch() const override {
    return KELMsystem() != nullptr ? KELMsystem()->LanguageHotSwitch : TLanguageHotSwitch{};
  }
  SettingsFile* Settings() override {
    return KELMsystem() != nullptr ? &KELMsystem()->Environment().Settings() : nullptr;
  }
  std::optional<TAccessRight> GroupAccess(std::string_view, std::string_view) override { return std::nullopt; }
  bool HoldsSemaphoreRight(int) override { return true; }
  std::string OwnerName() const override { return KELMsystem() != nullptr ? KELMsystem()->GetFullName() : ""; }
  std::string ProgramVersionText() const override { return KELMprogramVersion().AsFullString; }
  std::string DataBaseEngineShort() const override {
    return KELMsystem() != nullptr ? KELMsystem()->DataBaseEngineShort : "";
  }
};

ControlServices* installed = nullptr;

}  // namespace

ControlServices& Services() {
  static NoSystemServices none;
  static SystemServices system;
  if (installed != nullptr) return *installed;
  return KELMsystem() != nullptr ? static_cast<ControlServices&>(system) : none;
}

void InstallControlServices(ControlServices* services) { installed = services; }

bool OperatorIsAdministrator() {
  const TCurrentOperator* op = Services().Operator();
  return op != nullptr && op->GetIsAdministrator();
}

bool OperatorIsLogged() {
  const TCurrentOperator* op = Services().Operator();
  return op != nullptr && op->IsLogged();
}

bool OperatorHasAccessOnThisSemphRight(TSemaphoreRight semaphore) {
  return semaphore == semNone || Services().HoldsSemaphoreRight(semaphore);
}

TInterfaceLanguage EffectiveLanguage() {
  TpMultiLanguage* ml = MultiLanguage();
  if (ml == nullptr) return InterfaceLanguageEnglish;
  const TLanguageHotSwitch hot = Services().LanguageHotSwitch();
  return hot.HotSwitchActive ? hot.TargetLanguage : ml->InterfaceLanguage();
}

bool MirrorAnchorsForArabic() {
  TpMultiLanguage* ml = MultiLanguage();
  if (ml == nullptr) return false;
  const TLanguageHotSwitch hot = Services().LanguageHotSwitch();
  if (EffectiveLanguage() == InterfaceLanguageArabic) return true;
  return hot.HotSwitchActive && ml->InterfaceLanguage() == InterfaceLanguageArabic;
}

}  // namespace kelm
