// Entry point of Tovak.exe: the application object runs a plain framework window until the
// filer's main window takes its place.
#include <windows.h>

#include "core/sjis.h"
#include "framework/w_app.h"
#include "framework/w_win.h"

namespace {

class StartWindow : public W_FrameWin {
 public:
  StartWindow() : W_FrameWin("TovakMainWin-5.0") {
    W_CreateBlock.title = "Tovak";
    sjis::CopyBounded(appTitle, sizeof appTitle, "Tovak");
    if (Create()) {
      ShowWindow(hwnd, W_TheApp.showCommand);
      UpdateWindow(hwnd);
    }
  }
};

W_FrameWin* MakeStartWindow() { return new StartWindow; }

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand) {
  W_TheApp.Init(instance, previous, commandLine, showCommand);
  return W_TheApp.Run(MakeStartWindow);
}
