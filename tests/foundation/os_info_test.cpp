#include "foundation/os_info.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace kelm {
namespace {

TEST(OsInfo, AnswersAboutThisMachine) {
  EXPECT_EQ(TOSInfo::KernelName(), "Linux");
  EXPECT_GE(TOSInfo::MajorVersion(), 2);
  EXPECT_FALSE(TOSInfo::ProductName().empty());
  const std::string description = TOSInfo::Description();
  EXPECT_EQ(description.find("  "), std::string::npos) << description;  // no empty part leaves a double space
  EXPECT_NE(description.find("(Kernel " + TOSInfo::KernelRelease() + ")"), std::string::npos) << description;
  EXPECT_EQ(TOSInfo::ServicePackString(), kNotAvailable);
  EXPECT_EQ(TOSInfo::ProductID(), kNotAvailable);
  EXPECT_EQ(TOSInfo::GetUACLevel(), TUACLevel::uacLevel4);
  EXPECT_TRUE(TOSInfo::IsInBuiltinGroup(TBuiltinGroup::Users));
  EXPECT_FALSE(TOSInfo::IsInBuiltinGroup(TBuiltinGroup::TSLicenseServers));
  EXPECT_FALSE(TOSInfo::IsGroupMember("no-such-group-here"));

  TLocalMach machine;
  TOSInfo::GetLocalMachineInfo(machine);
  EXPECT_FALSE(machine.Name.empty());
  EXPECT_FALSE(machine.CPU.Identifier.empty());
  EXPECT_EQ(machine.CPU.FeatureSet, 0);
  EXPECT_GT(machine.MemStats.TotPhysSize, 0u);
  EXPECT_LE(machine.MemStats.PhysAvail, machine.MemStats.TotPhysSize);
  EXPECT_LE(machine.MemStats.PcntInUse, 100u);
  EXPECT_EQ(machine.OpSys.CSDVersion, "No Service Packs");
  EXPECT_EQ(machine.OpSys.RegisteredOwner, kNotAvailable);
  EXPECT_EQ(machine.OpSys.CurrentVersion, TOSInfo::KernelRelease());
}

TEST(OsInfo, RootIsAnAdministrator) {
  if (geteuid() != 0) GTEST_SKIP() << "needs the root account";
  EXPECT_TRUE(TOSInfo::IsWindowsAdmin());
  EXPECT_TRUE(TOSInfo::IsGroupMember("root"));
}

TEST(OsInfo, ReadsTheSystemFiles) {
  const std::string osRelease =
      "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME='Debian'\nVERSION_ID=12\n# VARIANT=x\nID_LIKE=ubuntu\n";
  struct Case {
    const char* key;
    const char* want;
  } cases[] = {{"PRETTY_NAME", "Debian GNU/Linux 12 (bookworm)"}, {"NAME", "Debian"}, {"VERSION_ID", "12"},
               {"VARIANT", ""}, {"ID", ""}};
  for (const auto& c : cases) EXPECT_EQ(OsReleaseValue(osRelease, c.key), c.want) << c.key;

  const std::string cpuInfo = "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Xeon(R) @ 2.20GHz\n";
  EXPECT_EQ(CpuInfoValue(cpuInfo, "model name"), "Intel(R) Xeon(R) @ 2.20GHz");
  EXPECT_EQ(CpuInfoValue(cpuInfo, "cpu MHz"), "");

  const MemInfo m = ParseMemInfo(
      "MemTotal:       16318000 kB\nMemFree:  1 kB\nMemAvailable:    8159000 kB\nSwapTotal: 0 kB\nHugePages_Total: 0\n");
  EXPECT_EQ(m.memTotal, 16318000ull * 1024);
  EXPECT_EQ(m.memAvailable, 8159000ull * 1024);
  EXPECT_EQ(m.swapTotal, 0u);
  EXPECT_EQ(m.commitLimit, 0u);
}

}  // namespace
}  // namespace kelm
