// The time editor's typing rules and limits, driven key by key.
#include <gtest/gtest.h>

#include "support/test_app_services.h"
#include <string>

#include "foundation/errors.h"
#include "ui/editors/time_model.h"

namespace kelm {
namespace {

constexpr TpTime T(int h, int m, int s = 0) { return static_cast<TpTime>(h * 3600 + m * 60 + s); }

// Characters are typed; "<H>" Home, "<E>" End, "<L>" Left, "<R>" Right,
// "<P>" Page Up, "<N>" Page Down; "~" is Backspace.
void Type(TTimeModel& model, std::string_view script, bool insideGrid = false) {
  for (size_t i = 0; i < script.size(); ++i) {
    if (script[i] == '<' && i + 2 < script.size() && script[i + 2] == '>') {
      const char k = script[i + 1];
      const TEditKey key = k == 'H'   ? TEditKey::Home
                           : k == 'E' ? TEditKey::End
                           : k == 'L' ? TEditKey::Left
                           : k == 'R' ? TEditKey::Right
                           : k == 'P' ? TEditKey::PageUp
                                      : TEditKey::PageDown;
      model.KeyDown(key, insideGrid);
      i += 2;
      continue;
    }
    model.KeyPress(script[i] == '~' ? '\b' : script[i]);
  }
}

TEST(TimeModel, TypingTable) {
  test::TestAppServices services;
  struct {
    const char* name;
    TpTime start;
    const char* script;
    TpTime expected;
    int cursor;
  } const cases[] = {
      {"9 completes the hours", T(0, 0), "9", T(9, 0), 3},
      {"2 then 5 gives 15 (25 loses 10)", T(0, 0), "25", T(15, 0), 3},
      {"7 in the tens of minutes completes them", T(0, 0), "<R><R>7", T(0, 7), 5},
      {"1 then colon shifts the hours", T(0, 0), "1:", T(1, 0), 3},
      {"colon at the tens of hours", T(20, 0), ":", T(2, 0), 3},
      {"tens of hours above 23 become 23", T(9, 30), "2", T(23, 30), 2},
      {"digits overwrite", T(8, 30), "1045", T(10, 45), 5},
      {"a digit at the end only sounds", T(8, 30), "<E>9", T(8, 30), 5},
      {"plus and minus a minute", T(8, 30), "++-", T(8, 31), 1},
      {"Page Up an hour", T(8, 30), "<P>", T(9, 30), 1},
      {"Page Up at 23:30 does nothing", T(23, 30), "<P>", T(23, 30), 1},
      {"Page Down below the minimum does nothing", T(0, 30), "<N>", T(0, 30), 1},
      {"Backspace types the entry's digit again", T(8, 30), "<R><R>4~", T(8, 30), 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTimeModel model;
    model.UserSetTime(c.start);
    model.SavePreEdit();
    model.SetCursorPos(0);
    Type(model, c.script);
    EXPECT_EQ(model.TimeAsText(), Time2Short(c.expected, 2));
    EXPECT_EQ(model.CursorPos(), c.cursor);
  }
}

TEST(TimeModel, SecondsRoundToMinutes) {
  test::TestAppServices services;
  TTimeModel model;
  model.UserSetTime(T(10, 15, 40));
  EXPECT_EQ(model.Time(), T(10, 16));
  model.UserSetTime(T(23, 59, 45));
  EXPECT_EQ(model.Time(), T(0, 0));
  model.SetTimeType(ttTimeDuration);
  model.UserSetTime(T(23, 59, 45));
  EXPECT_EQ(model.Time(), T(24, 0));
}

TEST(TimeModel, LimitsAndDigits) {
  test::TestAppServices services;
  TTimeModel duration;
  duration.SetTimeType(ttTimeDuration);
  EXPECT_EQ(duration.MaxTime(), T(99, 59));
  EXPECT_FALSE(duration.Is3HoursDigits());
  duration.SetMaxTime(T(150, 0));
  EXPECT_TRUE(duration.Is3HoursDigits());
  duration.UserSetTime(T(120, 5));
  EXPECT_EQ(duration.Text(true), "120:05");
  duration.SetCursorPos(0);
  EXPECT_EQ(duration.CursorPos(), 0);
  Type(duration, "0");
  EXPECT_EQ(duration.Time(), T(20, 5));
  // Two hour digits: positions 0 and 1 share the first character.
  TTimeModel clock;
  const int starts[] = {0, 0, 1, 3, 4, 5};
  for (int p = 0; p <= 5; ++p) EXPECT_EQ(clock.SetCursorPos(p).Start, starts[p]) << p;
  EXPECT_EQ(clock.SetCursorPos(0).Length, 1);
  EXPECT_EQ(clock.SetCursorPos(5).Length, 0);
  EXPECT_THROW(clock.Selection2Cursor(-1), TpExceptionProgram);
  clock.ClickAt(4);
  EXPECT_EQ(clock.CursorPos(), 4);

  TTimeModel swapped;
  swapped.SetMinTime(T(12, 0));
  swapped.SetMaxTime(T(8, 0));
  EXPECT_EQ(swapped.MinTime(), T(8, 0));
  EXPECT_EQ(swapped.MaxTime(), T(12, 0));
  EXPECT_EQ(swapped.Time(), T(12, 0));
  swapped.UserSetTime(T(13, 0));
  EXPECT_EQ(swapped.Time(), T(12, 0));
  EXPECT_EQ(swapped.DataStatus, dsOutOfRange);
  EXPECT_EQ(swapped.ErrorMessage, "cannot be past 12:00");
  swapped.UserSetTime(T(7, 0));
  EXPECT_EQ(swapped.ErrorMessage, "cannot be prior to 08:00");

  TTimeModel midnight;
  midnight.SetMaxTime(T(24, 0));
  EXPECT_EQ(midnight.OwnMaxTime(), 0u);
  EXPECT_EQ(midnight.MaxTime(), T(23, 59));
}

TEST(TimeModel, GridInsertAndVoid) {
  test::TestAppServices services;
  TTimeModel model;
  model.UserSetTime(T(8, 0));
  EXPECT_FALSE(model.KeyDown(TEditKey::PageUp, true));
  EXPECT_EQ(model.Time(), T(8, 0));
  EXPECT_FALSE(model.KeyDown(TEditKey::Up, false));
  model.Now = [] { return T(14, 20, 50); };
  model.SetFirstKeyPress(false);
  EXPECT_TRUE(model.KeyDown(TEditKey::Insert, false));
  EXPECT_EQ(model.Time(), T(14, 21));
  EXPECT_TRUE(model.FirstKeyPress());
  model.UserSetTime(0);
  EXPECT_EQ(model.Text(false), "00:00");
  model.VoidDisplayKind = 2;
  EXPECT_EQ(model.Text(false), "");
  EXPECT_EQ(model.Text(true), "00:00");
}

TEST(TimeModel, Paste) {
  test::TestAppServices services;
  TTimeModel model;
  model.SetMaxTime(T(18, 0));
  std::string problem;
  EXPECT_TRUE(model.Paste("09:30", problem));
  EXPECT_EQ(model.Time(), T(9, 30));
  EXPECT_FALSE(model.Paste("00:00", problem));
  EXPECT_EQ(problem, "clipboard contents are not a valid time");
  EXPECT_FALSE(model.Paste("19:00", problem));
  EXPECT_EQ(problem, "19:00 is not between 00:00 and 18:00");
  EXPECT_EQ(model.Time(), T(9, 30));
}

}  // namespace
}  // namespace kelm
