/*
 * Checks the facts the program takes from the machine it runs on: its own folder, the path
 * separator, the user's decimal separator and the installed fonts. The separator tests change the
 * real user setting, so a fixture saves it beforehand and puts it back afterwards.
 */
#include "ui/win32/windows_platform_facts.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <string>

#include "cad/com/wide_text.hpp"
#include "ui/win32/designed_fonts.hpp"

namespace druckfeder::win32 {
namespace {

TEST(ProgramFolder, IsTheFolderOfTheRunningExecutableWithoutATrailingSeparator) {
  const std::string folder = programFolder();
  ASSERT_FALSE(folder.empty());
  // Callers append a backslash and a file name, as the check below does, so a trailing one would
  // be doubled.
  EXPECT_NE(folder.back(), '\\');
  EXPECT_NE(folder.find(':'), std::string::npos) << folder;  // a Windows path, drive and all
  EXPECT_NE(GetFileAttributesW(wideFromUtf8(folder + "\\win32_window_tests.exe").c_str()),
            INVALID_FILE_ATTRIBUTES)
      << folder;
}

TEST(PlatformFacts, JoinWithTheBackslashAndAskTheFolderAnewEachTime) {
  const PlatformFacts facts = windowsPlatformFacts();
  EXPECT_EQ(facts.pathSeparator, "\\");
  EXPECT_EQ(facts.programFolder(), programFolder());
}

// Changes the user's own decimal separator for the test's length, as the regional settings do.
class UserDecimalSeparator : public ::testing::Test {
 protected:
  // The first call, with size 0, only returns the length needed, terminating null included: 2 for
  // a comma. The second fills the buffer.
  UserDecimalSeparator() {
    saved_.resize(static_cast<std::size_t>(
        GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_.data(), 0)));
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_.data(),
                   static_cast<int>(saved_.size()));
  }
  // Runs after a failed expectation too, so the user's setting is restored. c_str() ends at the
  // null stored with the text.
  ~UserDecimalSeparator() override {
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_.c_str());
  }
  static void use(const wchar_t* separator) {
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator));
  }

 private:
  std::wstring saved_;
};

TEST_F(UserDecimalSeparator, IsTakenFromTheUsersSettingsAsTheyStand) {
  // Two different separators in turn show that the setting is read at each call: a value
  // remembered from the first would fail the second check.
  use(L",");
  EXPECT_EQ(userNumberFormat().decimalSeparator, ",");
  use(L".");
  EXPECT_EQ(userNumberFormat().decimalSeparator, ".");
}

TEST(DesignedFonts, SizeAtTheDesignDensity) {
  struct Size {
    double points;
    int pixels;
  };
  // At 96 dots per inch a point is 4/3 pixel, so 14.25 points give exactly 19.
  for (Size size : std::array<Size, 4>{{{14.25, 19}, {18.0, 24}, {20.25, 27}, {21.75, 29}}}) {
    EXPECT_EQ(fontPixelHeight(size.points), size.pixels) << size.points;
  }
}

TEST(DesignedFonts, FallBackToAnInstalledFaceWhenTheDesignedOneIsMissing) {
  const std::wstring technical = installedFace(L"ISOCPEUR");
  const std::wstring plain = installedFace(L"Arial");
  for (const std::wstring& face : {technical, plain}) {
    LOGFONTW wanted{};
    wanted.lfCharSet = ANSI_CHARSET;
    // One character short of the field, so the zeroed structure keeps its terminating null.
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    // The callback captures nothing, as the API needs a plain function pointer, and gets the
    // flag's address through the LPARAM. Returning 0 ends the enumeration at the first match.
    EnumFontFamiliesExW(
        screen, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM flag) {
          *reinterpret_cast<bool*>(flag) = true;
          return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    EXPECT_TRUE(found) << "not installed: " << std::string(face.begin(), face.end());
  }
}

}  // namespace
}  // namespace druckfeder::win32
