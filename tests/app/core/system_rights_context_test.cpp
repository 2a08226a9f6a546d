// Rights in the running program: the system object registers the rights
// table and answers for the operator, the company and the installation.
#include <gtest/gtest.h>

#include "app/core/access_rights_context.h"
#include "app/core/company.h"
#include "app/core/group_access_table.h"
#include "app/core/menu_items.h"
#include "app/core/semaphore_rights.h"
#include "data/table_register.h"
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

TEST_P(SystemRightsTest, OpenTablesHeldByAWindowPreventAndSharedOnesCanBeClosed) {
  ASSERT_NE(CreateStandardSystem(), nullptr);
  LogIn("CLERK", false);
  TKELMsystem& system = *KELMsystem();
  for (TpTableRegister* reg : system.Tables().AllRegisters()) reg->ClosePublicTable();
  TDisabledIfAny preventing, closable;
  RightsContext().CurrentTablesStatus(preventing, closable);
  EXPECT_TRUE(preventing.Has(mdSingleCompany));
  EXPECT_FALSE(preventing.Has(mdGlobalTableOpen) || closable.Has(mdGlobalTableOpen));

  TTblGroupAccess::PublicTable().First();  // a shared instance open
  RightsContext().CurrentTablesStatus(preventing, closable);
  EXPECT_FALSE(preventing.Has(mdGlobalTableOpen));
  EXPECT_TRUE(closable.Has(mdGlobalTableOpen));
  RightsContext().ClosePublicTables({mdGlobalTableOpen});
  const TpCustomTable* shared = system.Tables().FindRegister(TTblGroupAccess::StaticClass()).FPublicTable();
  EXPECT_TRUE(shared == nullptr || !shared->Active());

  auto held = TpCustomTable::Create<TTblGroupAccess>(system.Tables());  // as a window holds it
  held->First();
  RightsContext().CurrentTablesStatus(preventing, closable);
  EXPECT_TRUE(preventing.Has(mdGlobalTableOpen));
}

KELM_INSTANTIATE_ENGINE_TESTS(SystemRightsTest);

}  // namespace
}  // namespace kelm::test
