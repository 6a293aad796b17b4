#include "instance_process.h"

#include "core/sjis.h"
#include "filer/app/keymap.h"
#include "framework/w_msgbox.h"

namespace keys_test {

namespace {

// Kept so that a later reload command reads the same directory that startup used.
char g_programDir[MAX_PATH];
HWND g_list = nullptr;
// 0 until the first command arrives; kResetLastCommand sets it to -1.
int g_lastCommand = 0;
int g_boxes = 0;
const char kKeyMapFile[] = "config\\Tovak.key";

// Replaces the message box, so a reload that would ask the user never blocks the process; each
// call is counted.
int AnswerNo(HWND, const char*, const char*, UINT) {
  ++g_boxes;
  return IDNO;
}

LRESULT CALLBACK ListProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_KEYDOWN || msg == WM_CHAR) {
    // When TranslateKey does not handle the key, the message falls through to DefWindowProcA.
    if (TranslateKey(hwnd, msg, wp, lp, false, SearchState{})) return 0;
  } else if (msg == WM_COMMAND) {
    g_lastCommand = LOWORD(wp);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      // At reload the main window is passed as owner; at startup no window exists yet and null is
      // passed.
      if (LOWORD(wp) == kCmdReloadKeyMap) ReloadKeyMap(&ActiveKeyMap(), g_programDir, kKeyMapFile, hwnd);
      return 0;
    case kQueryLastCommand:
      return g_lastCommand;
    case kQueryBoxCount:
      return g_boxes;
    case kResetLastCommand:
      g_lastCommand = -1;
      return 0;
    case WM_DESTROY:
      // Ends the GetMessageA loop in RunInstance.
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

HWND MakeWindow(const char* className, WNDPROC proc, DWORD style, HWND parent) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = className;
  // The registration result is not checked here; a failed registration shows up as a null window,
  // which RunInstance tests.
  RegisterClassA(&wc);
  return CreateWindowA(className, className, style, 0, 0, 50, 50, parent, nullptr, wc.hInstance, nullptr);
}

}  // namespace

int RunInstance(const char* programDir) {
  // Copies within the size of the MAX_PATH buffer.
  sjis::CopyBounded(g_programDir, sizeof g_programDir, programDir);
  W_SetMessageBoxFn(AnswerNo);
  ReloadKeyMap(&ActiveKeyMap(), g_programDir, kKeyMapFile, nullptr);
  HWND main = MakeWindow(kInstanceClass, MainProc, WS_POPUP, nullptr);
  g_list = MakeWindow(kInstanceListClass, ListProc, WS_CHILD, main);
  // A null from either CreateWindowA ends the process with exit code 1 before the loop starts.
  if (!main || !g_list) return 1;
  MSG msg;
  // GetMessageA returns 0 on WM_QUIT and -1 on error, and both stop the loop.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}

}  // namespace keys_test
