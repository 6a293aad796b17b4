/*
 * Runs a test's modal call under a 30 ms thread timer whose callback, Tick, runs the script's next
 * step each time it fires and advances only when that step returns true. The running script is
 * held in a global that Run saves and restores, so scripts can nest. Once the limit passes, Tick
 * cancels open dialogs and menus once, and Run reports failure.
 */
#include "tests/support/modal_script.h"

#include <cstring>

namespace test_support {

namespace {

ModalScript* g_script = nullptr;

struct WindowSearch {
  HWND exclude;
  const char* className;
  HWND found;
};

BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<WindowSearch*>(param);
  char name[32] = {};
  GetClassNameA(hwnd, name, sizeof name);
  if (hwnd != search->exclude && IsWindowVisible(hwnd) && strcmp(name, search->className) == 0) {
    search->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

// Ends every dialog of the thread that is still open, the innermost first, and any menu.
void CancelOpenDialogs() {
  // At most ten passes, each ending the dialog found and posting IDCANCEL so its loop wakes and
  // returns.
  for (int i = 0; i < 10; ++i) {
    HWND dialog = FindDialog();
    if (!dialog) break;
    EndDialog(dialog, IDCANCEL);
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  }
  EndMenu();
}

}  // namespace

ModalScript& ModalScript::Then(Step step) {
  steps_.push_back(std::move(step));
  return *this;
}

void CALLBACK ModalScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
  ModalScript* s = g_script;
  // A step may pump messages itself; the timer must not re-enter it meanwhile.
  if (!s || s->busy_) return;
  s->busy_ = true;
  // Unsigned subtraction keeps the elapsed time right across a GetTickCount wraparound.
  if (GetTickCount() - s->start_ > s->limit_) {
    // Cancels only on the first late tick; later ticks just keep timedOut_ set.
    if (!s->timedOut_) CancelOpenDialogs();
    s->timedOut_ = true;
  } else if (!s->Finished() && s->steps_[s->next_]()) {
    ++s->next_;
  }
  s->busy_ = false;
}

bool ModalScript::Run(const std::function<void()>& modal, DWORD limitMs) {
  ModalScript* outer = g_script;
  g_script = this;
  start_ = GetTickCount();
  limit_ = limitMs;
  // A null window makes this a thread timer, fired by whatever modal loop modal() runs.
  UINT_PTR timer = SetTimer(nullptr, 0, 30, Tick);
  modal();
  KillTimer(nullptr, timer);
  g_script = outer;
  return !timedOut_ && Finished();
}

HWND FindDialog(HWND exclude) {
  WindowSearch search{exclude, "#32770", nullptr};
  EnumThreadWindows(GetCurrentThreadId(), MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND FindMenuWindow() {
  HWND menu = FindWindowA("#32768", nullptr);
  return menu && IsWindowVisible(menu) ? menu : nullptr;
}

}  // namespace test_support

namespace test_support {
namespace {

struct ControlSearch {
  int id;
  HWND found;
};

BOOL CALLBACK MatchDialogWith(HWND w, LPARAM p) {
  auto* s = reinterpret_cast<ControlSearch*>(p);
  // The first visible top-level window of the thread that has a child with that id wins.
  if (!IsWindowVisible(w) || !GetDlgItem(w, s->id)) return TRUE;
  s->found = w;
  return FALSE;
}

}  // namespace

HWND DialogWith(int controlId) {
  ControlSearch search{controlId, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), MatchDialogWith, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace test_support
