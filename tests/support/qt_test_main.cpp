#include <gtest/gtest.h>

#include <QApplication>

#include "support/uninstalled_default_check.h"

// Widget tests run without a display unless the caller chose a platform; a
// forgotten installation fails the test.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  kelm::test::FailTestsOnUninstalledDefaults();
  return RUN_ALL_TESTS();
}
