/*
 * Creates the Win32 main window from the layout table and turns its messages into calls on
 * Progammfenster. Messages enter through two static procedures, one for the window and one for the
 * input boxes; each finds the object and hands over to a member function, and what is meant for
 * the handlers goes through guarded. The shared state is connected_, which opens and closes that
 * path, and window_, which WM_NCDESTROY clears. The controls have to exist before the platform,
 * the platform before the logic, and the logic before connected_ is set.
 */
#include "ui/win32/main_window.hpp"

#include <commctrl.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "cad/com/wide_text.hpp"
#include "spring/failure.hpp"
#include "ui/win32/caption_drawing.hpp"
#include "ui/win32/resource_ids.h"

namespace druckfeder::win32 {

namespace {

constexpr wchar_t windowClass[] = L"DruckfederProgammfenster";
constexpr DWORD windowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// Control identifiers start clear of IDOK and IDCANCEL, which the dialog manager sends on its own.
constexpr int firstControlId = 100;

using layout::controlOf;
using layout::inputBoxes;
using layout::pixels;

std::size_t indexOf(layout::ControlId id) {
  return static_cast<std::size_t>(id);
}

struct ControlClass {
  const wchar_t* name;
  DWORD style;
  DWORD extendedStyle;
};

// Picks the system class and styles for a control. Pictures and labels are owner-drawn statics, so
// their painting comes back to the main window as WM_DRAWITEM.
ControlClass classFor(const layout::Control& control) {
  constexpr DWORD child = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  switch (control.kind) {
    case layout::ControlKind::TextBox:
      return {L"EDIT", child | WS_TABSTOP | ES_CENTER | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case layout::ControlKind::Button:
      return {L"BUTTON", child | WS_TABSTOP | BS_PUSHBUTTON, 0};
    case layout::ControlKind::PictureBox:
      // Takes no focus: a focused picture would show nothing to the user.
      return {L"STATIC", child | SS_OWNERDRAW | WS_BORDER, 0};
    case layout::ControlKind::Label:
      break;
  }
  // Drawn by the window, which wraps the captions between words as designed.
  const DWORD border = control.id == layout::ControlId::LblHinweis ? WS_BORDER : 0;
  return {L"STATIC", child | SS_OWNERDRAW | border, 0};
}

void registerWindowClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW windowClassInfo{};
  windowClassInfo.cbSize = sizeof windowClassInfo;
  windowClassInfo.lpfnWndProc = procedure;
  windowClassInfo.hInstance = instance;
  windowClassInfo.hIcon = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(DRUCKFEDER_ICON), IMAGE_ICON,
                 GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
  windowClassInfo.hIconSm = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(DRUCKFEDER_ICON), IMAGE_ICON,
                 GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  windowClassInfo.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // The border colour of the active window, as a system colour that follows the scheme.
  windowClassInfo.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_ACTIVEBORDER + 1);
  windowClassInfo.lpszClassName = windowClass;
  // A second window in the same process finds the class already registered, which is as good as
  // registering it.
  if (RegisterClassExW(&windowClassInfo) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    throw Failure("the window class cannot be registered");
  }
}

// Grows the designed client area by the frame and centres the result on the primary screen.
// AdjustWindowRectEx moves the left and top edges below zero, so only the differences are used: an
// outer width of 800 on a 1920 pixel screen gives left = 560 and right = 1360.
RECT centredFrame() {
  RECT frame{0, 0, pixels(layout::clientWidth), pixels(layout::clientHeight)};
  AdjustWindowRectEx(&frame, windowStyle, FALSE, 0);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  return {left, top, left + width, top + height};
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance, Automation& automation, PlatformFacts facts) {
  registerWindowClass(instance, windowProcedure);
  const RECT frame = centredFrame();
  const std::wstring caption = wideFromUtf8(layout::caption);
  // The object travels as the creation parameter; handleWindowMessage picks it up in WM_NCCREATE,
  // before this call returns.
  window_ = CreateWindowExW(0, windowClass, caption.c_str(), windowStyle, frame.left, frame.top,
                            frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                            instance, this);
  if (window_ == nullptr)
    throw Failure("the main window cannot be created");
  try {
    // A failed load is not an error here: picture_ stays null and drawPicture fills the whole box
    // with the back colour.
    picture_ = static_cast<HBITMAP>(LoadImageW(instance, MAKEINTRESOURCEW(DRUCKFEDER_PICTURE),
                                               IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    hintBrush_ =
        CreateSolidBrush(RGB(layout::hintBackRed, layout::hintBackGreen, layout::hintBackBlue));
    createControls(instance);

    std::array<HWND, 4> boxes{};
    for (InputBox each : inputBoxes)
      boxes[static_cast<std::size_t>(each)] = box(each);
    // The platform takes finished window handles, so it can only be made after createControls. The
    // logic in turn works on the platform.
    platform_ = std::make_unique<Win32WindowPlatform>(
        window_, boxes, control(layout::ControlId::LblHinweis), [this] { endProgram(); });
    logic_ = std::make_unique<Progammfenster>(*platform_, automation, std::move(facts));
  } catch (...) {
    // No destructor runs for a half-made window: take down what exists.
    takeDown();
    throw;
  }
  // Set only now that logic_ exists, because guarded drops events until then. It has to come
  // before the next line, or Form_Load itself would be dropped.
  connected_ = true;
  guarded([this] { logic_->Form_Load(); });
}

MainWindow::~MainWindow() {
  takeDown();
}

// Serves both the destructor and a failed constructor, and may run when the window is already
// gone. DestroyWindow sends its messages before it returns: WM_DESTROY finds quitOnDestroy_
// cleared and posts no quit, and WM_NCDESTROY clears window_. The picture and the brush go only
// after the window that paints with them; the fonts follow when the member fonts_ is destroyed.
void MainWindow::takeDown() {
  connected_ = false;
  quitOnDestroy_ = false;
  if (window_ != nullptr)
    DestroyWindow(window_);
  if (picture_ != nullptr)
    DeleteObject(picture_);
  if (hintBrush_ != nullptr)
    DeleteObject(hintBrush_);
  picture_ = nullptr;
  hintBrush_ = nullptr;
}

void MainWindow::createControls(HINSTANCE instance) {
  // The first control goes to the top of the z-order, each later one directly behind its
  // predecessor.
  HWND above = HWND_TOP;
  for (std::size_t index = 0; index < layout::controls.size(); ++index) {
    const layout::Control& designed = layout::controls[index];
    const ControlClass kind = classFor(designed);
    const std::wstring text = wideFromUtf8(designed.text);
    // For a child window the menu argument carries the control identifier: index 0 gets 100, index
    // 5 gets 105. A failure here leaves the earlier controls to takeDown, which destroys them
    // along with their parent.
    HWND handle = CreateWindowExW(
        kind.extendedStyle, kind.name, text.c_str(), kind.style, pixels(designed.left),
        pixels(designed.top), pixels(designed.width), pixels(designed.height), window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(firstControlId + static_cast<int>(index))),
        instance, nullptr);
    if (handle == nullptr)
      throw Failure("a control cannot be created");
    controls_[index] = handle;
    // The z-order is the tab order, and it puts the boxes above the labels that they overlap.
    SetWindowPos(handle, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    above = handle;
    if (designed.kind != layout::ControlKind::PictureBox) {
      SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.font(designed.font)), FALSE);
    }
  }
  for (InputBox each : inputBoxes) {
    // The boxes take text of any length; a box's own limit would cut a long paste.
    SendMessageW(box(each), EM_SETLIMITTEXT, 0, 0);
    // The box's enum value and this object come back to boxProcedure as its last two arguments.
    // The stored address is one reason why the object must stay where it is.
    SetWindowSubclass(box(each), boxProcedure, static_cast<UINT_PTR>(each),
                      reinterpret_cast<DWORD_PTR>(this));
  }
}

// Does nothing if the window was already destroyed, for instance by a handler that ended the
// program.
void MainWindow::show() {
  if (window_ == nullptr)
    return;
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  SetFocus(box(InputBox::TextLänge));
}

// The handles are stored by table position but looked up by identifier, so layout::controls has to
// list the controls in the order of ControlId. Gives nullptr after the window is destroyed.
HWND MainWindow::control(layout::ControlId id) const {
  return controls_[indexOf(id)];
}

HWND MainWindow::box(InputBox which) const {
  return control(controlOf(which));
}

// Finds the table entry by the position of the handle. An unknown handle throws, which
// windowProcedure catches when this happens during painting.
const layout::Control& MainWindow::designedAs(HWND handle) const {
  for (std::size_t index = 0; index < controls_.size(); ++index) {
    if (controls_[index] == handle)
      return layout::controls[index];
  }
  throw Failure("not a control of the window");
}

// The connection is tested only on entry, so a handler that ends the program still runs to its
// end. As no exception gets out, callers can rely on the statements after the call, such as the
// one that resets pressing_.
template <typename Handler>
void MainWindow::guarded(Handler&& handler) {
  if (!connected_)
    return;
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& failure) {
    // Nothing of the program reports a failure of the platform's own events; leave a trace.
    OutputDebugStringA(failure.what());
  } catch (...) {
    OutputDebugStringA("druckfeder: a handler failed");
  }
}

