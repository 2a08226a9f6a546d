// The time editor on a window, typed into as an operator would: hours and
// minutes typed over the pattern, limits clamped, the clock drop-down (its
// dial, its boxes, AM and PM, and Escape giving back the time it opened
// with), and the data-aware editor on a real table of both engines.
#include "ui/editors/time_editor.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>

#include "../modal_helper.h"
#include "../ui_test_support.h"
#include "data/core/table_test_support.h"
#include "support/test_app_services.h"
#include "ui/analog_clock.h"
#include "ui/bubble_message.h"
#include "ui/data_link.h"
#include "ui/editors/number_editor.h"
#include "ui/editors/time_clock_form.h"

namespace kelm {
namespace {

constexpr TpTime T(int hours, int minutes, int seconds = 0) {
  return static_cast<TpTime>(hours * 3600 + minutes * 60 + seconds);
}

struct TimeWindow : ::testing::Test {
  test::TestAppServices app;
  test::TestSystem system;
  QWidget form;
  QVBoxLayout* layout = new QVBoxLayout(&form);
  TGetTime* time = new TGetTime(&form);
  QLineEdit* other = new QLineEdit(&form);
  void SetUp() override {
    form.setObjectName("FormTimes");
    time->setObjectName("StartAt");
    layout->addWidget(time);
    layout->addWidget(other);
    form.resize(220, 90);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    (void)QTest::qWaitForWindowActive(&form);
    other->setFocus();
    QApplication::processEvents();
  }
  void TearDown() override { BubbleMessageRemove(); }
  void Enter() {
    other->setFocus();
    QApplication::processEvents();
    time->setFocus();
    QApplication::processEvents();
  }
  void Leave() {
    other->setFocus();
    QApplication::processEvents();
  }
  // Opens the clock with the drop button and answers it.
  void WithClock(std::function<void(TGetTimeForm*)> act) {
    test::WhenModalShows([act](QWidget* modal) {
      auto* clock = qobject_cast<TGetTimeForm*>(modal);
      ASSERT_NE(clock, nullptr);
      act(clock);
    });
    QTest::keyClick(time, Qt::Key_Down, Qt::AltModifier);
    QTest::qWait(50);
    QApplication::processEvents();
  }
};

TEST_F(TimeWindow, HoursAndMinutesTypedOverThePattern) {
  const struct {
    const char* what;
    TpTime start;
    const char* keys;
    TpTime typed;
    int cursor;
  } cases[] = {
      {"9 completes the hours", 0, "9", T(9, 0), 3},
      {"2 then 5: 25 loses 10", 0, "25", T(15, 0), 3},
      {"1 then : shifts the hours", 0, "1:", T(1, 0), 3},
      {"7 completes the minutes", 0, "9" "7", T(9, 7), 5},
      {"digit by digit", T(8, 30), "1745", T(17, 45), 5},
      {"a minute either way", T(8, 30), "++-", T(8, 31), 1},
  };
  for (const auto& c : cases) {
    time->SetTimeAsTime(c.start);
    Enter();
    QTest::keyClicks(time, c.keys);
    EXPECT_EQ(time->TimeAsTime(), c.typed) << c.what;
    EXPECT_EQ(time->GetCursorPos(), c.cursor) << c.what;
    Leave();
    EXPECT_EQ(time->text().toStdString(), Time2Short(c.typed, 2)) << c.what;
  }
}

TEST(TimeEditor, SecondsRoundedAndValuesClampedWithTheirMessages) {
  test::TestAppServices app;
  test::TestSystem system;
  const struct {
    const char* what;
    TpTime minimum, maximum, set, kept;
    std::string message;
  } cases[] = {
      {"seconds above 30 round up", 0, 0, T(10, 15, 40), T(10, 16), ""},
      {"23:59:45 wraps to midnight", 0, 0, T(23, 59, 45), 0, ""},
      {"below the minimum", T(8, 0), T(17, 0), T(7, 30), T(8, 0), "cannot be prior to 08:00"},
      {"above the maximum", T(8, 0), T(17, 0), T(19, 0), T(17, 0), "cannot be past 17:00"},
  };
  for (const auto& c : cases) {
    // A free-standing editor: no window checks it again after the change.
    TGetTime time;
    time.SetMinTime(c.minimum);
    time.SetMaxTime(c.maximum);
    time.SetTimeAsTime(c.set);
    EXPECT_EQ(time.TimeAsTime(), c.kept) << c.what;
    EXPECT_EQ(time.ErrorMessage(), c.message) << c.what;
    EXPECT_EQ(time.DataStatus(), c.message.empty() ? dsAllFine : dsOutOfRange) << c.what;
  }
}

TEST_F(TimeWindow, TypedBeyondTheLimitsIsClampedAndPageUpStopsAtTheMaximum) {
  time->SetMinTime(T(8, 0));
  time->SetMaxTime(T(17, 0));
  EXPECT_EQ(time->TimeAsTime(), T(8, 0));
  Enter();
  QTest::keyClicks(time, "19");
  EXPECT_EQ(time->TimeAsTime(), T(17, 0));
  // Page Up does nothing where an hour more passes the maximum.
  QTest::keyClick(time, Qt::Key_PageDown);
  QTest::keyClick(time, Qt::Key_PageUp);
  QTest::keyClick(time, Qt::Key_PageUp);
  EXPECT_EQ(time->TimeAsTime(), T(17, 0));

  // A duration with a maximum beyond 99 hours gets three hour digits.
  auto* duration = new TGetTime(&form);
  duration->SetTimeType(ttTimeDuration);
  EXPECT_EQ(duration->MaxTime(), T(99, 59));
  duration->SetMaxTime(T(150, 0));
  EXPECT_TRUE(duration->Is3HoursDigits());
  duration->SetTimeAsTime(T(120, 5));
  EXPECT_EQ(duration->TimeAsText(), "120:05");
  EXPECT_EQ(duration->MaxTimeAsText(), "150:00");
  EXPECT_EQ(time->MaxTimeAsText(), "17:00");
  EXPECT_EQ(TGetTime(&form).MaxTimeAsText(), "(no limit)");
}

TEST_F(TimeWindow, EscapeAfterTypingRestoresTheTimeOnEntry) {
  time->SetTimeAsTime(T(8, 30));
  Enter();
  QTest::keyClicks(time, "11");
  EXPECT_EQ(time->TimeAsTime(), T(11, 30));
  QTest::keyClick(time, Qt::Key_Escape);
  EXPECT_EQ(time->TimeAsTime(), T(8, 30));
}

TEST_F(TimeWindow, TheClockPicksAndEscapeRestoresTheTimeItOpenedWith) {
  time->SetTimeAsTime(T(8, 30));
  Enter();
  // The boxes and AM show the time; PM moves the editor on at once; OK keeps it.
  WithClock([this](TGetTimeForm* clock) {
    EXPECT_EQ(clock->EditHours->AsInteger(), 8);
    EXPECT_EQ(clock->EditMinutes->AsInteger(), 30);
    EXPECT_TRUE(clock->RadioButtonAM->isChecked());
    QTest::mouseClick(clock->RadioButtonPM, Qt::LeftButton);
    EXPECT_EQ(time->TimeAsTime(), T(20, 30));
    QTest::keyClick(clock->RadioButtonPM, Qt::Key_Return);
  });
  EXPECT_EQ(time->TimeAsTime(), T(20, 30));

  // Typed in the hour box: 2 then 5 leaves 2 (above its maximum of 23); Escape puts back 20:30.
  WithClock([this](TGetTimeForm* clock) {
    EXPECT_TRUE(clock->RadioButtonPM->isChecked());
    clock->EditHours->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(clock->EditHours, "25");
    EXPECT_EQ(clock->EditHours->AsInteger(), 2);
    EXPECT_EQ(time->TimeAsTime(), T(2, 30));
    EXPECT_TRUE(clock->RadioButtonAM->isChecked());
    QTest::keyClick(clock->EditHours, Qt::Key_Escape);
  });
  EXPECT_EQ(time->TimeAsTime(), T(20, 30));
  EXPECT_EQ(time->text(), "20:30");
}

TEST_F(TimeWindow, ClicksOnTheDialPickTheHourNearTheCentreAndTheMinutesFarther) {
  time->SetTimeAsTime(T(14, 20));
  Enter();
  WithClock([this](TGetTimeForm* clock) {
    TpClock* dial = clock->ClockDisplay();
    (void)dial->RenderTime();  // the face drawn once, as on the screen
    const QPointF centre(dial->width() / 2.0, dial->height() / 2.0);
    const double radius = std::min(dial->width(), dial->height()) / 2.0;
    // A point at a fraction of the radius towards a minute mark (0 at the top, clockwise).
    const auto at = [&](int minute, double reach) {
      const double angle = minute * 6.0 * M_PI / 180.0;
      return QPoint(static_cast<int>(std::lround(centre.x() + std::sin(angle) * radius * reach)),
                    static_cast<int>(std::lround(centre.y() - std::cos(angle) * radius * reach)));
    };
    // Near the 3 within the hour hand's reach, with PM: 15 hours, the minutes kept.
    QTest::mouseClick(dial, Qt::LeftButton, {}, at(15, 0.3));
    EXPECT_EQ(time->TimeAsTime(), T(15, 20));
    // The 10-minute mark farther out: the minutes.
    QTest::mouseClick(dial, Qt::LeftButton, {}, at(10, 0.85));
    EXPECT_EQ(time->TimeAsTime(), T(15, 10));
    EXPECT_EQ(clock->EditMinutes->AsInteger(), 10);
    QTest::keyClick(clock, Qt::Key_Return);
  });
  EXPECT_EQ(time->TimeAsTime(), T(15, 10));
}

TEST_F(TimeWindow, NoonShowsPm) {
  time->SetTimeAsTime(T(12, 0));
  Enter();
  WithClock([](TGetTimeForm* clock) {
    EXPECT_TRUE(clock->RadioButtonPM->isChecked());
    QTest::keyClick(clock, Qt::Key_Return);
  });
  EXPECT_EQ(time->TimeAsTime(), T(12, 0));
}

// ---- Bound to a table ------------------------------------------------------------------------

class BoundTimeTest : public test::TableFrameworkTest {};

TEST_P(BoundTimeTest, TypedTimesReachTheField) {
  test::TestAppServices app;
  test::TestSystem system;
  auto session = NewSession({&test::TTstCodes::StaticClass()});
  auto table = TpCustomTable::Create<test::TTstCodes>(session->system());
  table->Insert();
  table->FldWrString(test::TTstCodes::CODE, "C1");
  table->FldWrTime(test::TTstCodes::STARTAT, T(8, 30));
  table->Post();

  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  TpDataSource source(table.get(), &form);
  auto* start = new TDBGetTime(&form);
  auto* other = new QLineEdit(&form);
  layout->addWidget(start);
  layout->addWidget(other);
  start->SetDataSource(&source);
  start->SetDataField("STARTAT");
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.activateWindow();
  (void)QTest::qWaitForWindowActive(&form);
  other->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(start->TimeAsText(), "08:30");

  start->setFocus();
  QApplication::processEvents();
  QTest::keyClicks(start, "0945");
  other->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(table->State(), TableState::Edit);
  table->Post();
  table->First();
  source.NotifyRecordChange();
  EXPECT_EQ(table->FldRdTime(test::TTstCodes::STARTAT), T(9, 45));
  EXPECT_EQ(start->TimeAsTime(), T(9, 45));
  // A field of another kind is refused.
  auto* name = new TDBGetTime(&form);
  name->SetDataSource(&source);
  name->SetDataField("NAME");
  EXPECT_EQ(name->DataField(), "");
}

KELM_INSTANTIATE_ENGINE_TESTS(BoundTimeTest);

}  // namespace
}  // namespace kelm
