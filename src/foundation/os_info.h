#pragma once
// Facts about the operating system the program runs on, for the error report,
// the About box and the system-information snapshot. Everything is read from
// Linux sources: uname(2), /etc/os-release, /proc/meminfo, /proc/cpuinfo,
// the user database and the process's group list.
//
// Questions that only make sense on another platform (service packs, product
// keys, registered owner, tablet or media-centre editions...) get the nearest
// Linux answer; where there is none a text answer is kNotAvailable
// ("(not-available)"), a Boolean answer is false and a number is 0.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/errors.h"

namespace kelm {

inline constexpr std::string_view kNotAvailable = "(not-available)";

class ESysInfo : public TpExceptionRuntime {
 public:
  using TpExceptionRuntime::TpExceptionRuntime;
};

// Levels of the elevation prompt, strictest first. Linux has no such prompt
// (elevation goes through sudo, which always asks): the answer is uacLevel4.
enum class TUACLevel { uacLevel1, uacLevel2, uacLevel3, uacLevel4 };

// Built-in operator roles that the program asks about. On Linux each maps to
// the groups a Debian-style system uses for that role; a role with no such
// group is never held.
enum class TBuiltinGroup {
  Administrators,           // root, or a member of sudo / wheel / admin
  Users,                    // every account
  Guests,                   // nogroup
  PowerUsers,               // no Linux group
  AccountOperators,         // no Linux group
  SystemOperators,          // no Linux group
  PrintOperators,           // lpadmin
  BackupOperators,          // backup
  Replicators,              // no Linux group
  RASServers,               // no Linux group
  PreWin2000CompAccess,     // no Linux group
  RemoteDesktopUsers,       // no Linux group
  NetworkConfigOperators,   // netdev
  IncomingForestTrust,      // no Linux group
  MonitoringUsers,          // adm (reads the system logs)
  LoggingUsers,             // adm
  AuthorizationAccess,      // no Linux group
  TSLicenseServers,         // no Linux group
};

struct TCPUInfo {
  std::string VendorIdentifier;  // "vendor_id" of /proc/cpuinfo
  std::string Identifier;        // "model name"
  uint16_t MHz = 0;              // "cpu MHz", 0 when the kernel does not say
  uint16_t FeatureSet = 0;       // always 0
};

struct TOpSysInfo {
  std::string ProductName;             // os-release PRETTY_NAME
  std::string ProductID;               // kNotAvailable
  std::string CSDVersion = "No Service Packs";
  std::string CurrentBuildNumber;      // kernel build ("#1 SMP PREEMPT_DYNAMIC ...")
  std::string CurrentVersion;          // kernel release ("6.1.0-18-amd64")
  std::string SubVersionNumber;        // os-release VERSION_ID
  std::string RegisteredOrganization;  // kNotAvailable
  std::string RegisteredOwner;         // kNotAvailable
};

// Bytes rather than a 32-bit count: machines have more than 4 GB.
struct TMemStats {
  uint64_t TotPhysSize = 0;  // MemTotal
  uint64_t PhysAvail = 0;    // MemAvailable
  uint32_t PcntInUse = 0;    // share of physical memory in use, 0..100
};

struct TLocalMach {
  std::string Name;  // host name
  TCPUInfo CPU;
  TOpSysInfo OpSys;
  TMemStats MemStats;
};

// The memory figures of /proc/meminfo, in bytes (0 when a line is missing).
struct MemInfo {
  uint64_t memTotal = 0, memAvailable = 0, swapTotal = 0, swapFree = 0, commitLimit = 0, committed = 0;
};

class TOSInfo {
 public:
  TOSInfo() = delete;

  static std::string KernelName();     // "Linux"
  static std::string KernelRelease();  // "6.1.0-18-amd64"
  // The kernel release's numbers: 6.1.0 gives 6, 1 and 0.
  static int MajorVersion();
  static int MinorVersion();
  static int BuildNumber();
  static int ServicePackMajor() { return 0; }
  static int ServicePackMinor() { return 0; }

  static std::string ProductName();        // os-release NAME ("Debian GNU/Linux"), else the kernel name
  static std::string EditionString();      // os-release VARIANT, else kNotAvailable
  static std::string ServicePackString();  // kNotAvailable
  static std::string ProductID();          // kNotAvailable
  // ProductName, then the distribution version, the edition and the kernel
  // release "(Kernel 6.1.0-18-amd64)", each after one space and only when known.
  static std::string Description();

  static bool IsServer() { return false; }
  static bool HasPenExtensions() { return false; }
  static bool IsMediaCenter() { return false; }
  static bool IsTabletPC() { return false; }
  // Logged in over SSH.
  static bool IsRemoteSession();
  // A 32-bit build running on a 64-bit kernel.
  static bool IsWow64();
  static TUACLevel GetUACLevel() { return TUACLevel::uacLevel4; }

  // Whether the current user (effective identity) belongs to the named group.
  static bool IsGroupMember(std::string_view groupName);
  static bool IsInBuiltinGroup(TBuiltinGroup group);
  static bool IsWindowsAdmin() { return IsInBuiltinGroup(TBuiltinGroup::Administrators); }

  static void GetLocalMachineInfo(TLocalMach& machine);
};

// Helpers shared with the system-information snapshot.

// The whole content of a small text or /proc file; nothing when it cannot be read.
std::optional<std::string> ReadSystemFile(const std::string& path);
// The value of KEY=value (quotes removed) in os-release text; empty when absent.
std::string OsReleaseValue(std::string_view osRelease, std::string_view key);
// The value after "name :" of the first /proc/cpuinfo line with that name; empty when absent.
std::string CpuInfoValue(std::string_view cpuInfo, std::string_view name);
MemInfo ParseMemInfo(std::string_view memInfo);
// The current memory figures; all 0 when /proc/meminfo cannot be read.
MemInfo ReadMemInfo();
// /etc/os-release, else /usr/lib/os-release; empty when neither is readable.
std::string ReadOsRelease();

}  // namespace kelm
