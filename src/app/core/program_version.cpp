#include "app/core/program_version.h"

#include "foundation/date_parse.h"
#include "foundation/errors.h"
#include "foundation/format.h"

#ifndef KELM_VERSION_MAJOR
#define KELM_VERSION_MAJOR 0
#define KELM_VERSION_MINOR 0
#define KELM_VERSION_PATCH 0
#endif
#ifndef KELM_BUILD_STAMP
#define KELM_BUILD_STAMP ""
#endif

namespace kelm {
namespace {

// Characters from..to (1-based, inclusive) of the stamp as a number; 0 when
// missing or not all digits.
unsigned StampField(std::string_view stamp, size_t from, size_t to) {
  if (stamp.size() < to) return 0;
  unsigned value = 0;
  for (size_t i = from - 1; i < to; ++i) {
    const char c = stamp[i];
    if (c < '0' || c > '9') return 0;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value;
}

std::string WithoutPoints(std::string_view text) {
  std::string result;
  for (char c : text) {
    if (c != '.') result += c;
  }
  return result;
}

}  // namespace

std::string FormatInt(unsigned value, int width) {
  std::string digits(static_cast<size_t>(width > 0 ? width : 0), '0');
  for (size_t i = digits.size(); i > 0; --i) {
    digits[i - 1] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return digits;
}

bool MakeProgramVersion(unsigned major, unsigned minor, unsigned release, std::string_view buildStamp,
                        TKELMprogramVersion& version) {
  version = TKELMprogramVersion{};
  // Two-digit parts would silently lose digits: a release above 99 must be
  // written as the next minor version instead.
  if (minor > 99 || release > 99) return false;
  version.Major = major;
  version.Minor = minor;
  version.Release = release;
  version.PartRelease = FormatInt(minor, 2) + FormatInt(release, 2);
  version.PartDate = Format("%s.%s.%s", {FormatInt(StampField(buildStamp, 1, 4) % 100, 2),
                                         FormatInt(StampField(buildStamp, 6, 7), 2),
                                         FormatInt(StampField(buildStamp, 9, 10), 2)});
  version.PartTime = FormatInt(StampField(buildStamp, 12, 13), 2) + FormatInt(StampField(buildStamp, 15, 16), 2);
  version.AsString = Format("%s-%s-%s", {version.PartRelease, version.PartTime, version.PartDate});
  version.AsFullString = Format("KELM2 %s", {version.AsString});
  version.AsFullStringNoDateFormat =
      Format("KELM2 %s-%s%s", {version.PartRelease, version.PartTime, WithoutPoints(version.PartDate)});
  version.ReleaseDate = version.PartRelease + "-" + version.PartDate;
  version.ReleaseDateAsDate = Str2DateFormat(version.PartDate, adfYearMonthDay);
  version.ReleaseDateTime = version.ReleaseDate + "-" + version.PartTime;
  return true;
}

bool SplitEXEprogramVersion(std::string_view text, std::string& release, std::string& date, std::string& time) {
  if (text.size() == 18) {
    release = text.substr(0, 4);
    time = text.substr(5, 4);
    date = text.substr(10, 8);
    return true;
  }
  if (text.size() == 17) {
    release = "0" + std::string(text.substr(0, 3));
    time = text.substr(4, 4);
    date = text.substr(9, 8);
    return true;
  }
  release.clear();
  date.clear();
  time.clear();
  return false;
}

void CheckProgramVersion(bool built, const TKELMprogramVersion& version) {
  if (!built) throw TpExceptionProgram(Format("KELM2.exe Version: %s", {"failed loading KELM version info"}));
  if (version.Major != kProgramMajorVersion) throw TpExceptionProgram(Format("KELM2.exe Version: %s", {"Major not 2"}));
}

const TKELMprogramVersion& KELMprogramVersion() {
  static const TKELMprogramVersion version = [] {
    TKELMprogramVersion v;
    const bool built = MakeProgramVersion(KELM_VERSION_MAJOR, KELM_VERSION_MINOR, KELM_VERSION_PATCH, KELM_BUILD_STAMP, v);
    CheckProgramVersion(built, v);
    return v;
  }();
  return version;
}

}  // namespace kelm
