#include "foundation/os_info.h"

#include <grp.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace kelm {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Calls fn(line) for each line of the text until fn returns true.
template <typename Fn>
void ForEachLine(std::string_view text, Fn fn) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    if (fn(line)) return;
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
  }
}

utsname Uname() {
  utsname u{};
  if (uname(&u) != 0) throw ESysInfo("Unrecognized operating system platform");
  return u;
}

// The n-th number (0-based) of a release text such as "6.1.0-18-amd64".
int ReleaseNumber(int index) {
  const std::string release = TOSInfo::KernelRelease();
  int n = 0;
  size_t i = 0;
  while (i < release.size()) {
    int value = 0;
    bool any = false;
    while (i < release.size() && release[i] >= '0' && release[i] <= '9') {
      value = value * 10 + (release[i] - '0');
      any = true;
      ++i;
    }
    if (!any) break;
    if (n == index) return value;
    ++n;
    if (i >= release.size() || release[i] != '.') break;
    ++i;
  }
  return 0;
}

std::string OrNotAvailable(std::string value) { return value.empty() ? std::string(kNotAvailable) : value; }

}  // namespace

std::optional<std::string> ReadSystemFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return std::move(out).str();
}

std::string OsReleaseValue(std::string_view osRelease, std::string_view key) {
  std::string result;
  ForEachLine(osRelease, [&](std::string_view line) {
    line = Trim(line);
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != '=') return false;
    std::string_view value = line.substr(key.size() + 1);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    result = value;
    return true;
  });
  return result;
}

std::string CpuInfoValue(std::string_view cpuInfo, std::string_view name) {
  std::string result;
  ForEachLine(cpuInfo, [&](std::string_view line) {
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || Trim(line.substr(0, colon)) != name) return false;
    result = Trim(line.substr(colon + 1));
    return true;
  });
  return result;
}

MemInfo ParseMemInfo(std::string_view memInfo) {
  MemInfo m;
  const struct {
    std::string_view name;
    uint64_t MemInfo::*field;
  } fields[] = {{"MemTotal", &MemInfo::memTotal},       {"MemAvailable", &MemInfo::memAvailable},
                {"SwapTotal", &MemInfo::swapTotal},     {"SwapFree", &MemInfo::swapFree},
                {"CommitLimit", &MemInfo::commitLimit}, {"Committed_AS", &MemInfo::committed}};
  ForEachLine(memInfo, [&](std::string_view line) {
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view name = line.substr(0, colon);
    for (const auto& f : fields) {
      if (f.name != name) continue;
      std::string_view rest = Trim(line.substr(colon + 1));
      uint64_t value = 0;
      while (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') {
        value = value * 10 + static_cast<uint64_t>(rest.front() - '0');
        rest.remove_prefix(1);
      }
      if (Trim(rest) == "kB") value *= 1024;
      m.*f.field = value;
    }
    return false;
  });
  return m;
}

MemInfo ReadMemInfo() {
  const auto text = ReadSystemFile("/proc/meminfo");
  return text ? ParseMemInfo(*text) : MemInfo{};
}

std::string ReadOsRelease() {
  if (auto text = ReadSystemFile("/etc/os-release")) return *text;
  if (auto text = ReadSystemFile("/usr/lib/os-release")) return *text;
  return {};
}

std::string TOSInfo::KernelName() { return Uname().sysname; }
std::string TOSInfo::KernelRelease() { return Uname().release; }
int TOSInfo::MajorVersion() { return ReleaseNumber(0); }
int TOSInfo::MinorVersion() { return ReleaseNumber(1); }
int TOSInfo::BuildNumber() { return ReleaseNumber(2); }

std::string TOSInfo::ProductName() {
  std::string name = OsReleaseValue(ReadOsRelease(), "NAME");
  return name.empty() ? KernelName() : name;
}

std::string TOSInfo::EditionString() { return OrNotAvailable(OsReleaseValue(ReadOsRelease(), "VARIANT")); }
std::string TOSInfo::ServicePackString() { return std::string(kNotAvailable); }
std::string TOSInfo::ProductID() { return std::string(kNotAvailable); }

