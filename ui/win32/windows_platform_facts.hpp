#pragma once

#include <string>

#include "spring/platform_facts.hpp"

namespace druckfeder::win32 {

// The decimal separator of the user's locale, with the user's own override; "," when the
// locale cannot be asked.
NumberFormat userNumberFormat();

// The folder of the running executable, without a trailing backslash, asked anew at each
// call. Throws Failure when Windows cannot tell it.
std::string programFolder();

// The facts of the Windows build: the user's number format, the backslash and programFolder.
PlatformFacts windowsPlatformFacts();

}  // namespace druckfeder::win32
