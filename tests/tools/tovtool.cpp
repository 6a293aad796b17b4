// A small console helper for scripts that drive the programs under Wine:
//   tovtool wait  CLASS TIMEOUT_MS [PREFIX]
//                                    waits until a visible top-level window of CLASS exists (whose
//                                    caption starts with PREFIX, when given) and has drawn itself,
//                                    and prints its caption; exit 1 on time-out
//   tovtool close CLASS TIMEOUT_MS   asks every window of CLASS to close and waits until none is left
//   tovtool answer CLASS TIMEOUT_MS [PREFIX]  like wait, and meanwhile presses the default button of every
//                                    dialog box that comes up first (the questions of a first start)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

HWND FindVisible(const char* className) {
  for (HWND w = FindWindowExA(nullptr, nullptr, className, nullptr); w;
       w = FindWindowExA(nullptr, w, className, nullptr)) {
    if (IsWindowVisible(w)) return w;
  }
  return nullptr;
}

// Presses the default button of each visible dialog box ("#32770") on the desktop.
void PressDefaultButtons() {
  for (HWND w = FindWindowExA(nullptr, nullptr, "#32770", nullptr); w;
       w = FindWindowExA(nullptr, w, "#32770", nullptr)) {
    if (!IsWindowVisible(w)) continue;
    LRESULT def = SendMessageA(w, DM_GETDEFID, 0, 0);
    int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
    PostMessageA(w, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  }
}

int Wait(const char* className, DWORD timeoutMs, bool answer, const char* prefix) {
  DWORD start = GetTickCount();
  while (GetTickCount() - start < timeoutMs) {
    if (answer) PressDefaultButtons();
    if (HWND w = FindVisible(className)) {
      char caption[512] = "";
      GetWindowTextA(w, caption, sizeof caption);
      if (strncmp(caption, prefix, strlen(prefix)) == 0) {
        // Drawn: the window and its children paint before the call comes back.
        RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        DWORD_PTR ignored;
        SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
        printf("%s\n", caption);
        return 0;
      }
    }
    Sleep(100);
  }
  fprintf(stderr, "no window of class %s after %lu ms\n", className, static_cast<unsigned long>(timeoutMs));
  return 1;
}

int Close(const char* className, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  while (HWND w = FindWindowA(className, nullptr)) {
    PostMessageA(w, WM_CLOSE, 0, 0);
    if (GetTickCount() - start > timeoutMs) return 1;
    Sleep(100);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: tovtool wait|answer|close CLASS TIMEOUT_MS [PREFIX]\n");
    return 2;
  }
  DWORD timeout = static_cast<DWORD>(strtoul(argv[3], nullptr, 10));
  const char* prefix = argc > 4 ? argv[4] : "";
  if (strcmp(argv[1], "wait") == 0) return Wait(argv[2], timeout, false, prefix);
  if (strcmp(argv[1], "answer") == 0) return Wait(argv[2], timeout, true, prefix);
  if (strcmp(argv[1], "close") == 0) return Close(argv[2], timeout);
  fprintf(stderr, "unknown command %s\n", argv[1]);
  return 2;
}
