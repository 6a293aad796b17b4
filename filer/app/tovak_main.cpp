// Entry point of Tovak.exe: the application object builds the main window, whose constructor
// is the whole start-up, and runs the message loop.
#include <windows.h>

#include <string>

#include "filer/app/main_window.h"
#include "framework/w_app.h"
#include "framework/w_exact.h"

namespace {

W_FrameWin* MakeMainWindow() { return new TovakMainWin; }

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand) {
  (void)commandLine;  // holds look-alikes of the names the code page cannot hold
  static const std::string exactLine = ExactCommandLineTail();
  W_TheApp.Init(instance, previous, exactLine.c_str(), showCommand);
  return W_TheApp.Run(MakeMainWindow);
}
