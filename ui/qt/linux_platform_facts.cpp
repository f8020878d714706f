/*
 * Gathers the facts about a Linux session: the decimal separator from the user's locale and the
 * executable's folder from the /proc link.
 */
#include "ui/qt/linux_platform_facts.hpp"

#include <clocale>
#include <filesystem>
#include <system_error>

#include "spring/failure.hpp"

namespace druckfeder {

// The C locale is put back at once: the program's own number conversions must not depend on it.
std::string userDecimalSeparator() {
  const char* current = std::setlocale(LC_NUMERIC, nullptr);
  // Copied, because the next setlocale call may overwrite the string that current points to.
  const std::string previous = current != nullptr ? current : "C";
  std::string separator = ".";
  if (std::setlocale(LC_NUMERIC, "") != nullptr) {
    const std::lconv* conventions = std::localeconv();
    if (conventions != nullptr && conventions->decimal_point != nullptr &&
        *conventions->decimal_point != '\0')
      separator = conventions->decimal_point;
  }
  // Runs after the copy into separator, since this call may overwrite what localeconv returned.
  std::setlocale(LC_NUMERIC, previous.c_str());
  return separator;
}

std::string runningProgramFolder() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !executable.has_parent_path())
    throw Failure("the folder of the running program is unknown");
  return executable.parent_path().string();
}

PlatformFacts linuxPlatformFacts() {
  // The folder goes in as a callable, so a failed lookup throws when it is called, not here.
  return PlatformFacts{NumberFormat{userDecimalSeparator()}, "/",
                       [] { return runningProgramFolder(); }};
}

}  // namespace druckfeder
