#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/civil_calendar.h"
#include "foundation/system_clock.h"
#include "foundation/times.h"
#include "support/test_app_services.h"

namespace kelm {
namespace {

LocalDateTime gNow;
bool gClockWorks = true;
std::vector<std::string> gReports;

bool FakeClock(LocalDateTime& now) {
  if (!gClockWorks) return false;
  now = gNow;
  return true;
}

void Record(const std::string& message) { gReports.push_back(message); }

class SystemClockTest : public ::testing::Test {
 protected:
  test::TestAppServices english;  // the reports name the dates
  void SetUp() override {
    gNow = {2015, 3, 10, 9, 30, 15};
    gClockWorks = true;
    gReports.clear();
    previousClock_ = InstallLocalClock(FakeClock);
    previousHandler_ = InstallClockJumpHandler(Record);
    ResetSystemDateGuard();
  }
  void TearDown() override {
    InstallLocalClock(previousClock_);
    InstallClockJumpHandler(previousHandler_);
    ResetSystemDateGuard();
  }
  static TpDate On(int day) {
    gNow.day = day;
    return SystemDate();
  }

 private:
  LocalClock previousClock_ = nullptr;
  ClockJumpHandler previousHandler_ = nullptr;
};

TEST_F(SystemClockTest, NextDayPassesSilently) {
  EXPECT_EQ(On(10), civil::SerialFromCivil(2015, 3, 10));
  EXPECT_EQ(On(10), civil::SerialFromCivil(2015, 3, 10));
  EXPECT_EQ(On(11), civil::SerialFromCivil(2015, 3, 11));
  EXPECT_TRUE(gReports.empty());
  EXPECT_FALSE(SystemHaltRequested());
}

TEST_F(SystemClockTest, JumpsAreReportedAndHaltTheSystem) {
  struct Case {
    int to;
    const char* message;
  } cases[] = {
      {13, "system-clock changed from Tue 10 Mar 2015 to Fri 13 Mar 2015, system halted"},
      {9, "system-clock changed from Tue 10 Mar 2015 to Mon 09 Mar 2015, system halted"},
  };
  for (const auto& c : cases) {
    ResetSystemDateGuard();
    gReports.clear();
    On(10);
    // The call still returns today's date and remembers it.
    EXPECT_EQ(On(c.to), civil::SerialFromCivil(2015, 3, c.to));
    ASSERT_EQ(gReports.size(), 1u);
    EXPECT_EQ(gReports[0], c.message);
    EXPECT_TRUE(SystemHaltRequested());
    On(c.to);
    EXPECT_EQ(gReports.size(), 1u);
  }
}

TEST_F(SystemClockTest, NowCombinesDateAndTimeOfDay) {
  EXPECT_EQ(SystemTime(), 9u * 3600 + 30 * 60 + 15);
  EXPECT_EQ(SystemTimeStrHHMM(), "09:30");
  EXPECT_EQ(SystemTimeStrHHMMSS(), "09:30:15");
  EXPECT_DOUBLE_EQ(SystemDateTime(), civil::SerialFromCivil(2015, 3, 10) + 34215 / 86400.0);
  gClockWorks = false;
  EXPECT_EQ(SystemTime(), 0u);
  EXPECT_EQ(CurrentSysTime(), 0u);
  // An unreadable clock leaves the date as it was last seen.
  EXPECT_EQ(SystemDate(), civil::SerialFromCivil(2015, 3, 10));
}

TEST(SystemClock, MachineClockGivesADateInTheSystemRange) {
  ResetSystemDateGuard();
  const TpDate today = SystemDate();
  EXPECT_GE(today, civil::SerialFromCivil(2020, 1, 1));
  EXPECT_LE(today, civil::SerialFromCivil(2099, 12, 31));
  EXPECT_LT(SystemTime(), 86400u);
  ResetSystemDateGuard();
}

}  // namespace
}  // namespace kelm
