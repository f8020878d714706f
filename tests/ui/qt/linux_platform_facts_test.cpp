#include "ui/qt/linux_platform_facts.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/files.hpp"

namespace druckfeder {
namespace {

namespace fs = std::filesystem;

TEST(LinuxPlatformFacts, ProgramFolderIsTheExecutablesFolder) {
  EXPECT_EQ(fs::path(runningProgramFolder()),
            fs::path(QCoreApplication::applicationDirPath().toStdString()));
  const PlatformFacts facts = linuxPlatformFacts();
  EXPECT_EQ(facts.pathSeparator, "/");
  EXPECT_EQ(facts.programFolder(), runningProgramFolder());
}

// Builds a German locale in a folder of its own, since a fresh machine has only the C locales.
TEST(LinuxPlatformFacts, DecimalSeparatorFollowsTheUsersNumericLocale) {
  const TemporaryFolder folder("druckfeder-locales-");
  const fs::path& locales = folder.path();
  const std::string build =
      "localedef -i de_DE -f UTF-8 " + (locales / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
  if (std::system(build.c_str()) != 0 && !fs::exists(locales / "de_DE.UTF-8")) {
    GTEST_SKIP() << "localedef cannot build de_DE";
  }
  setenv("LOCPATH", locales.c_str(), 1);
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  EXPECT_EQ(userDecimalSeparator(), ",");
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(userDecimalSeparator(), ".");
  // The program's own conversions keep the C locale.
  EXPECT_STREQ(std::localeconv()->decimal_point, ".");
  unsetenv("LOCPATH");
}

}  // namespace
}  // namespace druckfeder
