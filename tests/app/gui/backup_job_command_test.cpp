// The backup job of the command line: the installation's plan without a
// window, and the code the process ends with.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/core/backup_plan.h"
#include "app/core/command_line.h"
#include "app/core/kelm_system.h"
#include "app/core/system_options.h"
#include "app/gui/backup_job_command.h"
#include "support/system_fixture.h"
#include "support/temp_dir.h"

namespace kelm::test {
namespace {

namespace fs = std::filesystem;

TEST(BackupJobCommand, TheJobIsAskedForByItsOption) {
  EXPECT_TRUE(IsBackupJobCommand(CommandLine({"kelm", "-BACKUP"})));
  EXPECT_TRUE(IsBackupJobCommand(CommandLine({"kelm", "-NOUAC", "-backup"})));
  EXPECT_FALSE(IsBackupJobCommand(CommandLine({"kelm"})));
  EXPECT_FALSE(IsBackupJobCommand(CommandLine({"kelm", "-BACKUPS"})));
  EXPECT_FALSE(IsBackupJobCommand(CommandLine({"kelm", "x", "/srv/BACKUP"})));
}

class BackupJobCommandTest : public SystemTest {};

TEST_P(BackupJobCommandTest, TheJobRunsThePlanOfTheInstallationAndEndsWithItsCode) {
  std::ostringstream messages;
  EXPECT_EQ(RunBackupJobCommand(*env, "", messages), kBackupJobNotStarted);
  EXPECT_EQ(messages.str(), "KELM2 is not set up on this machine: no backup\n");
  EXPECT_FALSE(fs::exists(env->home.path() / "user-data"));

  env->WriteInstallation();
  env->AddCompanyFolder("MY COMPANY 2025", "My Company s.a.l.");
  messages.str("");
  EXPECT_EQ(RunBackupJobCommand(*env, "", messages), bjeNoPlan);
  EXPECT_EQ(KELMsystem(), nullptr);

  TempDir archives;
  {
    TpSystemOptions options(*env->settings, "TESTUSER", *env->secrets);
    options.SetBackUpNone(false);
    options.SetBackUpByZipFile(true);
    options.SetBackUpZipFileLoc(archives.path().string());
    options.SetBackUpZipFilePrefix("JOB");
    options.SetBackUpZipFilePassword("zip pass");
    options.StoreSystemOptions();
  }
  messages.str("");
  EXPECT_EQ(RunBackupJobCommand(*env, "", messages), bjeDone) << messages.str();
  EXPECT_EQ(KELMsystem(), nullptr);
  int found = 0;
  for (const auto& entry : fs::directory_iterator(archives.path())) {
    EXPECT_TRUE(entry.path().filename().string().starts_with("JOB_"));
    ++found;
  }
  EXPECT_EQ(found, 1);
}

KELM_INSTANTIATE_ENGINE_TESTS(BackupJobCommandTest);

}  // namespace
}  // namespace kelm::test
