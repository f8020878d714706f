#include <gtest/gtest.h>
#include <stdlib.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "spring/failure.hpp"
#include "spring/number_readings.hpp"
#include "spring/spring_check.hpp"
#include "tests/support/files.hpp"

namespace druckfeder {
namespace {

// The window toolkit sets the C locale from the environment; the readings and texts must not
// follow it. The German locale is built into a temporary folder, as a fresh machine has none.
class GermanCLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v localedef >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "localedef is not installed";
    }
    try {
      folder_.emplace("druckfeder-locale-");
    } catch (const std::filesystem::filesystem_error&) {
      GTEST_SKIP() << "no temporary folder";
    }
    const std::string command = "localedef -i de_DE -f UTF-8 '" + folder_->path().string() +
                                "/de_DE.UTF-8' >/dev/null 2>&1";
    static_cast<void>(std::system(command.c_str()));
    setenv("LOCPATH", folder_->path().c_str(), 1);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
      GTEST_SKIP() << "localedef could not build de_DE.UTF-8";
    }
  }

  void TearDown() override {
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    folder_.reset();
  }

 private:
  // Made in SetUp, after the check for localedef, and so absent when that skips.
  std::optional<TemporaryFolder> folder_;
};

TEST_F(GermanCLocale, ChangesNoReadingNoTextAndNoOutcome) {
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  const NumberFormat comma{","};
  const NumberFormat point{"."};
  EXPECT_EQ(readRegionalNumber("2,5", comma), 2.5);
  EXPECT_EQ(readRegionalNumber("2.5", point), 2.5);
  EXPECT_EQ(readRegionalNumber("1,5e3", point), 1500.0);
  EXPECT_THROW(readRegionalNumber("2.5", comma), Failure);
  EXPECT_EQ(readLeadingNumber("2.5"), 2.5);
  EXPECT_EQ(readLeadingNumber("-1,5e+20"), -1.5e20);
  EXPECT_EQ(regionalNumberText(1234567.25, point), "1234567.25");
  EXPECT_EQ(regionalNumberText(1234567.25, comma), "1234567,25");
  EXPECT_EQ(regionalNumberText(1.5e20, point), "1.5e+20");

  const auto boxes = [](InputBox box) -> std::string {
    switch (box) {
      case InputBox::TextLänge:
        return "11";
      case InputBox::TextMD:
        return "10";
      case InputBox::TextDd:
        return "2,9";
      case InputBox::TextFW:
        return "4";
    }
    return "";
  };
  EXPECT_EQ(checkSpring(boxes, comma).kind, CheckOutcome::Kind::Impossible);
  EXPECT_EQ(checkSpring(boxes, point).kind, CheckOutcome::Kind::Impossible);
}

}  // namespace
}  // namespace druckfeder
