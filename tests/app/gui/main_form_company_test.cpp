// The run-time submenus of the main window: the companies the operator may
// enter, the change of company, and the stock-group items.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <algorithm>

#include "app/core/company.h"
#include "app/core/company_settings.h"
#include "app/core/kelm_system.h"
#include "app/core/kelm_user_options.h"
#include "app/core/operator_company_table.h"
#include "app/core/operator_table.h"
#include "app/gui/main_menu_binding.h"
#include "data/custom_table.h"
#include "main_form_fixture.h"
#include "ui/qt_text.h"

namespace kelm::test {
namespace {

class MainFormCompanyTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    if (IsSkipped()) return;
    WriteStandardInstallation();
    env->AddCompanyFolder("SMITH", "Smith & Sons", {HasAccounting});
    env->AddCompanyFolder("OTHERCO", "Other Co", {HasAccounting});
  }
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (QAction* item : form->Menu()->CompanyMenu()->actions()) captions.push_back(FromQString(item->text()));
    std::sort(captions.begin(), captions.end());
    return captions;
  }
  QAction* ItemOf(const std::string& code) const {
    for (QAction* item : form->Menu()->CompanyMenu()->actions())
      if (FromQString(item->text()).starts_with(code + ",")) return item;
    return nullptr;
  }
};

// The clerk works in two of the three companies.
void AddClerk(TKELMsystem& system) {
  auto clerk = TpCustomTable::Create<TTblOperator>(system.Tables());
  if (clerk->FindOperator("CLERK")) return;
  clerk->Insert();
  clerk->FldWrString(TTblOperator::CODE, "CLERK");
  clerk->FldWrString(TTblOperator::NAME, "the clerk");
  clerk->FldWrString(TTblOperator::GROUPCODE, "01");
  clerk->FldWrBoolean(TTblOperator::ADMINIST, false);
  clerk->SetPassword("Clerk-pass-1", false);
  clerk->Post();
  for (const char* code : {"MYCOMPA", "SMITH"})
    TTblOperComp::SaveCompanyBranch(system.Tables(), "CLERK", system.FindCompany(code));
}

TEST_P(MainFormCompanyTest, TheCompanySubmenuListsTheCompaniesTheOperatorMayEnter) {
  startup.beforeLogin = AddClerk;
  startup.code = "CLERK";
  startup.password = "Clerk-pass-1";
  ASSERT_TRUE(StartMainForm());
  TKELMsystem& system = *KELMsystem();
  ASSERT_EQ(system.GetCompaniesCount(), 3);
  // " & " between blanks is shown as an ampersand, not as an access key.
  EXPECT_EQ(Captions(), (std::vector<std::string>{"MYCOMPA, My Company s.a.l.", "SMITH, Smith && Sons"}));
  QAction* smith = ItemOf("SMITH");
  ASSERT_NE(smith, nullptr);
  EXPECT_EQ(FromQString(smith->iconText()), "SMITH, Smith & Sons");
  QAction* mine = ItemOf(system.CurrentCompany()->Code());
  ASSERT_NE(mine, nullptr);
  EXPECT_TRUE(mine->isChecked());
  EXPECT_EQ(form->CheckedCompanyPosition(), form->Menu()->CompanyMenu()->actions().indexOf(mine));

  // The company in force again: nothing changes.
  TpCompany* before = system.CurrentCompany();
  const QImage logoBefore = form->LogoImage();
  mine->trigger();
  EXPECT_EQ(system.CurrentCompany(), before);
  EXPECT_TRUE(mine->isChecked());

  // Another one: the operator enters it, the menu and the logo follow.
  QAction* other = ItemOf(before->Code() == "MYCOMPA" ? "SMITH" : "MYCOMPA");
  other->trigger();
  ASSERT_NE(system.CurrentCompany(), before);
  EXPECT_TRUE(other->isChecked());
  EXPECT_FALSE(mine->isChecked());
  EXPECT_EQ(form->CheckedCompanyPosition(), form->Menu()->CompanyMenu()->actions().indexOf(other));
  EXPECT_NE(form->LogoImage(), logoBefore);
  EXPECT_TRUE(driver->seen.empty()) << driver->seen.front();
}

TEST_P(MainFormCompanyTest, FreeTextGroupLevelsGetNoItems) {
  ASSERT_TRUE(StartMainForm());
  const TpCompanySettings& settings = KELMsystem()->CurrentCompany()->Settings();
  settings.StoreNickNameGroupsInRegistry("Family;Brand;Size");
  settings.StoreFreeTextGroupsInRegistry("F;T;F");
  form->UpdateChangeGroupMenu();
  MainMenuBinding& menu = *form->Menu();
  std::vector<std::pair<std::string, int>> groups;
  for (QAction* item : menu.GroupMenu()->actions()) groups.emplace_back(FromQString(item->text()), item->data().toInt());
  EXPECT_EQ(groups, (std::vector<std::pair<std::string, int>>{{"Family", 0}, {"Size", 2}}));
  EXPECT_EQ(menu.GroupMenu()->property("tag").toInt(), 3);
  for (QMenu* report : {menu.ValuationMenu(), menu.AvailabilitiesMenu()}) {
    const QList<QAction*> items = report->actions();
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items[items.size() - 2]->text(), "by Family");
    EXPECT_EQ(items[items.size() - 1]->text(), "by Size");
    EXPECT_EQ(items.back()->data().toInt(), 2);
  }
  // Rebuilt, the items are replaced, not added again.
  form->UpdateChangeGroupMenu();
  EXPECT_EQ(menu.GroupMenu()->actions().size(), 2);
}

KELM_INSTANTIATE_ENGINE_TESTS(MainFormCompanyTest);

}  // namespace
}  // namespace kelm::test
