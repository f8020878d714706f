#pragma once

// Files and folders for tests and benchmarks: standard library only, so that any target may
// include it, on Linux as under mingw-w64.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace druckfeder {

inline std::string utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// Not pathFromUtf8: the stand-in declares that one, and a test linking it would see two.
inline std::filesystem::path utf8Path(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// The whole file as bytes; empty if it cannot be read.
inline std::string contentOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the bytes as the whole file.
inline void write(const std::filesystem::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// A fresh folder of its own under the temporary folder, removed with everything in it at the
// end. The prefix is UTF-8, so that a test can give the path characters beyond ASCII.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(std::string_view prefix) {
    const std::filesystem::path parent = std::filesystem::temp_directory_path();
    std::random_device entropy;
    // A folder already there under the drawn name belongs to someone else: draw again.
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = parent /
              utf8Path(std::string(prefix) + std::to_string(entropy()) + std::to_string(entropy()));
      if (std::filesystem::create_directory(path_)) {
        return;
      }
    }
    throw std::filesystem::filesystem_error("no fresh temporary folder", path_,
                                            std::make_error_code(std::errc::file_exists));
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace druckfeder