std::string TOSInfo::Description() {
  const std::string osRelease = ReadOsRelease();
  std::string result = ProductName();
  const auto append = [&](const std::string& part) {
    if (part.empty() || part == kNotAvailable) return;  // an empty part adds no separator
    if (!result.empty()) result += ' ';
    result += part;
  };
  append(OsReleaseValue(osRelease, "VERSION"));
  append(EditionString());
  append("(Kernel " + KernelRelease() + ")");
  return result;
}

bool TOSInfo::IsRemoteSession() {
  const char* connection = std::getenv("SSH_CONNECTION");
  const char* client = std::getenv("SSH_CLIENT");
  return (connection && *connection) || (client && *client);
}

bool TOSInfo::IsWow64() {
  if constexpr (sizeof(void*) >= 8) return false;
  const std::string machine = Uname().machine;
  return machine == "x86_64" || machine == "aarch64";
}

bool TOSInfo::IsGroupMember(std::string_view groupName) {
  std::vector<gid_t> groups(static_cast<size_t>(std::max(0, static_cast<int>(getgroups(0, nullptr)))) + 1);
  const int count = getgroups(static_cast<int>(groups.size()), groups.data());
  groups.resize(count < 0 ? 0 : static_cast<size_t>(count));
  groups.push_back(getegid());
  for (gid_t gid : groups) {
    std::vector<char> buffer(16384);
    group entry{};
    group* found = nullptr;
    if (getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->gr_name &&
        groupName == found->gr_name)
      return true;
  }
  return false;
}

bool TOSInfo::IsInBuiltinGroup(TBuiltinGroup group) {
  switch (group) {
    case TBuiltinGroup::Administrators:
      return geteuid() == 0 || IsGroupMember("sudo") || IsGroupMember("wheel") || IsGroupMember("admin");
    case TBuiltinGroup::Users:
      return true;
    case TBuiltinGroup::Guests:
      return IsGroupMember("nogroup");
    case TBuiltinGroup::PrintOperators:
      return IsGroupMember("lpadmin");
    case TBuiltinGroup::BackupOperators:
      return IsGroupMember("backup");
    case TBuiltinGroup::NetworkConfigOperators:
      return IsGroupMember("netdev");
    case TBuiltinGroup::MonitoringUsers:
    case TBuiltinGroup::LoggingUsers:
      return IsGroupMember("adm");
    default:
      return false;
  }
}

void TOSInfo::GetLocalMachineInfo(TLocalMach& machine) {
  const utsname u = Uname();
  machine.Name = u.nodename;

  const std::string cpuInfo = ReadSystemFile("/proc/cpuinfo").value_or("");
  machine.CPU = TCPUInfo{};
  machine.CPU.VendorIdentifier = OrNotAvailable(CpuInfoValue(cpuInfo, "vendor_id"));
  machine.CPU.Identifier = OrNotAvailable(CpuInfoValue(cpuInfo, "model name"));
  const double mhz = std::atof(CpuInfoValue(cpuInfo, "cpu MHz").c_str());
  machine.CPU.MHz = (mhz > 0 && mhz < 65536) ? static_cast<uint16_t>(mhz + 0.5) : 0;

  const std::string osRelease = ReadOsRelease();
  machine.OpSys = TOpSysInfo{};
  machine.OpSys.ProductName = OsReleaseValue(osRelease, "PRETTY_NAME");
  if (machine.OpSys.ProductName.empty()) machine.OpSys.ProductName = ProductName();
  machine.OpSys.ProductID = std::string(kNotAvailable);
  machine.OpSys.CurrentBuildNumber = u.version;
  machine.OpSys.CurrentVersion = u.release;
  machine.OpSys.SubVersionNumber = OrNotAvailable(OsReleaseValue(osRelease, "VERSION_ID"));
  machine.OpSys.RegisteredOrganization = std::string(kNotAvailable);
  machine.OpSys.RegisteredOwner = std::string(kNotAvailable);

  const MemInfo m = ReadMemInfo();
  machine.MemStats.TotPhysSize = m.memTotal;
  machine.MemStats.PhysAvail = m.memAvailable;
  machine.MemStats.PcntInUse =
      m.memTotal == 0 || m.memAvailable > m.memTotal
          ? 0
          : static_cast<uint32_t>((m.memTotal - m.memAvailable) * 100 / m.memTotal);
}

}  // namespace kelm
