#pragma once
// A running system as the controls see it: an operator who can be logged in
// with a group and the administrator flag, a current company with its
// options, the group rights of the access table, and a real settings file
// in a private folder. Installed for the life of the object.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/core/access_rights_context.h"
#include "app/core/current_operator.h"
#include "app/core/rights_test_support.h"
#include "app/core/settings_file.h"
#include "foundation/debug_mode.h"
#include "foundation/multi_language.h"
#include "foundation/translation_source.h"
#include "foundation/user_settings.h"
#include "support/temp_dir.h"
#include "test_ui_services.h"
#include "ui/control_services.h"

namespace kelm::test {

class TestSystem : public ControlServices {
 public:
  TestSystem() : settings_((dir_.path() / "settings").string()) {
    context.userCode = "TESTER";
    Login("1", false);
    InstallControlServices(this);
  }
  ~TestSystem() override { InstallControlServices(nullptr); }

  void Login(const std::string& group, bool administrator, const std::string& code = "OP1") {
    onDuty.SetLogged(code, "Operator", group, administrator, 0, 0);
  }
  void Logout() { onDuty.ClearLogged(); }

  // Who is logged in; the company's options, the region; systemExists false
  // stands for "no system object".
  TCurrentOperator onDuty;
  TAccessRightsValues context;
  TestUiServices ui;
  std::string companyCode = "ACME";
  TLanguageHotSwitch hotSwitch;

  std::string CurrentCompanyCodeUpper() const override { return context.hasCompany ? companyCode : std::string(); }
  TLanguageHotSwitch LanguageHotSwitch() const override { return hotSwitch; }
  SettingsFile* Settings() override { return &settings_; }
  std::string OwnerName() const override { return "Owner Ltd"; }
  std::string ProgramVersionText() const override { return "2.0.0"; }
  std::string DataBaseEngineShort() const override { return "SQLite"; }
  SettingsFile& File() { return settings_; }

 private:
  TempDir dir_;
  SettingsFile settings_;
  RightsContextGuard guard_{context};
  ActiveOperatorGuard onDutyGuard_{onDuty};
};

// Rights of operator groups on a session with the group rights table.
class UiRightsTest : public RightsTableTest {
 protected:
  // The groups' rights on an identifier, one character per group from group 1.
  void SetRight(const std::string& id, const std::string& group, TAccessRight right) {
    TTblGroupAccess::PublicTable().WriteAccessRight(id, AccessReadWrite, group, right);
  }
  void SetSemaphore(TSemaphoreAccessRights semaphore, const std::string& group, TAccessRight right) {
    TTblGroupAccess::PublicTable().SetSempahoreAccessRight(semaphore, group, right);
  }
};

// A multi-language object with its own small language table, installed
// for the life of the object.
class TestLanguage : public MultiLanguageEnvironment {
 public:
  explicit TestLanguage(TInterfaceLanguage language) {
    multiLanguage_.SetInterfaceLanguage(language);
    InstallMultiLanguage(&multiLanguage_);
  }
  ~TestLanguage() override { InstallMultiLanguage(nullptr); }
  void Add(const std::string& english, const std::string& french, const std::string& arabic) {
    TranslationEntry e;
    e.english = english, e.french = french, e.arabic = arabic;
    store_.Append(e);
  }
  // Every text of the translation source in `folder` (translations/).
  void AddTranslationSource(const std::filesystem::path& folder) {
    for (const TranslationRecord& r : ReadTranslationSource(folder)) Add(r.english, r.french, r.arabic);
  }
  TpMultiLanguage& Object() { return multiLanguage_; }
  UserSettings& Settings() override { return settings_; }
  std::string GeorgianDataFont() const override { return georgianDataFont; }
  std::string georgianDataFont;
  TranslationStore* LanguageTable() override { return &store_; }

 private:
  InMemoryUserSettings settings_;
  InMemoryTranslationStore store_{false, 2612};
  TpMultiLanguage multiLanguage_{*this};
};

// Debug mode on for the life of the object.
class DebugModeOn {
 public:
  DebugModeOn() { InstallDebugMode(&mode_); }
  ~DebugModeOn() { InstallDebugMode(nullptr); }

 private:
  InMemoryUserSettings settings_;
  TpDebugMode mode_{settings_, [] { return int64_t{0}; }, true};
};

// Where a test keeps a picture of a window for a look by eye (tests/artefacts/).
inline QString ArtefactPath(const QString& name) {
  const QString folder = QCoreApplication::applicationDirPath() + "/artefacts";
  QDir().mkpath(folder);
  return folder + "/" + name;
}

}  // namespace kelm::test
