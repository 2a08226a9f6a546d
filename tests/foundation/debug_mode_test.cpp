#include "foundation/debug_mode.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/errors.h"

namespace kelm {
namespace {

constexpr int64_t kToday = 46000;

class DebugModeTest : public ::testing::Test {
 protected:
  TpDebugMode Mode(bool developerBuild = false) { return TpDebugMode(settings, [] { return kToday; }, developerBuild); }
  DebugEventLogger Logger() {
    return [this](std::string_view id, int kind, std::string_view text) {
      events.push_back(std::string(id) + "/" + std::to_string(kind) + "/" + std::string(text));
    };
  }
  InMemoryUserSettings settings;
  std::vector<std::string> events;
};

TEST_F(DebugModeTest, TheStoredDayDecides) {
  struct Case {
    std::optional<int64_t> stored;
    bool active;
    bool keptAfterwards;
  } cases[] = {
      {std::nullopt, false, false},
      {kToday - 1, false, false},  // yesterday: off, and the stale value is gone
      {kToday, true, true},
      {0, true, true},  // every day
      {kDebugModePermanentShort, true, true},
      {kDebugModePermanentLong, true, true},
  };
  for (const Case& c : cases) {
    settings = InMemoryUserSettings();
    if (c.stored) settings.WriteInteger(kDebugModeSetting, *c.stored);
    TpDebugMode mode = Mode();
    EXPECT_EQ(mode.IsActive(), c.active) << c.stored.value_or(-1);
    EXPECT_EQ(settings.ReadInteger(kDebugModeSetting).has_value(), c.keptAfterwards) << c.stored.value_or(-1);
  }
}

TEST_F(DebugModeTest, AnAdministratorSwitchesItOnForTheDayOnceAndItIsLogged) {
  TpDebugMode mode = Mode();
  EXPECT_TRUE(mode.Set(true, true, Logger()));
  EXPECT_EQ(settings.ReadInteger(kDebugModeSetting), kToday);
  EXPECT_FALSE(mode.Set(true, true, Logger()));
  ASSERT_EQ(events, std::vector<std::string>{"Debug/4/debug-mode turned ON (for the day)"});
  EXPECT_TRUE(mode.Set(false, false, Logger()));
  EXPECT_FALSE(settings.ReadInteger(kDebugModeSetting).has_value());
  EXPECT_EQ(events.back(), "Debug/4/debug-mode turned off");
}

TEST_F(DebugModeTest, AnOperatorCannotSwitchItOn) {
  TpDebugMode mode = Mode();
  EXPECT_THROW(mode.Set(true, false, Logger()), TpExceptionRuntime);
  EXPECT_FALSE(mode.IsActive());
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(settings.ReadInteger(kDebugModeSetting).has_value());
}

TEST_F(DebugModeTest, ADeveloperBuildIsAlwaysInDebugMode) {
  TpDebugMode mode = Mode(true);
  InstallDebugMode(&mode);
  EXPECT_TRUE(IsDebugModeActive());
  InstallDebugMode(nullptr);
  EXPECT_FALSE(IsDebugModeActive());
}

}  // namespace
}  // namespace kelm
