#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace druckfeder {

// A path sent as UTF-8 text, read the way the host reads paths on every platform.
std::filesystem::path pathFromUtf8(std::string_view text);

// The whole content of a regular file; throws Failure when it is missing, unreadable or larger
// than any part file should be.
std::string readWholeFile(const std::filesystem::path& path);

// Writes a temporary file in the target's folder and renames it over the target, so that the
// target is either the old file or the whole new one. On failure the temporary file is gone and
// Failure is thrown.
void writeFileAtomically(const std::filesystem::path& target, std::string_view content);

}  // namespace druckfeder
