#include "foundation/developer_machine.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace kelm {
namespace {

class FailingSettings : public UserSettings {
 public:
  std::optional<int64_t> ReadInteger(std::string_view) const override { throw std::runtime_error("unreadable"); }
  void WriteInteger(std::string_view, int64_t) override {}
  void DeleteValue(std::string_view) override {}
};

TEST(DeveloperMachineTest, TheMarkerIsANonZeroSetting) {
  struct Case {
    std::optional<int64_t> value;
    bool marked;
  };
  for (const Case& c : {Case{std::nullopt, false}, Case{0, false}, Case{1, true}, Case{-1, true}}) {
    InMemoryUserSettings settings;
    if (c.value) settings.WriteInteger(kDeveloperMachineSetting, *c.value);
    EXPECT_EQ(ReadDeveloperMachineMarker(settings), c.marked) << (c.value ? *c.value : -99);
  }
  EXPECT_FALSE(ReadDeveloperMachineMarker(FailingSettings{}));
}

TEST(DeveloperMachineTest, TheMarkerIsReadOncePerInstall) {
  InMemoryUserSettings settings;
  settings.WriteInteger(kDeveloperMachineSetting, 1);
  InstallDeveloperMachineSettings(&settings);
  EXPECT_TRUE(IsRunningAtDeveloperMachine());
  settings.DeleteValue(kDeveloperMachineSetting);
  EXPECT_TRUE(IsRunningAtDeveloperMachine());  // remembered for the run
  InstallDeveloperMachineSettings(&settings);
  EXPECT_FALSE(IsRunningAtDeveloperMachine());
  InstallDeveloperMachineSettings(nullptr);
  EXPECT_FALSE(IsRunningAtDeveloperMachine());
}

}  // namespace
}  // namespace kelm
