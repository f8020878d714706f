// The program itself, druckfeder.exe, started as a user starts it and driven from outside: its
// composition root, the real COM seam and whatever server answers "SolidEdge.Application" in
// the prefix (the tests register the COM stand-in).
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cad/com/wide_text.hpp"
#include "tests/support/files.hpp"
#include "ui/win32/windows_platform_facts.hpp"

namespace druckfeder::win32 {
namespace {

// Asks the window itself: across processes GetWindowText gives only the text last set from
// outside the control, not what was typed into it.
std::wstring textOf(HWND window) {
  std::wstring text(256, L'\0');
  const LRESULT copied =
      SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

std::wstring classOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

struct Search {
  DWORD process;
  std::wstring windowClass;
  HWND found = nullptr;
};

BOOL CALLBACK matchTopLevel(HWND window, LPARAM searched) {
  auto& search = *reinterpret_cast<Search*>(searched);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search.process && IsWindowVisible(window) != FALSE &&
      (search.windowClass.empty() || classOf(window) == search.windowClass)) {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

std::vector<HWND> children(HWND parent, const wchar_t* windowClass) {
  std::vector<HWND> found;
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (_wcsicmp(classOf(child).c_str(), windowClass) == 0)
      found.push_back(child);
  }
  return found;
}

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() {
    // A folder of its own beside which the program finds its template and writes its part.
    const std::string built = programFolder() + "\\";
    for (const char* name : {"druckfeder.exe", "Feder_parametrisch_univ.par"}) {
      std::filesystem::copy_file(utf8Path(built + name), folder.path() / name);
    }
  }
  ~ProgramTest() override {
    if (process.hProcess != nullptr) {
      if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process.hProcess, 1);
      }
      WaitForSingleObject(process.hProcess, 10000);
      CloseHandle(process.hProcess);
      CloseHandle(process.hThread);
    }
  }

  void start() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring command = L"\"" + (folder.path() / "druckfeder.exe").wstring() + L"\"";
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process));
    WaitForInputIdle(process.hProcess, 10000);
    main = waitFor(L"");
    ASSERT_NE(main, nullptr);
  }

  // A visible top-level window of the program, waiting up to ten seconds for it.
  HWND waitFor(const std::wstring& windowClass) const {
    for (int attempt = 0; attempt < 1000; ++attempt) {
      Search search{process.dwProcessId, windowClass};
      EnumWindows(matchTopLevel, reinterpret_cast<LPARAM>(&search));
      if (search.found != nullptr)
        return search.found;
      Sleep(10);
    }
    return nullptr;
  }

  // Reads the program's one open message box and presses its OK button.
  std::wstring closeMessage() const {
    HWND dialog = waitFor(L"#32770");
    if (dialog == nullptr)
      return L"(no message)";
    std::wstring text;
    for (HWND label : children(dialog, L"Static")) {
      if (!textOf(label).empty())
        text = textOf(label);
    }
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    for (int attempt = 0; attempt < 1000 && IsWindow(dialog) != FALSE; ++attempt)
      Sleep(10);
    return text;
  }

  // The focus as the program's window thread has it, once the window has settled on one.
  HWND focusOfProgram() const {
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    for (int attempt = 0; attempt < 500; ++attempt) {
      if (GetGUIThreadInfo(process.dwThreadId, &gui) != FALSE && gui.hwndFocus != nullptr)
        break;
      Sleep(10);
    }
    return gui.hwndFocus;
  }

  void type(HWND box, std::wstring_view characters) const {
    for (wchar_t character : characters)
      PostMessageW(box, WM_CHAR, character, 1);
    PostMessageW(box, WM_CHAR, VK_RETURN, 1);
  }

  HWND button(std::wstring_view caption) const {
    for (HWND each : children(main, L"Button")) {
      if (textOf(each) == caption)
        return each;
    }
    return nullptr;
  }

  TemporaryFolder folder{"druckfeder-program-"};
  PROCESS_INFORMATION process{};
  HWND main = nullptr;
};

TEST_F(ProgramTest, StartsEmptyWritesThePartBesideItselfAndEndsWithEnde) {
  start();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(textOf(main), L"Quorvane: Druckfeder mit Solid Edge");
  const std::vector<HWND> boxes = children(main, L"Edit");
  ASSERT_EQ(boxes.size(), 4u);
  for (HWND box : boxes)
    EXPECT_EQ(textOf(box), L"");
  EXPECT_EQ(focusOfProgram(), boxes[0]);

  // Whole numbers: they read the same under any decimal separator of the prefix's locale.
  type(boxes[0], L"20");
  type(boxes[1], L"10");
  type(boxes[2], L"2");
  type(boxes[3], L"5");
  PostMessageW(button(L"Erstellen"), BM_CLICK, 0, 0);
  EXPECT_EQ(closeMessage(), L"... und schon fertig!");
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Druckfeder DIN 2098-2x10x20.par"));
  EXPECT_EQ(textOf(boxes[0]), L"20");

  PostMessageW(button(L"Ende"), BM_CLICK, 0, 0);
  ASSERT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
  DWORD exitCode = 1;
  GetExitCodeProcess(process.hProcess, &exitCode);
  EXPECT_EQ(exitCode, 0u);
}

}  // namespace
}  // namespace druckfeder::win32
