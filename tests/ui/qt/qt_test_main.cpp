#include <gtest/gtest.h>

#include <QApplication>

// Drives the real window on the offscreen platform, on a 1920 x 1080 screen at 96 dpi, unless
// the caller chose a platform.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" DRUCKFEDER_OFFSCREEN_CONFIG);
  if (GTEST_FLAG_GET(list_tests))
    return RUN_ALL_TESTS();
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
