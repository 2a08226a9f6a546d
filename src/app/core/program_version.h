#pragma once
// The program's own version and the texts derived from it that stamp the
// data and appear in captions. The numbers come from the build; the build
// stamp is written "YYYY-MM-DD HH:MM" (seconds may follow).
#include <string>
#include <string_view>

#include "foundation/date_value.h"

namespace kelm {

struct TKELMprogramVersion {
  unsigned Major = 0;
  unsigned Minor = 0;
  unsigned Release = 0;
  std::string PartRelease;  // Minor and Release, two digits each
  std::string PartDate;     // yy.mm.dd of the build
  std::string PartTime;     // hhmm of the build
  std::string AsString;     // release-time-date, 18 characters
  std::string AsFullString;
  std::string AsFullStringNoDateFormat;
  std::string ReleaseDate;
  TpDateTime ReleaseDateAsDate = 0;  // empty when the date part does not convert
  std::string ReleaseDateTime;
};

// The last `width` decimal digits of the value, with leading zeros.
std::string FormatInt(unsigned value, int width);

// Builds the record from the version numbers and the build stamp. A stamp
// field that is not all digits counts as 0. False when Minor or Release do
// not fit in two digits.
bool MakeProgramVersion(unsigned major, unsigned minor, unsigned release, std::string_view buildStamp,
                        TKELMprogramVersion& version);

// Splits a version text of 18 characters (release-time-date) or 17 (a
// three-digit release). Other lengths answer false with empty parts.
bool SplitEXEprogramVersion(std::string_view text, std::string& release, std::string& date, std::string& time);

// The major version this program's data belongs to.
inline constexpr unsigned kProgramMajorVersion = 2;

// Raises the programming error of a version that cannot serve: not built,
// or of another major version.
void CheckProgramVersion(bool built, const TKELMprogramVersion& version);

// The running program's version, built on the first call and kept.
const TKELMprogramVersion& KELMprogramVersion();

}  // namespace kelm
