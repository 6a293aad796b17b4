/*
 * Implements the test helpers. BoxRecorder takes over the message-box and exit hooks while it
 * lives and stores what they receive through g_recorder, which points at the newest recorder and
 * is cleared when any recorder is destroyed. RunModal drives a modal dialog from a thread timer:
 * the timer runs the scripted action once the dialog window exists and ends the dialog after a
 * time limit. WaitFor pumps messages until a condition holds or time runs out.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include "framework/w_msgbox.h"

namespace {

BoxRecorder* g_recorder = nullptr;

int RecordBox(HWND owner, const char* text, const char* caption, UINT flags) {
  g_recorder->boxes.push_back({owner, text, caption, flags});
  // Once the script is used up, every further box is answered with IDOK.
  if (g_recorder->answers.empty()) return IDOK;
  int answer = g_recorder->answers.front();
  g_recorder->answers.pop_front();
  return answer;
}

void RecordExit(int code) { g_recorder->exitCodes.push_back(code); }

W_ModalDlg* g_modal = nullptr;
std::function<void(HWND)> g_action;
DWORD g_modalStart = 0;
constexpr DWORD kModalLimitMs = 5000;

// Runs every 20 ms inside the modal loop of dialog.Create(), because that call does not return
// until the dialog ends.
void CALLBACK ModalTimer(HWND, UINT, UINT_PTR timer, DWORD) {
  if (!g_modal) {
    KillTimer(nullptr, timer);
    return;
  }
  // The action waits until the dialog has a window. It is moved out and cleared before it runs, so
  // it runs only once even if it pumps messages and this timer fires again inside it.
  if (g_action && g_modal->hwnd) {
    auto action = std::move(g_action);
    g_action = nullptr;
    action(g_modal->hwnd);
    return;
  }
  // Unsigned subtraction keeps the elapsed time right across a GetTickCount wrap.
  if (g_modal->hwnd && GetTickCount() - g_modalStart > kModalLimitMs) {
    ADD_FAILURE() << "modal dialog still open; ended by the test driver";
    EndDialog(g_modal->hwnd, 99);
  }
}

}  // namespace

// Keeps the previous hooks so the destructor can restore them.
BoxRecorder::BoxRecorder(std::deque<int> script) : answers(std::move(script)) {
  g_recorder = this;
  previousBox_ = W_SetMessageBoxFn(RecordBox);
  previousExit_ = W_SetExitProcessFn(RecordExit);
}

BoxRecorder::~BoxRecorder() {
  W_SetMessageBoxFn(previousBox_);
  W_SetExitProcessFn(previousExit_);
  g_recorder = nullptr;
}

std::vector<std::string> BoxRecorder::TextsWithCaption(const std::string& caption) const {
  std::vector<std::string> texts;
  for (const RecordedBox& box : boxes)
    if (box.caption == caption) texts.push_back(box.text);
  return texts;
}

// W_CreateBlock is filled before Create() so the window gets this style and the bounds 10,10 to
// 410,310.
HostWin::HostWin() : W_Win("FwTestHost") {
  W_CreateBlock.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
  W_CreateBlock.left = 10;
  W_CreateBlock.top = 10;
  W_CreateBlock.right = 410;
  W_CreateBlock.bottom = 310;
  Create();
}

HostWin::~HostWin() {
  // The handle is saved first because Detach clears hwnd, and the window is destroyed after the
  // framework has let go of it.
  HWND window = hwnd;
  Detach();
  if (window) DestroyWindow(window);
}

bool RunModal(W_ModalDlg& dialog, std::function<void(HWND)> action) {
  g_modal = &dialog;
  g_action = std::move(action);
  g_modalStart = GetTickCount();
  // Uses a thread timer with no window, because the dialog window appears only while Create() runs
  // its modal loop; the timer and globals are cleared once Create() returns.
  UINT_PTR timer = SetTimer(nullptr, 0, 20, ModalTimer);
  bool created = dialog.Create();
  KillTimer(nullptr, timer);
  g_modal = nullptr;
  g_action = nullptr;
  return created;
}

bool WaitFor(const std::function<bool()>& done, DWORD limitMs) {
  DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > limitMs) return false;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    // Sleeps up to 10 ms or until input arrives, so the loop does not spin.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return true;
}

void Click(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

std::string ItemText(HWND dialog, int id) {
  char text[1024] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}
