#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

#include "cad/automation.hpp"
#include "cad/standin/standin_application.hpp"

namespace druckfeder {

// A fresh folder holding a copy of the built template, removed afterwards.
class StandInFolder : public ::testing::Test {
 protected:
  StandInFolder() {
    std::random_device entropy;
    folder = std::filesystem::temp_directory_path() /
             ("druckfeder-standin-" + std::to_string(entropy()) + std::to_string(entropy()));
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(DRUCKFEDER_BUILT_TEMPLATE, templateFile());
    templateBytes = contentOf(templateFile());
  }
  ~StandInFolder() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::filesystem::path templateFile() const { return folder / "Feder_parametrisch_univ.par"; }

  static std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
  }

  static std::string contentOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  static void write(const std::filesystem::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
  }

  std::set<std::string> entries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      names.insert(utf8(entry.path().filename()));
    }
    return names;
  }

  // The opened template's document, with the application and collection that led to it.
  struct Opened {
    ObjectRef application;
    ObjectRef documents;
    ObjectRef document;
  };
  Opened open(const std::filesystem::path& part) const {
    Opened opened;
    opened.application = createStandInApplication();
    opened.documents = opened.application.invoke("Documents");
    const std::array<Argument, 1> path{utf8(part)};
    opened.document = opened.documents.invoke("Open", path);
    return opened;
  }

  std::filesystem::path folder;
  std::string templateBytes;
};

}  // namespace druckfeder
