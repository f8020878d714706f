/*
 * Converts between UTF-8 and UTF-16 in two passes: the first call only measures, the second fills
 * a string of exactly that size. The strict flags make malformed input fail in the measuring pass,
 * before a result exists.
 */
#include "cad/com/wide_text.hpp"

#include <windows.h>

#include <limits>

#include "spring/failure.hpp"

namespace druckfeder {
namespace {

// The Win32 functions take the length as an int, so a larger size is refused instead of being
// narrowed to a wrong or negative value.
int lengthOf(std::size_t size) {
  if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw Failure("text too long to convert");
  }
  return static_cast<int>(size);
}

}  // namespace

std::wstring wideFromUtf8(std::string_view text) {
  // Win32 rejects a length of zero, so without this an empty text would be reported as malformed.
  if (text.empty()) {
    return {};
  }
  const int length = lengthOf(text.size());
  const int wideLength =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
  if (wideLength <= 0) {
    throw Failure("text is not UTF-8");
  }
  // No terminator is counted, because the input length is explicit: the six bytes of "Länge"
  // become five units.
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(), wideLength);
  return wide;
}

std::string utf8FromWide(std::wstring_view text) {
  if (text.empty()) {
    return {};
  }
  const int length = lengthOf(text.size());
  const int narrowLength = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length,
                                               nullptr, 0, nullptr, nullptr);
  if (narrowLength <= 0) {
    throw Failure("text is not UTF-16");
  }
  std::string narrow(static_cast<std::size_t>(narrowLength), '\0');
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length, narrow.data(),
                      narrowLength, nullptr, nullptr);
  return narrow;
}

}  // namespace druckfeder
