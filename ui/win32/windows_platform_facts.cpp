/*
 * Gathers what the program needs to know about Windows: the user's decimal separator and where the
 * executable lies.
 */
#include "ui/win32/windows_platform_facts.hpp"

#include <windows.h>

#include <array>
#include <cstddef>

#include "cad/com/wide_text.hpp"
#include "spring/failure.hpp"

namespace druckfeder::win32 {

NumberFormat userNumberFormat() {
  std::array<wchar_t, 8> separator{};
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator.data(),
                                     static_cast<int>(separator.size()));
  // The length counts the terminator: "," gives 2 and keeps one character, while 0 means failure
  // and 1 an empty separator.
  if (length <= 1)
    return NumberFormat{};
  return NumberFormat{
      utf8FromWide(std::wstring(separator.data(), static_cast<std::size_t>(length - 1)))};
}

std::string programFolder() {
  // Paths may exceed MAX_PATH; grow until the whole name fits.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0)
      throw Failure("the program's folder is unknown");
    // A truncated name fills the buffer and returns its full size, so only a smaller length proves
    // the name complete; otherwise 260 characters become 520, and so on.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::size_t lastSeparator = path.find_last_of(L'\\');
  if (lastSeparator == std::wstring::npos)
    throw Failure("the program's folder is unknown");
  path.resize(lastSeparator);
  return utf8FromWide(path);
}

PlatformFacts windowsPlatformFacts() {
  // programFolder is handed over uncalled, so its Failure can't arise here.
  return PlatformFacts{userNumberFormat(), "\\", programFolder};
}

}  // namespace druckfeder::win32
