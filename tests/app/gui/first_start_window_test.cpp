// The first start on an empty data root, typed into its window: the
// installation, the first administrator and the first company are made and
// the administrator is logged in; bad input is refused in the system's words
// with what was typed kept. The next start asks for the password.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <filesystem>

#include "app/core/company.h"
#include "app/core/kelm_system.h"
#include "app/core/kelm_user_options.h"
#include "app/core/operator_password.h"
#include "app/core/operator_table.h"
#include "app/core/system_login.h"
#include "app/gui/program_windows.h"
#include "data/engine/connection.h"
#include "data/engine/statement.h"
#include "data/event_log.h"
#include "data/table_register.h"
#include "foundation/system_clock.h"
#include "support/system_fixture.h"
#include "window_script.h"

namespace kelm::test {
namespace {

// What a user types into an empty first-start window.
void FillFirstStart(QWidget* w) {
  Type(w, "UserCode", "ACME");
  Type(w, "FullName", "Acme Trading s.a.l.");
  Type(w, "MainAddress", "Hamra street, Beirut");
  Type(w, "CurrencyLocal", "LBP");
  Type(w, "CurrencyBase", "USD");
  Type(w, "AdministratorCode", "root");
  Type(w, "AdministratorName", "Rami Haddad");
  Type(w, "Password", "Root-pass-1");
  Type(w, "ConfirmPassword", "Root-pass-1");
  Type(w, "CompanyFolderName", "MY COMPANY 2025");
  Type(w, "CompanyFullName", "My Company s.a.l.");
  Click(w, "Option52");  // has Invoicing & billing
  Click(w, "Option56");  // has Stock-Control
  Click(w, "Option25");  // contacts
}

QString Text(QWidget* w, const char* name) {
  if (auto* label = w->findChild<QLabel*>(name)) return label->text();
  if (auto* edit = w->findChild<QLineEdit*>(name)) return edit->text();
  ADD_FAILURE() << name;
  return {};
}

class FirstStartWindowTest : public SystemTest {
 protected:
  int64_t Events(TKELMsystem& system, const std::string& id) {
    auto s = system.Tables().Connection().Prepare(
        "SELECT COUNT(*) FROM " +
        system.Tables().FindRegister(TTblEventLog::StaticClass()).GetPublicTable().SQLTableName() +
        " WHERE eventid = ?");
    s->BindText(1, id);
    s->Step();
    return s->Int(0);
  }
};

TEST_P(FirstStartWindowTest, CreatesTheDataLogsInAndTheNextStartAsksThePassword) {
  env->line = CommandLine({"kelm"});  // nothing is known of any data yet
  OnModal("FirstStartForm", [](QWidget* w) {
    FillFirstStart(w);
    EXPECT_EQ(Text(w, "FiscalRegion"), "Lebanon");  // follows the local currency
    SaveArtefact(w, "first_start_window.png");
    Click(w, "CreateButton");
  });
  std::optional<FirstStartAnswers> answers = AskFirstStart(nullptr);
  ASSERT_TRUE(answers);

  PrepareNewInstallation(*env->settings, *env->secrets, answers->installation, database().dataRoot().string());
  TKELMsystem* system = KELMsystemCreate(*env, "");
  ASSERT_NE(system, nullptr) << (env->dialogs.warnings.empty() ? "" : env->dialogs.warnings.back());
  ASSERT_TRUE(CompleteFirstStart(*system, *answers));

  EXPECT_EQ(system->GetUserCode(), "ACME");
  EXPECT_EQ(system->GetFullName(), "Acme Trading s.a.l.");
  EXPECT_EQ(system->GetMainAddress(), "Hamra street, Beirut");
  EXPECT_EQ(system->CurrencyLocal(), "LBP");
  EXPECT_EQ(system->CurrencyBase(), "USD");
  EXPECT_EQ(system->UserFiscalRegion(), usrRegionLebanon);
  EXPECT_TRUE(system->Options().Has(HasContacts));
  EXPECT_TRUE(system->Options().Has(HasLanguageArabic));  // ticked when the window opens
  EXPECT_FALSE(system->Options().Has(HasNetwork));
  const unsigned global = system->UserRecord().OptionsGlobal;
  EXPECT_EQ(global, (1u << HasGlblContacts) | (1u << HasGlblLanguageFrench) | (1u << HasGlblLanguageArabic));

  ASSERT_EQ(system->GetCompaniesCount(), 1);
  TpCompany& company = system->GetCompany(0);
  EXPECT_EQ(company.Code(), "MYCOMPA");
  EXPECT_EQ(company.CompanyRecord().fullName, "My Company s.a.l.");
  EXPECT_EQ(company.CompanyRecordInFile().options, (TUserOptionSet{HasAccounting, HasInvoicing, HasStock}));
  EXPECT_EQ(system->CurrentCompany(), &company);

  const TCurrentOperator& op = system->CurrentOperator();
  EXPECT_TRUE(op.IsLogged());
  EXPECT_EQ(op.Code(), "ROOT");
  EXPECT_EQ(op.Name(), "Rami Haddad");
  EXPECT_TRUE(op.IsAdministrator());
  {
    auto root = TpCustomTable::Create<TTblOperator>(system->Tables());
    ASSERT_TRUE(root->FindOperator("ROOT"));
    EXPECT_TRUE(root->FldRdBoolean(TTblOperator::ADMINIST));
    EXPECT_TRUE(VerifyOperatorPassword("Root-pass-1", root->FldRdString(TTblOperator::OPERPASS)));
    EXPECT_EQ(root->FldRdDate(TTblOperator::LASTDATE), SystemDate());
    EXPECT_EQ(root->FldRdString(TTblOperator::LASTCOMPANY), "MYCOMPA");
  }
  EXPECT_EQ(Events(*system, "Login"), 1);
  SystemLogout(*system);
  KELMsystemDestroy();

  // The next start: the login window, a wrong password, then the right one.
  system = KELMsystemCreate(*env, "");
  ASSERT_NE(system, nullptr);
  OnModal("OperatorLoginForm", [](QWidget* w) {
    Type(w, "GetCode", "root");
    Type(w, "GetPassword", "Root-pass-2");
    Click(w, "LoginButton");
    EXPECT_EQ(Text(w, "NotKnown"), "you are not known here, try again...");
    EXPECT_EQ(Text(w, "GetCode"), "");
    EXPECT_EQ(Text(w, "GetPassword"), "");
    EXPECT_EQ(w->focusWidget(), w->findChild<QLineEdit*>("GetCode"));
    Type(w, "GetCode", "root");
    EXPECT_EQ(Text(w, "NotKnown"), " ");  // typing hides the answer
    Type(w, "GetPassword", "Root-pass-1");
    QTest::keyClick(w->findChild<QLineEdit*>("GetPassword"), Qt::Key_Return);
  });
  ASSERT_TRUE(LoginWithWindow(*system, nullptr));
  EXPECT_EQ(system->CurrentOperator().Code(), "ROOT");
  EXPECT_EQ(system->CurrentCompany()->Code(), "MYCOMPA");
  EXPECT_EQ(Events(*system, "LogFail"), 1);
  EXPECT_EQ(Events(*system, "Login"), 2);
}

// Data that already has its administrator takes no second one from a first start.
TEST_P(FirstStartWindowTest, ASecondFirstAdministratorIsRefused) {
  TKELMsystem* system = CreateStandardSystem();
  ASSERT_NE(system, nullptr);
  TTblOperator::CreateFirstAdministrator(system->Tables(), "root", "the administrator", "Root-pass-1");
  FirstStartAnswers answers;
  answers.administratorCode = "boss";
  answers.administratorName = "another one";
  answers.administratorPassword = "Boss-pass-1";
  EXPECT_FALSE(CompleteFirstStart(*system, answers));
  EXPECT_EQ(env->dialogs.warnings, std::vector<std::string>{"operator ROOT is already the administrator"});
  EXPECT_FALSE(system->CurrentOperator().IsLogged());
  EXPECT_FALSE(TpCustomTable::Create<TTblOperator>(system->Tables())->FindOperator("BOSS"));
}

KELM_INSTANTIATE_ENGINE_TESTS(FirstStartWindowTest);

// Each bad answer is refused with the system's message; the window stays
// with everything typed, and nothing comes out of it.
TEST(FirstStartWindow, RefusesBadInputKeepingWhatWasTyped) {
  struct Case {
    const char* field;
    QString typed;
    QString message;
  };
  const Case cases[] = {
      {"Password", "", "   password should:\n * abide by minimum length of 1 characters\n"},
      {"ConfirmPassword", "Root-pass-2", "passwords do not match, try again..."},
      {"CurrencyLocal", "L8P", "The local currency must be a code of 2 or 3 capital letters"},
      {"CurrencyBase", "usd", "The base currency must be a code of 2 or 3 capital letters"},
      {"AdministratorCode", "ro ot", "operator code [RO OT] is not valid"},
      {"UserCode", "AC/ME", "The user code may not hold blanks, dots or slashes"},
      {"CompanyFolderName", "../up",
       "The company folder name must start with a letter or digit and may not hold a slash"},
      {"CompanyFullName", "", "The company's name needs 1 to 50 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    OnModal("FirstStartForm", [&c](QWidget* w) {
      FillFirstStart(w);
      Type(w, c.field, c.typed);
      if (QString(c.field) == "Password") Type(w, "ConfirmPassword", c.typed);
      Click(w, "CreateButton");
      EXPECT_TRUE(w->isVisible());
      EXPECT_EQ(Text(w, "Message"), c.message);
      EXPECT_EQ(Text(w, c.field), c.typed);
      EXPECT_EQ(Text(w, "FullName"), "Acme Trading s.a.l.");
      EXPECT_EQ(Text(w, "AdministratorName"), "Rami Haddad");
      EXPECT_TRUE(w->findChild<QCheckBox*>("Option56")->isChecked());
      Click(w, "CancelButton");
    });
    EXPECT_FALSE(AskFirstStart(nullptr));
  }
}

// On the smallest screen the program takes, the parts scroll under a fixed
// title and buttons, and the company code shows as the folder name is typed.
TEST(FirstStartWindow, FitsTheSmallestScreenAndShowsTheCompanyCode) {
  OnModal("FirstStartForm", [](QWidget* w) {
    w->resize(800, 600);
    FillFirstStart(w);
    Type(w, "CompanyFolderName", "Al-Noor 2025");
    EXPECT_EQ(Text(w, "CompanyCode"), "AlNoor");
    QApplication::processEvents();
    EXPECT_EQ(w->size(), QSize(800, 600));
    auto* scroll = Child<QScrollArea>(w, "FirstStartScroll");
    // Nothing is cut at the sides; what does not fit in height scrolls.
    EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
    for (const char* name : {"CreateButton", "CancelButton", "Message"}) {
      QWidget* part = Child<QWidget>(w, name);
      const QRect inWindow(part->mapTo(w, QPoint(0, 0)), part->size());
      EXPECT_TRUE(w->rect().contains(inWindow)) << name;
    }
    SaveArtefact(w, "first_start_window_800x600.png");
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    SaveArtefact(w, "first_start_window_800x600_end.png");
    Click(w, "CancelButton");
  });
  EXPECT_FALSE(AskFirstStart(nullptr));
}

// A folder name that leaves no company code is refused in the window; a
// first start that fails keeps the window and every entry for another try.
TEST(FirstStartWindow, AFailedAttemptKeepsTheWindowAndItsEntries) {
  int attempts = 0;
  const FirstStartAttempt attempt = [&attempts](const FirstStartAnswers& typed) -> std::string {
    ++attempts;
    if (attempts == 1) return "The data folder \"/x\" cannot be made: No space left on device";
    EXPECT_EQ(typed.installation.companyFolderName, "Al-Noor 2025");
    return {};
  };
  OnModal("FirstStartForm", [&attempts](QWidget* w) {
    FillFirstStart(w);
    // Arabic comes through the input method, not as key codes.
    QLineEdit* folder = Child(w, "CompanyFolderName");
    folder->clear();
    folder->insert("شركة النور 2025");
    EXPECT_EQ(Text(w, "CompanyCode"), "");
    Click(w, "CreateButton");
    EXPECT_EQ(attempts, 0);
    EXPECT_EQ(Text(w, "Message"),
              "The company folder name needs a Latin letter or a digit among its first 8 characters: the company "
              "code is made of them");
    EXPECT_EQ(w->focusWidget(), w->findChild<QLineEdit*>("CompanyFolderName"));

    Type(w, "CompanyFolderName", "Al-Noor 2025");
    Click(w, "CreateButton");
    EXPECT_EQ(attempts, 1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Text(w, "Message"), "The data folder \"/x\" cannot be made: No space left on device");
    EXPECT_EQ(Text(w, "FullName"), "Acme Trading s.a.l.");
    EXPECT_EQ(Text(w, "Password"), "Root-pass-1");
    EXPECT_EQ(Text(w, "CompanyFolderName"), "Al-Noor 2025");
    EXPECT_TRUE(w->findChild<QCheckBox*>("Option56")->isChecked());
    EXPECT_TRUE(w->isEnabled());
    Click(w, "CreateButton");
  });
  const std::optional<FirstStartAnswers> answers = AskFirstStart(nullptr, attempt);
  EXPECT_EQ(attempts, 2);
  ASSERT_TRUE(answers);
  EXPECT_EQ(answers->installation.owner.UserCode, "ACME");
}

}  // namespace
}  // namespace kelm::test
