// The start-up the main window runs when it first shows: the first start on a
// machine without an installation, the login of a later start, and the
// program on a fresh home folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "app/core/secret_store.h"
#include "app/core/settings_file.h"
#include "foundation/errors.h"
#include "app/gui/desktop_environment.h"
#include "app/gui/kelm_main_form.h"
#include "app/gui/main_menu_binding.h"
#include "main_form_fixture.h"
#include "support/temp_dir.h"
#include "window_script.h"

namespace kelm::test {
namespace {

namespace fs = std::filesystem;

class MainFormStartupTest : public MainFormTest {};

TEST_P(MainFormStartupTest, TheFirstStartCreatesTheSystemAndLogsTheAdministratorIn) {
  startup.answers = StandardFirstStartAnswers();
  ASSERT_TRUE(StartMainForm()) << ::testing::PrintToString(env->dialogs.warnings);
  EXPECT_EQ(startup.firstStartAsked, 1);
  EXPECT_EQ(startup.loginsAsked, 0);
  TKELMsystem* system = KELMsystem();
  ASSERT_NE(system, nullptr);
  EXPECT_TRUE(KELMsystemActive());
  EXPECT_EQ(system->GetUserCode(), "NEWCO");
  EXPECT_TRUE(system->CurrentOperator().IsLogged());
  EXPECT_EQ(system->CurrentOperator().Code(), "ROOT");
  EXPECT_TRUE(system->CurrentOperator().IsAdministrator());
  ASSERT_NE(system->CurrentCompany(), nullptr);
  EXPECT_EQ(system->CurrentCompany()->Code(), "MYCOMPA");
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->LogoImage().isNull());
  EXPECT_TRUE(driver->seen.empty()) << driver->seen.front();

