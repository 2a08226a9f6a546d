// Rights in the running program: the system object registers the rights
// table and answers for the operator, the company and the installation.
#include <gtest/gtest.h>

#include "app/core/access_rights_context.h"
#include "app/core/company.h"
#include "app/core/group_access_table.h"
#include "app/core/menu_items.h"
#include "app/core/semaphore_rights.h"
#include "support/system_fixture.h"

namespace kelm::test {
namespace {

class SystemRightsTest : public SystemTest {};

TEST_P(SystemRightsTest, TheSystemsOperatorCompanyAndInstallationDecide) {
  std::string message;
  EXPECT_FALSE(RightsContext().SystemExists());
  EXPECT_TRUE(OperatorHasAccessOnThisSemphRight(semDeleteTransactions, message)) << "no system object";

  ASSERT_NE(CreateStandardSystem(), nullptr);
  TTblGroupAccess::PublicTable().SetSempahoreAccessRight(semDeleteTransactions, "01", AccessReadOnly);
  LogIn("CLERK", false);
  EXPECT_THROW(RequireSemaphoreRight(semDeleteTransactions), EAccessRightRefused);
  LogIn("BOSS", true);
  EXPECT_NO_THROW(RequireSemaphoreRight(semDeleteTransactions));

  LogIn("CLERK", false);
  TpMainMenu menu("MainForm");
  auto& stock = menu.Items().AddItem<TpMenuItem>("Stock", "stock");
  stock.OnClick = [] {};
  stock.UsageOptions.SetOptionRequiredAny1(HasStock);
  auto& payroll = menu.Items().AddItem<TpMenuItem>("Payroll", "payroll");
  payroll.OnClick = [] {};
  payroll.UsageOptions.SetOptionRequiredAny1(HasPayroll);
  auto& close = menu.Items().AddItem<TpMenuItem>("Close", "close");
  close.OnClick = [] {};
  close.UsageOptions.DisabledIfAny = {mdSingleCompany};
  menu.EnableDisableMainMenu(true);
  EXPECT_TRUE(stock.Visible()) << "the standard company has stock";
  EXPECT_FALSE(payroll.Visible());
  EXPECT_FALSE(close.Enabled()) << "one company";
}

KELM_INSTANTIATE_ENGINE_TESTS(SystemRightsTest);

}  // namespace
}  // namespace kelm::test
