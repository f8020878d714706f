#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "spring/input_box.hpp"
#include "spring/platform_facts.hpp"
#include "tests/support/recording_automation.hpp"
#include "tests/ui/fake_window_platform.hpp"
#include "ui/progammfenster.hpp"

namespace druckfeder {

inline constexpr std::array<InputBox, 4> allBoxes{InputBox::TextLänge, InputBox::TextMD,
                                                  InputBox::TextDd, InputBox::TextFW};

inline PlatformFacts testFacts(std::string decimalSeparator = ",") {
  return PlatformFacts{NumberFormat{std::move(decimalSeparator)}, "/",
                       [] { return std::string("/prog"); }};
}

// A loaded window on the fake platform and the recording CAD server, with empty logs.
class WindowTest : public ::testing::Test {
 protected:
  WindowTest() {
    ui.attach(window);
    ui.setClock([this] { return cad.log().size(); });
    window.Form_Load();
    clearLogs();
  }

  void clearLogs() {
    ui.clearLog();
    cad.clearLog();
  }

  // The user's entries, each pasted over the box's whole text, then the logs cleared.
  void enter(const std::string& L, const std::string& D, const std::string& d,
             const std::string& n) {
    const std::array<const std::string*, 4> texts{&L, &D, &d, &n};
    for (std::size_t i = 0; i < allBoxes.size(); ++i) {
      ui.erase(allBoxes[i], 0, std::string::npos);
      ui.paste(allBoxes[i], *texts[i]);
    }
    clearLogs();
  }

  // The window's operations (without the reads) and the CAD server's lines, in the order
  // they happened.
  std::vector<std::string> timeline() const {
    std::vector<std::string> merged;
    std::size_t next = 0;
    for (const FakeWindowPlatform::Entry& entry : ui.log()) {
      for (; next < entry.at; ++next) {
        merged.push_back(cad.log()[next]);
      }
      if (!entry.line.starts_with("read ")) {
        merged.push_back(entry.line);
      }
    }
    for (; next < cad.log().size(); ++next) {
      merged.push_back(cad.log()[next]);
    }
    return merged;
  }

  // As after either reset.
  void expectResetWindow() const {
    for (const InputBox box : allBoxes) {
      EXPECT_EQ(ui.text(box), "") << nameOf(box);
    }
    EXPECT_FALSE(ui.hintShown());
    EXPECT_EQ(ui.focus(), InputBox::TextLänge);
  }

  RecordingAutomation cad;
  FakeWindowPlatform ui;
  Progammfenster window{ui, cad, testFacts()};
};

}  // namespace druckfeder
