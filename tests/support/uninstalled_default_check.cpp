#include "support/uninstalled_default_check.h"

#include <gtest/gtest.h>

#include <string_view>

#include "foundation/uninstalled_default.h"

namespace kelm::test {
namespace {

thread_local bool gExpected = false;

void FailRunningTest(std::string_view installPoint) {
  if (gExpected) return;
  ADD_FAILURE() << "nothing installed for " << installPoint
                << ": the test must install what the code under test asks of it";
}

}  // namespace

void FailTestsOnUninstalledDefaults() { InstallUninstalledDefaultReporter(FailRunningTest); }

NeutralDefaultsExpected::NeutralDefaultsExpected() : previous_(gExpected) { gExpected = true; }
NeutralDefaultsExpected::~NeutralDefaultsExpected() { gExpected = previous_; }

}  // namespace kelm::test
