#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "foundation/civil_calendar.h"
#include "foundation/errors.h"
#include "foundation/time_zone.h"
#include "foundation/times.h"

namespace kelm {
namespace {

TEST(Times, WrittenShortAndLong) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {Time2Short(3599, 2), "01:00"},  // 59:59 rounds up
      {Time2Short(90000, 2), "25:00"},
      {Time2Short(3630, 1), "1:00"},  // exactly 30 seconds round down
      {Time2Short(3631, 1), "1:01"},
      {Time2Short(0, 2), "00:00"},
      {Time2Short(45296, 3), "012:35"},
      {Time2Short(360000, 1), "100:00"},
      {Time2Long(45296, 2), "12:34:56"},
      {Time2Long(3599, 2), "00:59:59"},
      {Time2Long(3599, 1), "00:59:59"},
      {Time2Long(360000, 2), "100:00:00"},
      {Time2Str(45296, tfTimeLong, 2), "12:34:56"},
      {Time2Str(45296, tfTimeShort, 2), "12:35"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Times, RecordsAndRounding) {
  const TpTimeRec r = Time2TimeRec(45296);
  EXPECT_EQ(r.Hours, 12);
  EXPECT_EQ(r.Minutes, 34);
  EXPECT_EQ(r.Seconds, 56);
  // Durations run to 200,000 hours: the split must not wrap at 16 bits.
  const TpTimeRec longest = Time2TimeRec(720000000u);
  EXPECT_EQ(longest.Hours, 200000u);
  EXPECT_EQ(TimeRec2Time(longest), 720000000u);
  EXPECT_EQ(Time2TimeRec(65536u * 3600 + 61).Hours, 65536u);
  EXPECT_EQ(TimeRec2Time({1, 70, 75}), 3600u + 4200 + 75);

  TpTimeRec late{23, 59, 45};
  TimeRecKillSeconds(late, false);
  EXPECT_EQ(late.Hours, 0);
  EXPECT_EQ(late.Minutes, 0);
  late = {23, 59, 45};
  TimeRecKillSeconds(late, true);
  EXPECT_EQ(late.Hours, 24);
  EXPECT_EQ(late.Minutes, 0);
  EXPECT_EQ(late.Seconds, 0);
  TpTimeRec over{25, 10, 0};
  TimeRecKillSeconds(over, false);
  EXPECT_EQ(over.Hours, 0);

  EXPECT_EQ(TimeKillSeconds(3630, false), 3600u);
  EXPECT_EQ(TimeKillSeconds(86399, false), 0u);
  EXPECT_EQ(TimeKillSeconds(86399, true), 86400u);

  const double day = civil::SerialFromCivil(2015, 1, 5);
  EXPECT_EQ(DateTime2Time(day + 45296 / 86400.0), 45296u);
  EXPECT_EQ(DateTime2Time(day), 0u);
  EXPECT_EQ(DateTime2Time(day + 0.9999999), 86399u);
}

TEST(Times, PackedIntegers) {
  const int kReporter = 0;
  EXPECT_EQ(Time2TimeInt(50709), 140509);
  EXPECT_EQ(Time2TimeInt(90000), 250000);
  EXPECT_EQ(TimeInt2Time(140509, nullptr, false), 50709u);
  EXPECT_EQ(TimeInt2Time(146009, nullptr, false), 0u);  // 60 minutes, no exception
  EXPECT_EQ(TimeInt2Time(146009, &kReporter, false), 0u);
  EXPECT_EQ(TimeInt2Time(146009, nullptr, true), 54009u);
  EXPECT_EQ(TimeInt2Time(140560, nullptr, false), 0u);  // 60 seconds
  EXPECT_EQ(TimeInt2Time(140560, nullptr, true), 50760u);
  EXPECT_EQ(TimeInt2Time(0, nullptr, false), 0u);
  EXPECT_EQ(TimeInt2Time(-1, nullptr, false), 0u);
  EXPECT_EQ(TimeInt2Time(2000000000, &kReporter, false), 720000000u);  // the longest duration
  try {
    TimeInt2Time(-1, &kReporter, true);
    FAIL() << "a negative value with a reporter raises";
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "TimeInt2Time: TimeInt -1, negative");
  }
  for (TpTime t = 0; t < 86400; t += 37) ASSERT_EQ(TimeInt2Time(Time2TimeInt(t), nullptr, false), t);
}

TEST(Times, TypedTimes) {
  struct Case {
    const char* text;
    TpTime want;
  } cases[] = {
      {"9", 32400},
      {"930", 0},  // 930:00 is one number: too few
      {"0930", 34200},
      {"093015", 34200},  // 15 seconds round down
      {"093031", 34260},
      {"09:30", 34200},
      {"9:30:45", 34260},
      {"12:00:00 AM", 0},
      {"12:15:00 PM", 44100},
      {"10:30:00 PM", 81000},
      {"10:30:00 pm", 81000},
      {"10:30:00 AM", 37800},
      {"10:30 PM", 0},  // the letters fall inside the third number's place
      {"25:70", 94200},
      {"24:00", 86400},
      {"", 0},
      {"ab", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(String2Time(c.text), c.want) << '"' << c.text << '"';
  EXPECT_EQ(MidnightTime(), String2Time("24:00"));
}

TEST(Times, ComparisonsAndExcess) {
  EXPECT_FALSE(TimeBetween(100, 100, 200));
  EXPECT_TRUE(TimeBetweenOrEqual(100, 100, 200));
  EXPECT_TRUE(TimeBetween(150, 100, 200));
  EXPECT_FALSE(TimeBetweenOrEqual(201, 100, 200));
  EXPECT_EQ(TimeExcess(100, 200), 0u);
  EXPECT_EQ(TimeExcess(200, 200), 0u);
  EXPECT_EQ(TimeExcess(250, 200), 50u);
}

TEST(Times, DurationsInWords) {
  struct Case {
    TpTime seconds;
    const char* want;
  } cases[] = {
      {0, "less than a minute"},
      {59, "less than a minute"},
      {60, "1 minute"},
      {90, "1 minute"},
      {91, "2 minutes"},
      {7200, "2 hours"},
      {93780, "1 day, 2 hours, 3 minutes"},
      {86400, "1 day"},
      {2 * 86400 + 60, "2 days, 1 minute"},
      {3570, "59 minutes"},
      {3571, "1 hour"},
  };
  for (const auto& c : cases) EXPECT_EQ(Time2Tafqit(c.seconds), c.want) << c.seconds;
}

TEST(Times, DateTimeTextWithoutSeconds) {
  struct Case {
    const char* text;
    const char* want;
  } cases[] = {
      {"25/12/2014 10:30:45 PM", "25/12/2014 10:30 PM"},
      {"5/1/2015 9:05:00 AM", "05/01/2015 09:05 AM"},
      {"25/12/2014 10:30:45", "25/12/2014 10:30 45"},  // its last two characters stay in that place
      {"25/12/2014 10:30 PM", "25/12/2014 10:30 PM"},  // refused: unchanged
      {"not a date", "not a date"},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeWithoutSeconds(c.text), c.want) << '"' << c.text << '"';
}

// Sets TZ for one test and restores it afterwards.
class WithTimeZone {
 public:
  explicit WithTimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~WithTimeZone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

TEST(TimeZone, NameAndOffset) {
  struct Case {
    const char* tz;
    const char* want;
  } cases[] = {
      {"EET-2", "EET (UTC +02:00)"},
      {"UTC0", "UTC (UTC -00:00)"},
      {"IST-5:30", "IST (UTC +05:30)"},
      {"NST3:30", "NST (UTC -03:30)"},
      {"AST3ADT", "AST (UTC -03:00)"},
  };
  for (const auto& c : cases) {
    WithTimeZone zone(c.tz);
    EXPECT_EQ(CurrentTimeZoneNameAndBias(), c.want) << c.tz;
  }
  WithTimeZone zone("AST3ADT");
  TimeZoneInformation info;
  const TimeZoneStatus status = CurrentTimeZoneInfo(info);
  EXPECT_NE(status, tzsUnknown);
  EXPECT_EQ(info.Bias, 180);
  EXPECT_EQ(info.StandardName, "AST");
  EXPECT_EQ(info.DaylightName, "ADT");
  WithTimeZone plain("EET-2");
  EXPECT_EQ(CurrentTimeZoneInfo(info), tzsUnknown);
  EXPECT_EQ(info.Bias, -120);
}

}  // namespace
}  // namespace kelm
