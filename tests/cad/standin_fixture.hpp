#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>

#include "cad/automation.hpp"
#include "cad/standin/standin_application.hpp"
#include "tests/support/files.hpp"

namespace druckfeder {

// A fresh folder holding a copy of the built template, removed afterwards.
class StandInFolder : public ::testing::Test {
 protected:
  StandInFolder() {
    std::filesystem::copy_file(DRUCKFEDER_BUILT_TEMPLATE, templateFile());
    templateBytes = contentOf(templateFile());
  }

  std::filesystem::path templateFile() const {
    return folder.path() / "Feder_parametrisch_univ.par";
  }

  std::set<std::string> entries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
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

  TemporaryFolder folder{"druckfeder-standin-"};
  std::string templateBytes;
};

}  // namespace druckfeder
