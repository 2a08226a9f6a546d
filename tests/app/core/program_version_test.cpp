// The program version and the texts derived from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/program_version.h"
#include "foundation/date_periods.h"
#include "foundation/errors.h"

namespace kelm {
namespace {

TEST(ProgramVersionTest, TextsFromNumbersAndBuildStamp) {
  struct Case {
    unsigned minor, release;
    std::string stamp;
    std::string release_text, date, time, as_string;
  };
  const std::vector<Case> cases = {
      {19, 1, "2015-02-16 16:00", "1901", "15.02.16", "1600", "1901-1600-15.02.16"},
      {19, 1, "2015-02-16 16:00:59", "1901", "15.02.16", "1600", "1901-1600-15.02.16"},
      {0, 0, "", "0000", "00.00.00", "0000", "0000-0000-00.00.00"},      // no stamp
      {5, 99, "20x5-02-16 1a:07", "0599", "00.02.16", "0007", "0599-0007-00.02.16"},  // fields not all digits
      {3, 4, "2100-12-31 23:59", "0304", "00.12.31", "2359", "0304-2359-00.12.31"},
  };
  for (const Case& c : cases) {
    TKELMprogramVersion v;
    ASSERT_TRUE(MakeProgramVersion(2, c.minor, c.release, c.stamp, v)) << c.stamp;
    EXPECT_EQ(v.PartRelease, c.release_text) << c.stamp;
    EXPECT_EQ(v.PartDate, c.date) << c.stamp;
    EXPECT_EQ(v.PartTime, c.time) << c.stamp;
    EXPECT_EQ(v.AsString, c.as_string) << c.stamp;
    EXPECT_EQ(v.AsString.size(), 18u);
  }
}

TEST(ProgramVersionTest, DerivedTextsAndDate) {
  TKELMprogramVersion v;
  ASSERT_TRUE(MakeProgramVersion(2, 19, 1, "2015-02-16 16:00", v));
  EXPECT_EQ(v.Major, 2u);
  EXPECT_EQ(v.AsFullString, "KELM2 1901-1600-15.02.16");
  EXPECT_EQ(v.AsFullStringNoDateFormat, "KELM2 1901-1600150216");
  EXPECT_EQ(v.ReleaseDate, "1901-15.02.16");
  EXPECT_EQ(v.ReleaseDateTime, "1901-15.02.16-1600");
  EXPECT_EQ(v.ReleaseDateAsDate, FirstDayOfMonth(2015, 2) + 15);

  ASSERT_TRUE(MakeProgramVersion(2, 19, 1, "", v));
  EXPECT_EQ(v.ReleaseDateAsDate, 0);  // 00.00.00 is no date
}

TEST(ProgramVersionTest, PartsAboveTwoDigitsAreRefused) {
  TKELMprogramVersion v;
  EXPECT_FALSE(MakeProgramVersion(2, 100, 1, "2015-02-16 16:00", v));
  EXPECT_FALSE(MakeProgramVersion(2, 1, 100, "2015-02-16 16:00", v));
  EXPECT_TRUE(MakeProgramVersion(2, 99, 99, "2015-02-16 16:00", v));
}

TEST(ProgramVersionTest, FormatIntKeepsLastDigits) {
  EXPECT_EQ(FormatInt(7, 2), "07");
  EXPECT_EQ(FormatInt(2015, 2), "15");
  EXPECT_EQ(FormatInt(0, 4), "0000");
  EXPECT_EQ(FormatInt(123, 0), "");
}

TEST(ProgramVersionTest, SplitByLength) {
  struct Case {
    std::string text;
    bool ok;
    std::string release, date, time;
  };
  const std::vector<Case> cases = {
      {"1901-1600-15.02.16", true, "1901", "15.02.16", "1600"},
      {"901-1600-15.02.16", true, "0901", "15.02.16", "1600"},
      {"01-1600-15.02.16", false, "", "", ""},
      {"", false, "", "", ""},
      {"11901-1600-15.02.16", false, "", "", ""},
  };
  for (const Case& c : cases) {
    std::string release = "x", date = "x", time = "x";
    EXPECT_EQ(SplitEXEprogramVersion(c.text, release, date, time), c.ok) << c.text;
    EXPECT_EQ(release, c.release) << c.text;
    EXPECT_EQ(date, c.date) << c.text;
    EXPECT_EQ(time, c.time) << c.text;
  }
}

TEST(ProgramVersionTest, UnusableVersionIsAProgrammingError) {
  TKELMprogramVersion v;
  ASSERT_TRUE(MakeProgramVersion(2, 1, 0, "", v));
  EXPECT_NO_THROW(CheckProgramVersion(true, v));
  try {
    CheckProgramVersion(false, v);
    FAIL();
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "KELM2.exe Version: failed loading KELM version info");
  }
  ASSERT_TRUE(MakeProgramVersion(3, 1, 0, "", v));
  try {
    CheckProgramVersion(true, v);
    FAIL();
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "KELM2.exe Version: Major not 2");
  }
  // The version this program was built with passes its own check.
  EXPECT_NO_THROW(KELMprogramVersion());
}

}  // namespace
}  // namespace kelm
