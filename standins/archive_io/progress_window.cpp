/*
 * Builds a small topmost progress window on the first Step after the delay has passed, then
 * updates its label and bar on each later Step and pumps only its own messages. The window
 * procedure turns the stop button or a close request into stopped_, which Step reports. The
 * object's pointer sits in the window's user data so that the static procedure can reach it.
 */
#include "standins/archive_io/progress_window.h"

#include <commctrl.h>

#include "standins/archive_io/library_env.h"

namespace archive_io {

namespace {

constexpr char kClassName[] = "TovakArchiverProgress";
constexpr DWORD kShowAfterMs = 500;
constexpr int kStopButton = 100;

// The module that holds this code, the library rather than the host program, so the class is
// registered to the library's own instance.
HINSTANCE OwnModule() {
  HMODULE self = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&OwnModule), &self);
  return self;
}

}  // namespace

Progress::Progress(bool show)
    : show_(show),
      start_(GetTickCount()),
      // TOVAK_PROGRESS_DELAY_MS and TOVAK_PROGRESS_STEP_MS (a pause before each member) let the
      // tests see the window at once and catch an operation while it runs.
      delayMs_(DWORD(EnvNumber("TOVAK_PROGRESS_DELAY_MS", kShowAfterMs))),
      stepMs_(DWORD(EnvNumber("TOVAK_PROGRESS_STEP_MS", 0))) {}

Progress::~Progress() {
  if (window_) DestroyWindow(window_);
}

LRESULT CALLBACK Progress::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Progress* self = reinterpret_cast<Progress*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // Until SetWindowLongPtrA has run, self is null and the messages sent during creation go to the
  // default procedure.
  if (self && ((message == WM_COMMAND && LOWORD(wParam) == kStopButton) || message == WM_CLOSE)) {
    self->stopped_ = true;
    // A close is swallowed as a stop: the window stays until the Progress is destroyed.
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void Progress::Create() {
  const HINSTANCE module = OwnModule();
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  WNDCLASSA wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = module;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kClassName;
  RegisterClassA(&wc);  // fails harmlessly when already registered
  window_ = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClassName, "処理中", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                            CW_USEDEFAULT, CW_USEDEFAULT, 360, 130, nullptr, nullptr, module, nullptr);
  if (!window_) return;
  SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  label_ = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_PATHELLIPSIS, 10, 8, 330, 18, window_, nullptr,
                           module, nullptr);
  bar_ = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE, 10, 30, 330, 18, window_, nullptr, module,
                         nullptr);
  CreateWindowExA(0, "BUTTON", "中止", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 140, 56, 80, 24, window_,
                  reinterpret_cast<HMENU>(kStopButton), module, nullptr);
  // The bar runs from 0 to 1000, so Step's position is in tenths of a percent; for example, done 3
  // of total 8 gives 375.
  SendMessageA(bar_, PBM_SETRANGE32, 0, 1000);
}

// Only this window's messages: the caller's windows wait until the library returns.
void Progress::Pump() {
  MSG msg;
  while (window_ && PeekMessageA(&msg, window_, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

bool Progress::Step(const std::string& member, uint64_t done, uint64_t total) {
  if (stepMs_) Sleep(stepMs_);
  if (!show_) return true;
  // The unsigned subtraction keeps the elapsed time right across a GetTickCount wraparound. If
  // creation fails, window_ stays null and every later Step tries again.
  if (!window_ && GetTickCount() - start_ >= delayMs_) Create();
  if (window_) {
    SetWindowTextA(label_, member.c_str());
    SendMessageA(bar_, PBM_SETPOS, WPARAM(total ? done * 1000 / total : 0), 0);
    Pump();
  }
  return !stopped_;
}

}  // namespace archive_io
