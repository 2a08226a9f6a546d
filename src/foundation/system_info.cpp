#include "foundation/system_info.h"

#include <pwd.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "foundation/integer_text.h"
#include "foundation/os_info.h"

namespace kelm {
namespace {

constexpr int64_t kMb = 1048576;
constexpr std::string_view kDiskFailed = "failed reading disk space";
constexpr std::string_view kNoRoot = "Root Directory does not exist";

std::string NotAvailable() { return std::string(kNotAvailable); }
std::string OrNotAvailable(std::string value) { return value.empty() ? NotAvailable() : value; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

std::string FileLine(const std::string& path) {
  const auto text = ReadSystemFile(path);
  return text ? std::string(Trim(*text)) : std::string();
}

// Mount-table fields escape blanks as octal ("\040").
std::string Unescape(std::string_view field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string_view oct = field.substr(i + 1, 3);
      if (oct.size() == 3 && oct.find_first_not_of("01234567") == std::string_view::npos) {
        out += static_cast<char>(((oct[0] - '0') << 6) | ((oct[1] - '0') << 3) | (oct[2] - '0'));
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

struct Mount {
  std::string device, point, type;
};

// The mount that holds the (absolute, existing) path: the longest matching mount point.
std::optional<Mount> MountOf(const std::string& path) {
  const auto table = ReadSystemFile("/proc/self/mounts");
  if (!table) return std::nullopt;
  std::optional<Mount> best;
  std::string_view rest = *table;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    std::string_view fields[3];
    std::string_view l = line;
    bool ok = true;
    for (auto& f : fields) {
      const size_t sp = l.find(' ');
      if (sp == std::string_view::npos) {
        ok = false;
        break;
      }
      f = l.substr(0, sp);
      l.remove_prefix(sp + 1);
    }
    if (!ok) continue;
    Mount m{Unescape(fields[0]), Unescape(fields[1]), std::string(fields[2])};
    const bool inside = m.point == "/" || path == m.point ||
                        (path.size() > m.point.size() && path.compare(0, m.point.size(), m.point) == 0 &&
                         path[m.point.size()] == '/');
    if (inside && (!best || m.point.size() >= best->point.size())) best = std::move(m);
  }
  return best;
}

std::string Canonical(const std::string& path) {
  std::error_code ec;
  const auto p = std::filesystem::canonical(path, ec);
  return ec ? std::string() : p.string();
}

std::string HomeFolder() {
  if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_dir) return pw->pw_dir;
  const char* home = std::getenv("HOME");
  return home ? home : "";
}

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

}  // namespace

std::string TSysInfoSection::FormatBytes(int64_t value) {
  if (value > kMb) return FormatLongInt(value / kMb) + " Mb";
  if (value > 1024) return FormatLongInt(value / 1024) + " Kb";
  return FormatLongInt(value) + " bytes";
}

const std::string& THardwareX::CPUspeed() const {
  if (!cpuSpeed_) {
    const std::string mhz = CpuInfoValue(ReadSystemFile("/proc/cpuinfo").value_or(""), "cpu MHz");
    const double value = std::atof(mhz.c_str());
    cpuSpeed_ = value > 0 ? std::to_string(static_cast<long long>(value + 0.5)) + " MHz" : NotAvailable();
  }
  return *cpuSpeed_;
}

void TMemoryX::Snapshot() {
  const MemInfo m = ReadMemInfo();
  PhysicalMemoryTotal = static_cast<int64_t>(m.memTotal);
  PhysicalMemoryAvailable = static_cast<int64_t>(m.memAvailable);
  SwapMemoryTotal = static_cast<int64_t>(m.swapTotal);
  SwapMemoryAvailable = static_cast<int64_t>(m.swapFree);
  VirtualMemoryTotal = static_cast<int64_t>(m.commitLimit);
  VirtualMemoryAvailable = m.commitLimit > m.committed ? static_cast<int64_t>(m.commitLimit - m.committed) : 0;
}

std::string TMemoryX::PhysicalMemoryTotalStr() const { return FormatBytes(static_cast<int64_t>(ReadMemInfo().memTotal)); }
std::string TMemoryX::PhysicalMemoryAvailableStr() const {
  return FormatBytes(static_cast<int64_t>(ReadMemInfo().memAvailable));
}
std::string TMemoryX::VirtualMemoryTotalStr() const {
  return FormatBytes(static_cast<int64_t>(ReadMemInfo().commitLimit));
}
std::string TMemoryX::VirtualMemoryAvailableStr() const {
  const MemInfo m = ReadMemInfo();
  return FormatBytes(m.commitLimit > m.committed ? static_cast<int64_t>(m.commitLimit - m.committed) : 0);
}
std::string TMemoryX::SwapMemoryTotalStr() const { return FormatBytes(static_cast<int64_t>(ReadMemInfo().swapTotal)); }
std::string TMemoryX::SwapMemoryAvailableStr() const {
  return FormatBytes(static_cast<int64_t>(ReadMemInfo().swapFree));
}

std::string TDiskInfoX::GetDriveTyp(const std::string& path) {
  const std::string full = Canonical(path);
  if (full.empty()) return std::string(kNoRoot);
  const auto mount = MountOf(full);
  if (!mount) return "No Type Information";
  const std::string& t = mount->type;
  if (t == "nfs" || t == "nfs4" || t == "cifs" || t == "smb3" || t == "fuse.sshfs" || t == "9p") return "Remote";
  if (t == "tmpfs" || t == "ramfs") return "RamDisk";
  if (t == "iso9660" || t == "udf") return "CDROM";
  return "Fixed";
}

void TDiskInfoX::SetDrive(const std::string& path) {
  Drive = path;
  DriveType = GetDriveTyp(path);
  VolumeName.clear();
  SerialNumber.clear();
  FileSystemType.clear();
  DiskFreeSpace = TotalDiskSpace = 0;

  const std::string full = Canonical(path);
  if (!full.empty()) {
    if (const auto mount = MountOf(full)) {
      VolumeName = mount->device;
      FileSystemType = mount->type;
    }
  }
  struct statvfs fs {};
  if (full.empty() || statvfs(full.c_str(), &fs) != 0) {
    DiskFreeSpaceStr = TotalDiskSpaceStr = std::string(kDiskFailed);
    return;
  }
  char serial[9];
  std::snprintf(serial, sizeof serial, "%08lX", static_cast<unsigned long>(fs.f_fsid & 0xFFFFFFFFul));
  SerialNumber = serial;
  DiskFreeSpace = static_cast<int64_t>(fs.f_bavail) * static_cast<int64_t>(fs.f_frsize);
  TotalDiskSpace = static_cast<int64_t>(fs.f_blocks) * static_cast<int64_t>(fs.f_frsize);
  DiskFreeSpaceStr = FormatBytes(DiskFreeSpace);
  TotalDiskSpaceStr = FormatBytes(TotalDiskSpace);
}

std::string TDiskInfoX::SetPath(const std::string& path) {
  std::error_code ec;
  std::string full = std::filesystem::absolute(path, ec).lexically_normal().string();
  if (ec) full = path;
  if (full.size() > 1 && full.back() == '/') full.pop_back();
  SetDrive(full);
  return full;
}

int64_t GetDiskDriveFreeSpaceinMb(const std::string& path) {
  const std::string type = TDiskInfoX::GetDriveTyp(path);
  if (type == kNoRoot || type == "No Type Information") return 0;
  struct statvfs fs {};
  if (statvfs(path.c_str(), &fs) != 0) return 0;
  return static_cast<int64_t>(fs.f_bavail) * static_cast<int64_t>(fs.f_frsize) / kMb;
}

std::string SoundCardList(std::string_view asoundCards) {
  std::string result;
  while (!asoundCards.empty()) {
    const size_t end = asoundCards.find('\n');
    const std::string_view line = asoundCards.substr(0, end);
    asoundCards = end == std::string_view::npos ? std::string_view() : asoundCards.substr(end + 1);
    // Card lines start with the card number; the next line is its long name.
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() < '0' || trimmed.front() > '9' || trimmed.find("]:") == std::string_view::npos)
      continue;
    const size_t dash = trimmed.find(" - ");
    if (dash == std::string_view::npos) continue;
    const std::string_view desc = Trim(trimmed.substr(dash + 3));
    if (desc.empty()) continue;
    if (!result.empty()) result += ", ";
    result += desc;
  }
  return result;
}

std::string UserDirValue(std::string_view userDirs, std::string_view key, const std::string& home) {
  while (!userDirs.empty()) {
    const size_t end = userDirs.find('\n');
    std::string_view line = Trim(userDirs.substr(0, end));
    userDirs = end == std::string_view::npos ? std::string_view() : userDirs.substr(end + 1);
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != '=') continue;
    std::string_view value = line.substr(key.size() + 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.substr(0, 5) == "$HOME") return home + std::string(value.substr(5));
    return std::string(value);
  }
  return {};
}