// Called through the platform from within a running handler. Disconnecting first keeps messages
// sent during the destruction away from the handlers. Only the window goes; logic_ lives on, so
// the calling handler can return into it. quitOnDestroy_ is left alone, so WM_DESTROY ends the
// message loop.
void MainWindow::endProgram() {
  connected_ = false;
  if (window_ != nullptr)
    DestroyWindow(window_);
}

LRESULT CALLBACK MainWindow::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  // No C++ exception may unwind through the system's frames that called in here.
  try {
    return handleWindowMessage(window, message, wParam, lParam);
  } catch (...) {
    OutputDebugStringA("druckfeder: a window message failed");
    return DefWindowProcW(window, message, wParam, lParam);
  }
}

// Finds the object through the window's user data. Messages that arrive before WM_NCCREATE has
// stored it, such as WM_GETMINMAXINFO, get the default handling.
LRESULT MainWindow::handleWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr)
    return DefWindowProcW(window, message, wParam, lParam);
  // The last message of the window: the link to the object is cut and the handles are cleared, so
  // that show and takeDown see that nothing is left.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->window_ = nullptr;
    self->controls_.fill(nullptr);
    return DefWindowProcW(window, message, wParam, lParam);
  }
  // During creation CreateWindowExW has not returned yet, but onMessage already needs window_ for
  // the default handling.
  if (self->window_ == nullptr)
    self->window_ = window;
  return self->onMessage(message, wParam, lParam);
}

