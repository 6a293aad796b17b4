// Entry point of TovView.exe: the program must run from its own directory; the frame's
// constructor is the rest of the start-up.
#include <windows.h>

#include <string>

#include "core/sjis.h"
#include "framework/w_app.h"
#include "framework/w_msgbox.h"
#include "viewer/viewer_frame.h"
#include "framework/w_exact.h"

namespace {

std::string g_programDir;

W_FrameWin* MakeMainWindow() {
  // The frame's constructor may end without a window; the message loop then ends at once.
  return new ViewerFrame(g_programDir, W_TheApp.commandLine);
}

bool RunsFromItsDirectory() {
  if (!ExactSetCurrentDirectory(g_programDir.c_str())) return false;
  return ExactGetFileAttributes("TovView.exe") != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand) {
  (void)commandLine;  // holds look-alikes of the names the code page cannot hold
  static const std::string exactLine = ExactCommandLineTail();
  W_TheApp.Init(instance, previous, exactLine.c_str(), showCommand);
  g_programDir = ViewerProgramDirectory();
  if (!RunsFromItsDirectory()) {
    char text[1200];
    sjis::FormatBounded(text, sizeof text,
                        "実行時ディレクトリーが正しくありません\n\n現在のﾃﾞｨﾚｸﾄﾘ : %s\n\n%s のあるディレクトリーから実行して下さい",
                        g_programDir.c_str(), "TovView.exe");
    W_MessageBox(nullptr, text, nullptr, MB_OK | MB_ICONEXCLAMATION);
    return 1;
  }
  return W_TheApp.Run(MakeMainWindow);
}
