#include "foundation/system_info.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/os_info.h"

namespace kelm {
namespace {

TEST(SysInfo, FormatBytes) {
  struct Case {
    int64_t value;
    const char* want;
  } cases[] = {{0, "0 bytes"},          {1024, "1,024 bytes"},       {1025, "1 Kb"},
               {1048576, "1,024 Kb"},   {1048577, "1 Mb"},           {5368709120, "5,120 Mb"}};
  for (const auto& c : cases) EXPECT_EQ(TSysInfoSection::FormatBytes(c.value), c.want) << c.value;
}

TEST(SysInfo, SnapshotOfThisMachine) {
  const TpSysInfo info;
  EXPECT_GT(info.Memory.PhysicalMemoryTotal, 0);
  EXPECT_LE(info.Memory.PhysicalMemoryAvailable, info.Memory.PhysicalMemoryTotal);
  EXPECT_LE(info.Memory.SwapMemoryAvailable, info.Memory.SwapMemoryTotal);
  EXPECT_FALSE(info.Memory.PhysicalMemoryTotalStr().empty());
  EXPECT_FALSE(info.Hardware.Processor.empty());
  EXPECT_FALSE(info.System.ComputerName.empty());
  EXPECT_FALSE(info.System.NetworkLogon.empty());
  EXPECT_EQ(info.System.OperatingSystem.ProductKey, kNotAvailable);
  EXPECT_EQ(info.System.RegisteredOwner, kNotAvailable);
  EXPECT_EQ(info.Hardware.Modem, kNotAvailable);
  EXPECT_EQ(info.System.SystemPath.SystemRoot, "/");

  EXPECT_EQ(info.DiskInfo.Drive, "/");
  EXPECT_NE(info.DiskInfo.DriveType, "Root Directory does not exist");
  EXPECT_GT(info.DiskInfo.TotalDiskSpace, 0);
  EXPECT_LE(info.DiskInfo.DiskFreeSpace, info.DiskInfo.TotalDiskSpace);
  EXPECT_EQ(info.DiskInfo.SerialNumber.size(), 8u);
  EXPECT_FALSE(info.DiskInfo.FileSystemType.empty());
  EXPECT_NE(info.DiskInfo.DiskFreeSpaceStr, "failed reading disk space");

  // The speed is read once and kept.
  const std::string& first = info.Hardware.CPUspeed();
  EXPECT_EQ(&first, &info.Hardware.CPUspeed());
  EXPECT_TRUE(first == kNotAvailable || first.ends_with(" MHz")) << first;
}

TEST(SysInfo, DiskOfAPath) {
  TDiskInfoX disk;
  disk.SetDrive("/no/such/folder/here");
  EXPECT_EQ(disk.DriveType, "Root Directory does not exist");
  EXPECT_EQ(disk.DiskFreeSpaceStr, "failed reading disk space");
  EXPECT_EQ(disk.TotalDiskSpaceStr, "failed reading disk space");
  EXPECT_EQ(GetDiskDriveFreeSpaceinMb("/no/such/folder/here"), 0);
  EXPECT_GT(GetDiskDriveFreeSpaceinMb("/"), 0);

  const std::string full = disk.SetPath(".");
  EXPECT_EQ(full, std::filesystem::current_path().string());
  EXPECT_EQ(disk.Drive, full);
  EXPECT_NE(disk.DriveType, "Root Directory does not exist");
}

TEST(SysInfo, SoundCardsAndUserFolders) {
  EXPECT_EQ(SoundCardList(""), "");
  EXPECT_EQ(SoundCardList("--- no soundcards ---\n"), "");
  EXPECT_EQ(SoundCardList(" 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n"
                          "                      HDA Intel PCH at 0xf7f10000 irq 33\n"
                          " 2 [Device         ]: USB-Audio - USB Audio Device\n"
                          "                      C-Media USB Audio Device at usb-0000:00:14.0-2\n"),
            "HDA Intel PCH, USB Audio Device");

  const std::string dirs = "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_TEMPLATES_DIR=\"/srv/templates\"\n";
  EXPECT_EQ(UserDirValue(dirs, "XDG_DESKTOP_DIR", "/home/a"), "/home/a/Desktop");
  EXPECT_EQ(UserDirValue(dirs, "XDG_TEMPLATES_DIR", "/home/a"), "/srv/templates");
  EXPECT_EQ(UserDirValue(dirs, "XDG_DOCUMENTS_DIR", "/home/a"), "");
}

}  // namespace
}  // namespace kelm