LRESULT MainWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      onCommand(wParam, reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->hwndItem == control(layout::ControlId::Pb_Hinterg)) {
        drawPicture(*item);
      } else {
        drawLabel(*item);
      }
      return TRUE;
    }
    case WM_ACTIVATE:
      // A top-level window of its own would take the focus on activation; give it back to the
      // control that had it, as a dialog does, so that closing a message box keeps the caret.
      if (LOWORD(wParam) == WA_INACTIVE) {
        // Only a control of this window is remembered; if the focus is nowhere or elsewhere, the
        // earlier note stays.
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus) != FALSE)
          lastFocus_ = focus;
      } else if (HIWORD(wParam) == 0) {
        // A nonzero high word means the window is minimised, so the focus is left alone. The first
        // box steps in when no control was noted or the noted one no longer exists.
        SetFocus(lastFocus_ != nullptr && IsWindow(lastFocus_) != FALSE ? lastFocus_
                                                                        : box(InputBox::TextLänge));
      }
      return 0;
    case WM_DESTROY:
      // Closing through the frame ends the program like "Ende": no handler runs from here on.
      connected_ = false;
      // Cleared by takeDown, so that destroying the object does not post a quit to the thread's
      // message loop.
      if (quitOnDestroy_)
        PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

// Sorts notifications by the control's handle, not its identifier. Messages without a handle, such
// as those from menus or accelerators, are dropped.
void MainWindow::onCommand(WPARAM wParam, HWND from) {
  if (from == nullptr)
    return;
  const WORD code = HIWORD(wParam);
  // Handled before the pressing_ test, so a text change raised while a button's handler runs still
  // reaches the change handler.
  if (code == EN_CHANGE) {
    for (InputBox each : inputBoxes) {
      if (from == box(each))
        guarded([this, each] { logic_->change(each); });
    }
    return;
  }
  if (code != BN_CLICKED || pressing_)
    return;
  void (Progammfenster::*handler)() = nullptr;
  if (from == control(layout::ControlId::Cmd_Ende))
    handler = &Progammfenster::Cmd_Ende_Click;
  if (from == control(layout::ControlId::CmdNeu))
    handler = &Progammfenster::CmdNeu_Click;
  if (from == control(layout::ControlId::CmdErstellen)) {
    handler = &Progammfenster::CmdErstellen_Click;
  }
  if (handler == nullptr)
    return;
  // The handler may pump messages or destroy the window. The object itself survives both, so the
  // flag can be reset afterwards.
  pressing_ = true;
  guarded([this, handler] { (logic_.get()->*handler)(); });
  pressing_ = false;
}

