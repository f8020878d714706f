/*
 * Checks that UTF-8 and UTF-16 text convert into each other exactly and that malformed input
 * throws Failure.
 */
#include "cad/com/wide_text.hpp"

#include <gtest/gtest.h>

#include <string>

#include "spring/failure.hpp"

namespace druckfeder {
namespace {

struct TextPair {
  std::string utf8;
  std::wstring wide;
};

TEST(WideText, ConvertsBothWaysWithoutLoss) {
  // The last pair needs explicit lengths, or its text would end at the embedded zero.
  const TextPair pairs[] = {
      {"", L""},
      {"L\xC3\xA4nge", L"L\u00E4nge"},
      {"Druckfeder DIN 2098-2,5x25x50.par", L"Druckfeder DIN 2098-2,5x25x50.par"},
      {"\xE2\x8C\x80 \xC3\x9F", L"\u2300 \u00DF"},
      // Outside the basic plane: a surrogate pair in UTF-16.
      {"\xF0\x9D\x84\x9E", L"\xD834\xDD1E"},
      {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
  };
  for (const auto& pair : pairs) {
    EXPECT_EQ(wideFromUtf8(pair.utf8), pair.wide) << pair.utf8;
    EXPECT_EQ(utf8FromWide(pair.wide), pair.utf8) << pair.utf8;
  }
}

TEST(WideText, RefusesMalformedText) {
  // 0xC3 opens a two-byte sequence that never ends, 0xFF occurs nowhere in UTF-8, and 0xD800 is
  // half a surrogate pair.
  EXPECT_THROW(wideFromUtf8("L\xC3"), Failure);
  EXPECT_THROW(wideFromUtf8("\xFF"), Failure);
  EXPECT_THROW(utf8FromWide(std::wstring(1, L'\xD800')), Failure);
}

}  // namespace
}  // namespace druckfeder
