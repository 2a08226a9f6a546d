#pragma once
// A snapshot of the machine for the About box and the export check: hardware
// descriptions, memory, one disk, computer and user names, operating-system
// entries and the standard folders. Taken when TpSysInfo is constructed; the
// memory texts are read again each time they are asked for.
//
// On Linux a value with no equivalent here is kNotAvailable ("(not-available)",
// see os_info.h). A "drive" is a path: its file system is the one reported.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelm {

class TSysInfoSection {
 public:
  // 1,024 and less in bytes, above that in Kb, above 1,048,576 in Mb (integer
  // division, comma thousands separators): 5368709120 gives "5,120 Mb".
  static std::string FormatBytes(int64_t value);
};

class THardwareX : public TSysInfoSection {
 public:
  std::string Modem, Media, Monitor, Mouse, Keyboard, BiosDate, BiosName, BiosVer, Processor, ProcessorVendor,
      ProcessorMMX, DisplayDriverDesc, DisplayDriver, DisplayDPI, DisplayResolution, DisplayBpp, Printer;

  // "2445 MHz": the kernel's figure for the first processor, read on the first
  // call and kept; kNotAvailable when the kernel gives none.
  const std::string& CPUspeed() const;

 private:
  mutable std::optional<std::string> cpuSpeed_;
};

class TMemoryX : public TSysInfoSection {
 public:
  // The snapshot, in bytes. Swap is the swap space; "virtual" is the kernel's
  // commit limit and what is left of it.
  int64_t PhysicalMemoryTotal = 0, PhysicalMemoryAvailable = 0, SwapMemoryTotal = 0, SwapMemoryAvailable = 0,
          VirtualMemoryTotal = 0, VirtualMemoryAvailable = 0;

  // Current figures, formatted by FormatBytes.
  std::string PhysicalMemoryTotalStr() const;
  std::string PhysicalMemoryAvailableStr() const;
  std::string VirtualMemoryTotalStr() const;
  std::string VirtualMemoryAvailableStr() const;
  std::string SwapMemoryTotalStr() const;
  std::string SwapMemoryAvailableStr() const;

  void Snapshot();
};

class TDiskInfoX : public TSysInfoSection {
 public:
  std::string Drive;  // the path whose file system is described
  uint32_t SectorsPerCluster = 0, BytesPerSector = 0, FreeClusters = 0, Clusters = 0;  // not kept on Linux: 0
  int64_t DiskFreeSpace = 0;   // bytes available to this user
  int64_t TotalDiskSpace = 0;  // bytes
  std::string DiskFreeSpaceStr, TotalDiskSpaceStr, DriveType, VolumeName, SerialNumber, FileSystemType;

  // Describes the file system holding `path`. A path that does not exist gives
  // DriveType "Root Directory does not exist" and "failed reading disk space".
  void SetDrive(const std::string& path);
  // Makes the path absolute (relative to the current folder), describes its
  // file system and returns the absolute path.
  std::string SetPath(const std::string& path);
  // "Fixed", "Remote", "RamDisk", "CDROM", or "Root Directory does not exist".
  static std::string GetDriveTyp(const std::string& path);
};

class TSystemPathX : public TSysInfoSection {
 public:
  std::string WallPaperDir, SystemRoot, CommonFilesDir, ConfigPath, DevicePath, MediaPath, OtherDevicePath,
      ProgramFilesPath, SendTo, Desktop, Templates, AppData, StartMenu, Programs, StartUp, Fonts, Recent, Favorites,
      NetHood, Personal, Cache, Cookies, History;
};

class TOperatingSystemX : public TSysInfoSection {
 public:
  std::string ProductName, ProductType, ProductId, ProductKey, Version, DirectXversion;
};

class TSystemX : public TSysInfoSection {
 public:
  TSystemPathX SystemPath;
  TOperatingSystemX OperatingSystem;
  std::string Workgroup, ComputerName, NetworkLogon, SM_AccessoriesName, PF_AccessoriesName, BootCount,
      RegisteredOrganization, RegisteredOwner;
  bool IsRemoteSession = false;
};

class TpSysInfo {
 public:
  TpSysInfo();  // takes the snapshot

  THardwareX Hardware;
  TMemoryX Memory;
  TDiskInfoX DiskInfo;
  TSystemX System;

 private:
  void GetContents();
};

// Free megabytes available to this user on the file system holding `path`;
// 0 when that cannot be read.
int64_t GetDiskDriveFreeSpaceinMb(const std::string& path);

// The descriptions of /proc/asound/cards ("0 [PCH ]: HDA-Intel - HDA Intel PCH"
// gives "HDA Intel PCH"), separated by ", "; empty when there is none.
std::string SoundCardList(std::string_view asoundCards);

// A folder of ~/.config/user-dirs.dirs ("XDG_DESKTOP_DIR=\"$HOME/Desktop\""
// with home "/home/a" gives "/home/a/Desktop"); empty when it is not set.
std::string UserDirValue(std::string_view userDirs, std::string_view key, const std::string& home);

}  // namespace kelm
