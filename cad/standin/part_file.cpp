/*
 * Turns UTF-8 text into paths, reads a whole file of limited size and replaces a file by way of a
 * temporary one beside it. Filesystem calls report through an error_code, which is turned into a
 * Failure or deliberately dropped during clean-up.
 */
#include "cad/standin/part_file.hpp"

#include <atomic>
#include <cstdint>
#include <fstream>
#include <random>
#include <system_error>

#include "spring/failure.hpp"

namespace druckfeder {

namespace {

// 1,048,576 bytes; a file of exactly this size is still accepted.
constexpr std::uintmax_t largestPartFile = 1U << 20U;

// Unique enough that two writers into one folder, in this process or another, do not meet.
std::u8string temporarySuffix() {
  static const std::uint64_t seed = [] {
    std::random_device entropy;
    return (std::uint64_t{entropy()} << 32U) ^ entropy();
  }();
  static std::atomic<std::uint64_t> counter{0};
  // fetch_add hands every caller in the process a different number, and adding the fixed seed
  // keeps them different even if the sum wraps.
  const std::uint64_t unique = seed + counter.fetch_add(1);
  std::u8string suffix = u8".~";
  // Writes 16 hex digits, lowest first: 0x1a becomes "a1" and fourteen zeros.
  for (unsigned int shift = 0; shift < 64; shift += 4) {
    suffix += static_cast<char8_t>(u8"0123456789abcdef"[(unique >> shift) & 0xFU]);
  }
  suffix += u8".tmp";
  return suffix;
}

void removeQuietly(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

}  // namespace

std::filesystem::path pathFromUtf8(std::string_view text) {
  // The char8_t string makes the path constructor decode UTF-8; plain char would mean the host's
  // narrow encoding.
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string readWholeFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    throw Failure("no such file");
  }
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > largestPartFile) {
    throw Failure("file too large or unreadable");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw Failure("file cannot be opened");
  }
  std::string content(static_cast<std::size_t>(size), '\0');
  // An empty file passes: zero bytes are asked for and zero are counted.
  in.read(content.data(), static_cast<std::streamsize>(content.size()));
  // A file that grew meanwhile is read no further than its size then; one that shrank fails.
  if (in.gcount() != static_cast<std::streamsize>(content.size())) {
    throw Failure("file cannot be read");
  }
  return content;
}

void writeFileAtomically(const std::filesystem::path& target, std::string_view content) {
  std::filesystem::path temporary = target;
  // Appends to the file name itself, so the temporary file stays in the target's folder and the
  // rename needs no move between file systems.
  temporary += temporarySuffix();
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
      removeQuietly(temporary);
      throw Failure("cannot create a file in the target folder");
    }
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Closing flushes the buffer, so a late write error shows in the stream state before the
    // rename; the destructor would hide it.
    out.close();
    if (!out) {
      removeQuietly(temporary);
      throw Failure("cannot write the file");
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, target, error);
  if (error) {
    removeQuietly(temporary);
    throw Failure("cannot replace the file");
  }
}

}  // namespace druckfeder