LRESULT CALLBACK MainWindow::boxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR boxIndex, DWORD_PTR self) {
  // As in windowProcedure: the box's own handling takes over from a failed step.
  try {
    // The subclass has to be removed before the box is gone; this path does not touch the object.
    if (message == WM_NCDESTROY) {
      RemoveWindowSubclass(box, boxProcedure, boxIndex);
      return DefSubclassProc(box, message, wParam, lParam);
    }
    return reinterpret_cast<MainWindow*>(self)->onBoxMessage(box, static_cast<InputBox>(boxIndex),
                                                             message, wParam, lParam);
  } catch (...) {
    OutputDebugStringA("druckfeder: a box message failed");
    return DefSubclassProc(box, message, wParam, lParam);
  }
}

LRESULT MainWindow::onBoxMessage(HWND handle, InputBox which, UINT message, WPARAM wParam,
                                 LPARAM lParam) {
  // Once disconnected, characters go straight to the box.
  if (message == WM_CHAR && connected_) {
    // The typing handler sees the character before the box does and may replace it.
    auto KeyAscii = static_cast<std::int16_t>(static_cast<std::uint16_t>(wParam));
    // If the handler throws, KeyAscii keeps the value it had at that moment and processing goes on
    // with it.
    guarded([this, which, &KeyAscii] { logic_->keyPress(which, KeyAscii); });
    // A one-line box adds nothing for Enter; not passing it on also spares the beep.
    if (KeyAscii == 13 || KeyAscii == 0)
      return 0;
    // Going through the unsigned type avoids sign extension: the code 0xFFE5 is -27 as a 16-bit
    // signed value and becomes 0xFFE5 again, not a huge WPARAM.
    wParam = static_cast<WPARAM>(static_cast<std::uint16_t>(KeyAscii));
  }
  return DefSubclassProc(handle, message, wParam, lParam);
}

void MainWindow::drawLabel(const DRAWITEMSTRUCT& item) const {
  const bool hint = item.hwndItem == control(layout::ControlId::LblHinweis);
  // One extra place for the terminator; the string is then cut to the count actually copied.
  // "Länge:" needs 7 places and ends up with 6.
  std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(item.hwndItem)) + 1, L'\0');
  caption.resize(static_cast<std::size_t>(
      GetWindowTextW(item.hwndItem, caption.data(), static_cast<int>(caption.size()))));
  FillRect(item.hDC, &item.rcItem, hint ? hintBrush_ : GetSysColorBrush(COLOR_BTNFACE));
  const auto font = reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
  HGDIOBJ previous = SelectObject(item.hDC, font);
  // The hint's text takes the scheme's colour for selected text; the other labels the default.
  SetTextColor(item.hDC, GetSysColor(hint ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  // The background is already filled, so the text must not paint its own behind the letters.
  SetBkMode(item.hDC, TRANSPARENT);
  drawCaption(item.hDC, caption, item.rcItem,
              designedAs(item.hwndItem).alignment == layout::Alignment::Centre);
  // The device context is only lent for this message and goes back with the font it came with.
  SelectObject(item.hDC, previous);
}

// Copies the picture unscaled to the top left corner and fills the rest. Without a picture, width
// and height stay 0, so the right strip covers the whole box.
void MainWindow::drawPicture(const DRAWITEMSTRUCT& item) const {
  const RECT inner = item.rcItem;
  BITMAP size{};
  if (picture_ != nullptr)
    GetObjectW(picture_, sizeof size, &size);
  const int width = static_cast<int>(size.bmWidth);
  const int height = static_cast<int>(size.bmHeight);
  if (picture_ != nullptr) {
    HDC source = CreateCompatibleDC(item.hDC);
    HGDIOBJ previous = SelectObject(source, picture_);
    BitBlt(item.hDC, inner.left, inner.top, width, height, source, 0, 0, SRCCOPY);
    // The picture has to be released from the memory context, or DeleteObject in takeDown could
    // not free it.
    SelectObject(source, previous);
    DeleteDC(source);
  }
  // What the unscaled picture leaves free shows the box's own back colour.
  HBRUSH back = GetSysColorBrush(COLOR_BTNFACE);
  // The two strips do not overlap: a 200 by 100 picture in a 250 by 130 box leaves a right strip
  // of 50 by 130 and, below the picture, one of 200 by 30.
  const RECT right{inner.left + width, inner.top, inner.right, inner.bottom};
  const RECT below{inner.left, inner.top + height, inner.left + width, inner.bottom};
  FillRect(item.hDC, &right, back);
  FillRect(item.hDC, &below, back);
}

}  // namespace druckfeder::win32