  // The next start finds the installation and asks for the login.
  AbandonMainForm();
  ASSERT_TRUE(StartMainForm());
  EXPECT_EQ(startup.firstStartAsked, 1);
  EXPECT_EQ(startup.loginsAsked, 1);
}

TEST_P(MainFormStartupTest, ACancelledFirstStartOrLoginClosesTheWindowAndLeavesNoSystem) {
  ASSERT_FALSE(StartMainForm());
  EXPECT_EQ(startup.firstStartAsked, 1);
  EXPECT_TRUE(FormClosed());
  EXPECT_EQ(KELMsystem(), nullptr);
  EXPECT_FALSE(LoadInstallationSettings(*env->settings, *env->secrets).Exists());

  WriteStandardInstallation();
  startup.password = "wrong";
  ASSERT_FALSE(StartMainForm());
  EXPECT_EQ(startup.loginsAsked, 1);
  EXPECT_TRUE(FormClosed());
  EXPECT_EQ(KELMsystem(), nullptr);
  EXPECT_TRUE(driver->seen.empty()) << driver->seen.front();
}

TEST_P(MainFormStartupTest, TheMainWindowIsTheProgramsParentWindow) {
  WriteStandardInstallation();
  ASSERT_TRUE(StartMainForm());
  EXPECT_EQ(form->minimumSize(), QSize(600, 400));
  EXPECT_EQ(form->MainToolBar()->height(), 31);
  for (const char* name : {"CalculatorToolButton", "BtnContacts", "AgendaToolButton", "HelpToolButton"}) {
    QWidget* button = form->findChild<QWidget*>(name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_EQ(button->isEnabled(), std::string_view(name) == "CalculatorToolButton")
        << name << ": enabled exactly when its window is built";
  }
  // The installation carries no second language: no language bar.
  EXPECT_FALSE(form->LanguageBar()->isVisible());
  EXPECT_FALSE(form->BranchIdent()->isVisible());
}

TEST_P(MainFormStartupTest, TheSideBarComesOutOnlyNearTheTopLeftCorner) {
  WriteStandardInstallation();
  ASSERT_TRUE(StartMainForm());
  QWidget* sideBar = form->Menu()->SideBar();
  ASSERT_NE(sideBar, nullptr);
  QWidget* client = form->MdiArea()->viewport();
  EXPECT_FALSE(sideBar->isVisible());
  QTest::mouseMove(client, QPoint(200, 10));
  EXPECT_TRUE(WaitFor([&] { return !sideBar->isVisible(); }, 500));
  QTest::mouseMove(client, QPoint(5, 8));
  ASSERT_TRUE(WaitFor([&] { return sideBar->isVisible(); }, 2000));
  EXPECT_EQ(sideBar->width(), 121);
  EXPECT_EQ(sideBar->mapTo(form.get(), QPoint(0, 0)).y(), client->mapTo(form.get(), QPoint(0, 0)).y());
  QTest::mouseMove(client, QPoint(300, 300));
  EXPECT_TRUE(WaitFor([&] { return !sideBar->isVisible(); }, 2000));
}

TEST_P(MainFormStartupTest, InArabicTheSideBarComesOutAtTheRightEdge) {
  env->installation.record.OptionsGlobal = 1u << HasGlblLanguageArabic;
  WriteStandardInstallation();
  env->settings->WriteInteger(ProgramKeyPath("TESTUSER", "", "", "", 0), "LanguageInterface", InterfaceLanguageArabic);
  ASSERT_TRUE(StartMainForm());
  QWidget* sideBar = form->Menu()->SideBar();
  ASSERT_NE(sideBar, nullptr);
  QWidget* client = form->MdiArea()->viewport();
  QTest::mouseMove(client, QPoint(5, 8));
  EXPECT_TRUE(WaitFor([&] { return !sideBar->isVisible(); }, 500));
  QTest::mouseMove(client, QPoint(client->width() - 5, 8));
  ASSERT_TRUE(WaitFor([&] { return sideBar->isVisible(); }, 2000));
  const int clientRight = client->mapTo(form.get(), QPoint(client->width(), 0)).x();
  EXPECT_EQ(sideBar->mapTo(form.get(), QPoint(sideBar->width(), 0)).x(), clientRight);
}

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A settings file that is damaged, empty or cut short over existing data
// never brings the first start back, and the key file stays as it was.
TEST_P(MainFormStartupTest, ADamagedSettingsFileOverDataNeverStartsAnewInstallation) {
  WriteStandardInstallation();
  const std::string path = env->settings->Path();
  const std::string whole = Bytes(path);
  const std::string key = Bytes(env->secrets->Path());
  std::vector<std::pair<std::string, std::string>> damages = {
      {"empty", ""}, {"random bytes", "\x13\x88garbage\x01\n"}, {"zeros", std::string(64, '\0')}};
  // Cut at every line end and in the middle of every line.
  for (std::size_t at = whole.find('\n'); at + 1 < whole.size(); at = whole.find('\n', at + 1)) {
    damages.emplace_back("cut after byte " + std::to_string(at + 1), whole.substr(0, at + 1));
    damages.emplace_back("cut at byte " + std::to_string(at / 2), whole.substr(0, at / 2));
  }
  for (const auto& [what, text] : damages) {
    SCOPED_TRACE(what);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    env->dialogs.warnings.clear();
    const int asked = startup.firstStartAsked;
    try {
      env->settings = std::make_unique<SettingsFile>(path);
    } catch (const TpExceptionRuntime& e) {
      // The program says this before its window opens.
      EXPECT_NE(std::string(e.what()).find("is damaged"), std::string::npos) << e.what();
      continue;
    }
    EXPECT_FALSE(StartMainForm());
    AbandonMainForm();
    EXPECT_EQ(startup.firstStartAsked, asked);
    ASSERT_EQ(env->dialogs.warnings.size(), 1u);
    const std::string& warning = env->dialogs.warnings.front();
    EXPECT_TRUE(warning.find("KELM data already lie in") != std::string::npos ||
                warning.find("are incomplete") != std::string::npos || warning.find("cannot be read with the key file") != std::string::npos)
        << warning;
    EXPECT_EQ(Bytes(path), text);
    EXPECT_EQ(Bytes(env->secrets->Path()), key);
  }
}

// A lost key file is said as such; no new one is made.
TEST_P(MainFormStartupTest, ALostKeyFileIsSaidAndNotReplaced) {
  WriteStandardInstallation();
  fs::remove(env->secrets->Path());
  env->secrets = std::make_unique<SecretStore>(env->secrets->Path());
  EXPECT_FALSE(StartMainForm());
  EXPECT_EQ(startup.firstStartAsked, 0);
  ASSERT_EQ(env->dialogs.warnings.size(), 1u);
  EXPECT_NE(env->dialogs.warnings.front().find("is missing. It protects the cipher key of the company files"),
            std::string::npos)
      << env->dialogs.warnings.front();
  EXPECT_FALSE(fs::exists(env->secrets->Path()));
}

// A first start that fails once the data exists leaves the window up (the
// script then cancels it), no system and none of its files.
TEST_P(MainFormStartupTest, AFailedFirstStartKeepsNothing) {
  startup.answers = StandardFirstStartAnswers();
  startup.answers->administratorCode = "NOT VALID";  // refused by the operator table
  EXPECT_FALSE(StartMainForm());
  EXPECT_EQ(startup.firstStartProblem, "operator code [NOT VALID] is not valid");
  EXPECT_EQ(KELMsystem(), nullptr);
  EXPECT_FALSE(fs::exists(env->settings->Path()));
  EXPECT_FALSE(fs::exists(env->secrets->Path()));
  EXPECT_FALSE(fs::exists(database().dataRoot() / "MY COMPANY 2025"));
}

KELM_INSTANTIATE_ENGINE_TESTS(MainFormStartupTest);

// The program itself on a machine where KELM never ran: the real settings
// file, key file and data folders under a fresh home.
class FreshHome {
 public:
  FreshHome() {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    fs::create_directories(home_.path() / "tmp");
    setenv("HOME", home_.path().c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
    setenv("TMPDIR", (home_.path() / "tmp").c_str(), 1);
  }
  ~FreshHome() {
    for (const auto& [name, value] : saved_)
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
  }
  fs::path path() const { return home_.path(); }

 private:
  TempDir home_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// What a user types into the first-start window.
void FillFirstStart(QWidget* w) {
  Type(w, "UserCode", "ACME");
  Type(w, "FullName", "Acme Trading s.a.l.");
  Type(w, "CurrencyLocal", "LBP");
  Type(w, "CurrencyBase", "USD");
  Type(w, "AdministratorCode", "root");
  Type(w, "AdministratorName", "Rami Haddad");
  Type(w, "Password", "Root-pass-1");
  Type(w, "ConfirmPassword", "Root-pass-1");
  Type(w, "CompanyFolderName", "MY COMPANY 2025");
  Type(w, "CompanyFullName", "My Company s.a.l.");
}

bool Ended(const TKELMmainForm& form) {
  return form.Startup() == TKELMmainForm::StartupState::Ready || form.Startup() == TKELMmainForm::StartupState::Failed;
}

TEST(MainFormFreshHome, OnAFreshHomeTheProgramAsksForTheFirstStartThenForTheLogin) {
  QApplication::setQuitOnLastWindowClosed(false);
  FreshHome home;
  DialogDriver driver;
  driver.ignored = {"FirstStartForm", "OperatorLoginForm"};
  {
    // Cancelled: nothing is written and the program ends.
    DesktopEnvironment environment;
    TKELMmainForm form(environment);
    OnModal("FirstStartForm", [](QWidget* w) { Click(w, "CancelButton"); });
    form.show();
    ASSERT_TRUE(WaitFor([&] { return Ended(form); }));
    EXPECT_EQ(form.Startup(), TKELMmainForm::StartupState::Failed);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(KELMsystem(), nullptr);
    EXPECT_FALSE(fs::exists(home.path() / ".local/share/kelm/data"));
  }
  {
    DesktopEnvironment environment;
    TKELMmainForm form(environment);
    OnModal("FirstStartForm", [](QWidget* w) {
      FillFirstStart(w);
      Click(w, "CreateButton");
    });
    form.show();
    ASSERT_TRUE(WaitFor([&] { return Ended(form); }));
    ASSERT_EQ(form.Startup(), TKELMmainForm::StartupState::Ready) << ::testing::PrintToString(driver.seen);
    EXPECT_TRUE(fs::exists(home.path() / ".config/kelm/settings"));
    EXPECT_TRUE(fs::exists(home.path() / ".config/kelm/secret.key"));
    EXPECT_TRUE(fs::exists(home.path() / ".local/share/kelm/data/kelm.db"));
    EXPECT_TRUE(fs::exists(home.path() / ".local/share/kelm/data/MY COMPANY 2025/Company.cfg"));
    ASSERT_NE(KELMsystem(), nullptr);
    EXPECT_EQ(KELMsystem()->GetUserCode(), "ACME");
    EXPECT_EQ(KELMsystem()->CurrentOperator().Code(), "ROOT");
    driver.Answer("Yes");
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(KELMsystem(), nullptr);
  }
  {
    // The next start asks for the login.
    DesktopEnvironment environment;
    TKELMmainForm form(environment);
    OnModal("OperatorLoginForm", [](QWidget* w) {
      Type(w, "GetCode", "root");
      Type(w, "GetPassword", "Root-pass-1");
      Click(w, "LoginButton");
    });
    form.show();
    ASSERT_TRUE(WaitFor([&] { return Ended(form); }));
    ASSERT_EQ(form.Startup(), TKELMmainForm::StartupState::Ready) << ::testing::PrintToString(driver.seen);
    EXPECT_EQ(KELMsystem()->CurrentOperator().Code(), "ROOT");
    driver.Answer("Yes");
    form.close();
    EXPECT_EQ(KELMsystem(), nullptr);
  }
  EXPECT_EQ(driver.seen, (std::vector<std::string>{"Are you sure you want to exit KELM? [No|Yes]",
                                                   "Are you sure you want to exit KELM? [No|Yes]"}));
}

}  // namespace
}  // namespace kelm::test
