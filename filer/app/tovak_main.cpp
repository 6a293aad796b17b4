// Entry point of Tovak.exe: the application object builds the main window, whose constructor
// is the whole start-up, and runs the message loop.
#include <windows.h>

#include "filer/app/main_window.h"
#include "framework/w_app.h"

namespace {

W_FrameWin* MakeMainWindow() { return new TovakMainWin; }

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand) {
  W_TheApp.Init(instance, previous, commandLine, showCommand);
  return W_TheApp.Run(MakeMainWindow);
}
