// The login of the running system object: the first administrator of a new
// data root logs in, the system takes its login lock after login, and the
// logout releases it.
#include <gtest/gtest.h>

#include "app/core/kelm_system.h"
#include "app/core/system_login.h"
#include "data/engine/connection.h"
#include "data/engine/statement.h"
#include "data/event_log.h"
#include "data/table_register.h"
#include "operator_test_support.h"
#include "support/system_fixture.h"

namespace kelm::test {
namespace {

class SystemLoginTest : public SystemTest {
 protected:
  int64_t Events(TKELMsystem& system, const std::string& id) {
    auto s = system.Tables().Connection().Prepare(
        "SELECT COUNT(*) FROM " + system.Tables().FindRegister(TTblEventLog::StaticClass()).GetPublicTable().SQLTableName() +
        " WHERE eventid = ?");
    s->BindText(1, id);
    s->Step();
    return s->Int(0);
  }
  int LoginLocks(TKELMsystem& system) {
    std::vector<TLoggerOperInfo> holders;
    return GetNbrOfLocksOnScope(system.Tables(), kLockScopeOperatorLogIn, holders, false, nullptr);
  }
};

TEST_P(SystemLoginTest, FirstAdministratorLogsInAndOutOfTheRunningSystem) {
  TKELMsystem* system = CreateStandardSystem();
  ASSERT_NE(system, nullptr);
  TTblOperator::CreateFirstAdministrator(system->Tables(), "root", "the administrator", "Root-pass-1");

  std::vector<int> delays;
  ScriptedLoginDialog dialog;
  dialog.typed = {{"ROOT", "wrong"}, {"root", "Root-pass-1"}};
  ASSERT_TRUE(SystemLogin(*system, dialog, [&](int ms) { delays.push_back(ms); }));
  EXPECT_EQ(delays, std::vector<int>{500});
  EXPECT_TRUE(system->CurrentOperator().IsLogged());
  EXPECT_EQ(system->CurrentOperator().Code(), "ROOT");
  ASSERT_NE(system->CurrentCompany(), nullptr);
  EXPECT_EQ(system->CurrentCompany()->Code(), "MYCOMPA");
  EXPECT_EQ(Events(*system, "Login"), 1);
  EXPECT_EQ(Events(*system, "LogFail"), 1);

  ASSERT_TRUE(system->AfterLogin());
  EXPECT_EQ(LoginLocks(*system), 1);
  SystemLogout(*system);
  EXPECT_EQ(LoginLocks(*system), 0);
  EXPECT_EQ(Events(*system, "Logout"), 1);
  EXPECT_FALSE(system->CurrentOperator().IsLogged());
}

KELM_INSTANTIATE_ENGINE_TESTS(SystemLoginTest);

}  // namespace
}  // namespace kelm::test
