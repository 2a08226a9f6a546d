#include <gtest/gtest.h>

#include "support/uninstalled_default_check.h"

// The core suites' main: a forgotten installation fails the test.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  kelm::test::FailTestsOnUninstalledDefaults();
  return RUN_ALL_TESTS();
}