TpSysInfo::TpSysInfo() { GetContents(); }

void TpSysInfo::GetContents() {
  // Hardware: the firmware as the kernel exports it, the first processor, sound cards.
  auto& h = Hardware;
  h.BiosName = OrNotAvailable(FileLine("/sys/class/dmi/id/bios_vendor"));
  h.BiosDate = OrNotAvailable(FileLine("/sys/class/dmi/id/bios_date"));
  h.BiosVer = OrNotAvailable(FileLine("/sys/class/dmi/id/bios_version"));
  const std::string cpuInfo = ReadSystemFile("/proc/cpuinfo").value_or("");
  h.Processor = OrNotAvailable(CpuInfoValue(cpuInfo, "model name"));
  h.ProcessorVendor = OrNotAvailable(CpuInfoValue(cpuInfo, "vendor_id"));
  const std::string flags = " " + CpuInfoValue(cpuInfo, "flags") + " ";
  h.ProcessorMMX = flags.find(" mmx ") != std::string::npos ? "MMX" : NotAvailable();
  // The display belongs to the window layer, and Linux keeps no driver
  // descriptions for these devices.
  h.DisplayDPI = h.DisplayResolution = h.DisplayBpp = h.DisplayDriverDesc = h.DisplayDriver = NotAvailable();
  h.Media = SoundCardList(ReadSystemFile("/proc/asound/cards").value_or(""));
  h.Modem = h.Printer = h.Monitor = h.Mouse = h.Keyboard = NotAvailable();

  Memory.Snapshot();

  // Names.
  utsname u{};
  const bool haveUname = uname(&u) == 0;
  auto& s = System;
  s.ComputerName = haveUname ? OrNotAvailable(u.nodename) : NotAvailable();
  const std::string domain = haveUname ? std::string(u.domainname) : std::string();
  s.Workgroup = domain.empty() || domain == "(none)" ? NotAvailable() : domain;
  const passwd* pw = getpwuid(geteuid());
  s.NetworkLogon = pw && pw->pw_name ? pw->pw_name : NotAvailable();
  s.IsRemoteSession = TOSInfo::IsRemoteSession();
  s.RegisteredOwner = s.RegisteredOrganization = s.BootCount = NotAvailable();
  s.PF_AccessoriesName = s.SM_AccessoriesName = NotAvailable();

  // Operating system.
  const std::string osRelease = ReadOsRelease();
  auto& os = s.OperatingSystem;
  os.ProductName = OrNotAvailable(OsReleaseValue(osRelease, "PRETTY_NAME"));
  os.ProductType = OrNotAvailable(OsReleaseValue(osRelease, "VARIANT"));
  os.ProductId = os.ProductKey = os.DirectXversion = NotAvailable();
  os.Version = OrNotAvailable(OsReleaseValue(osRelease, "VERSION"));

  // System folders (the file-system hierarchy standard) and the user's own.
  auto& p = s.SystemPath;
  p.SystemRoot = "/";
  p.CommonFilesDir = "/usr/share";
  p.ConfigPath = "/etc";
  p.DevicePath = "/dev";
  p.ProgramFilesPath = "/usr";
  p.WallPaperDir = p.MediaPath = p.OtherDevicePath = NotAvailable();
  const std::string home = HomeFolder();
  const std::string config = EnvOr("XDG_CONFIG_HOME", home + "/.config");
  const std::string dataHome = EnvOr("XDG_DATA_HOME", home + "/.local/share");
  const std::string userDirs = ReadSystemFile(config + "/user-dirs.dirs").value_or("");
  const auto userDir = [&](const char* key) { return OrNotAvailable(UserDirValue(userDirs, key, home)); };
  p.Desktop = userDir("XDG_DESKTOP_DIR");
  p.Templates = userDir("XDG_TEMPLATES_DIR");
  p.Personal = home.empty() ? NotAvailable() : userDir("XDG_DOCUMENTS_DIR");
  if (p.Personal == kNotAvailable && !home.empty()) p.Personal = home;
  p.AppData = config;
  p.Cache = EnvOr("XDG_CACHE_HOME", home + "/.cache");
  p.Fonts = dataHome + "/fonts";
  p.Programs = dataHome + "/applications";
  p.StartUp = config + "/autostart";
  p.SendTo = p.StartMenu = p.Recent = p.Favorites = p.NetHood = p.Cookies = p.History = NotAvailable();

  // The disk of the root file system.
  DiskInfo.SetDrive("/");
}

}  // namespace kelm
