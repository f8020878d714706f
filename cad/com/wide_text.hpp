#pragma once

#include <string>
#include <string_view>

namespace druckfeder {

// The project's UTF-8 texts and the UTF-16 that Win32 and COM take. Both throw Failure on a
// text that is not well-formed in its encoding, so that nothing is ever sent half-converted.
std::wstring wideFromUtf8(std::string_view text);
std::string utf8FromWide(std::wstring_view text);

}  // namespace druckfeder
