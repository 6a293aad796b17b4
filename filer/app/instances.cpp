/*
 * Finds the main windows of all running instances by enumerating top-level windows and matching
 * their class name, and builds on that list to message, count, number, activate and arrange them.
 * The own window, stored by SetOwnMainWindow, is kept apart: the Others functions skip it and the
 * All functions handle it after the rest. Numbering, neighbour choice and layout arithmetic are
 * done by the instances namespace; this code only gathers the windows and applies the results.
 */
#include "filer/app/instances.h"

#include <string>

#include "core/config_paths.h"
#include "filer/app/process_state.h"
#include "core/sjis.h"
#include "framework/w_file.h"

const char kMainWindowClass[] = "TovakMainWin-5.0";

namespace {

HWND g_ownMainWindow = nullptr;

template <class Deliver>
void ToOthers(Deliver deliver) {
  for (HWND window : MainWindows()) {
    if (window != g_ownMainWindow) deliver(window);
  }
}

}  // namespace

void SetOwnMainWindow(HWND window) { g_ownMainWindow = window; }
HWND OwnMainWindow() { return g_ownMainWindow; }

namespace {

// By class name only: reading a caption asks the window itself when it belongs to this
// process, and a window that does not answer would stop the enumeration.
BOOL CALLBACK AddMainWindow(HWND window, LPARAM windows) {
  // One byte longer than the class name with its terminator, so a longer name that starts the same
  // way is read past the match and compares unequal instead of being cut down to equal it.
  char className[sizeof "TovakMainWin-5.0" + 1] = {};
  GetClassNameA(window, className, sizeof className);
  // The comparison ignores case.
  if (sjis::EqualNoCase(className, kMainWindowClass)) reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

}  // namespace

std::vector<HWND> MainWindows() {
  std::vector<HWND> windows;
  EnumWindows(AddMainWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

void PostToOthers(UINT message, WPARAM wParam, LPARAM lParam) {
  ToOthers([&](HWND w) { PostMessageA(w, message, wParam, lParam); });
}

void SendToOthers(UINT message, WPARAM wParam, LPARAM lParam) {
  ToOthers([&](HWND w) { SendMessageA(w, message, wParam, lParam); });
}

void PostToAll(UINT message, WPARAM wParam, LPARAM lParam) {
  PostToOthers(message, wParam, lParam);
  if (g_ownMainWindow) PostMessageA(g_ownMainWindow, message, wParam, lParam);
}

void SendToAll(UINT message, WPARAM wParam, LPARAM lParam) {
  SendToOthers(message, wParam, lParam);
  if (g_ownMainWindow) SendMessageA(g_ownMainWindow, message, wParam, lParam);
}

int CountInstances() { return static_cast<int>(MainWindows().size()); }

int AskInstanceNumber() {
  // With no window of the class at all, the result is 0 and no query is sent.
  if (!FindWindowA(kMainWindowClass, nullptr)) return 0;
  std::vector<int> answers;
  for (HWND window : MainWindows()) {
    if (window == g_ownMainWindow) continue;
    // A hung instance must not stop this one from starting: it is left out of the count.
    DWORD_PTR answer = 0;
    // SMTO_ABORTIFHUNG with kInstanceQueryLimitMs bounds the wait. A failed or timed-out send adds
    // no answer.
    if (SendMessageTimeoutA(window, WM_COMMAND, kInstanceQuery, 0, SMTO_ABORTIFHUNG, kInstanceQueryLimitMs,
                            &answer))
      answers.push_back(static_cast<int>(answer));
  }
  return instances::NextInstanceNumber(answers);
}

void ActivateInstance(HWND window) {
  if (IsIconic(window)) OpenIcon(window);
  SetForegroundWindow(window);
}

void ActivateNeighbour(bool next) {
  std::vector<HWND> windows = MainWindows();
  if (windows.size() < 2) return;
  std::vector<uint32_t> handles;
  // Handles are compared by their low 32 bits.
  for (HWND w : windows) handles.push_back(static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(w)));
  uint32_t self = static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(g_ownMainWindow));
  size_t pick = instances::Neighbour(handles, self, next);
  // kNone leaves every window as it is.
  if (pick != instances::kNone) ActivateInstance(windows[pick]);
}

int InstanceStep() { return GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME) - 2; }

void ArrangeInstances(instances::Arrangement kind, const instances::Area& area) {
  std::vector<HWND> order;
  if (g_ownMainWindow) order.push_back(g_ownMainWindow);
  for (HWND w : MainWindows()) {
    if (w != g_ownMainWindow) order.push_back(w);
  }
  // With fewer than two windows there is nothing to arrange, and the own window keeps its place.
  if (order.size() < 2) return;
  std::vector<instances::Placement> places =
      instances::Arrange(kind, area, static_cast<int>(order.size()), InstanceStep());
  for (size_t k = 0; k < order.size(); ++k) {
    HWND w = order[k];
    if (IsIconic(w)) OpenIcon(w);
    ShowWindow(w, SW_SHOWNORMAL);
    // Each window is restored and shown normally so that the position applies, then raised in
    // turn, which leaves order[0] below the others.
    SetWindowPos(w, HWND_TOP, places[k].x, places[k].y, places[k].width, places[k].height, 0);
  }
  // Raises the own window back on top without moving or resizing it.
  SetWindowPos(order[0], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

bool StartAnotherInstance(const char* argument) {
  std::string exe = config_paths::Join(g_process.programDir, "Tovak.exe");
  // The program path and any non-empty argument are quoted so that spaces survive; a null or empty
  // argument adds nothing.
  std::string line = "\"" + exe + "\"";
  if (argument && *argument) line += std::string(" \"") + argument + "\"";
  return StartProcess(line.c_str(), g_process.programDir);
}
