// The entry points of the stand-in ZIP32J.DLL, with the calling convention and names the
// archiver libraries publish. TOVAK_ZIP32J_VERSION lowers the version reported and
// TOVAK_ZIP32J_BUSY=1 makes it report being busy, so that the filer's refusals can be tried.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "core/sjis.h"
#include "standins/archive_io/library_env.h"
#include "standins/zip32j/zip32j_command.h"

namespace {

constexpr WORD kVersion = 300;  // 3.00

}  // namespace

extern "C" {

int WINAPI Zip(HWND, LPCSTR commandLine, LPSTR output, DWORD outputSize) {
  return archive_io::RunWithOutput(zip32j::RunCommand, commandLine, output, outputSize);
}

WORD WINAPI ZipGetVersion() { return archive_io::ReportedVersion("TOVAK_ZIP32J_VERSION", kVersion); }

BOOL WINAPI ZipGetRunning() { return archive_io::ReportedBusy("TOVAK_ZIP32J_BUSY"); }

BOOL WINAPI ZipGetBackGroundMode() { return archive_io::BackgroundMode(); }

BOOL WINAPI ZipSetBackGroundMode(BOOL mode) { return archive_io::SetBackgroundMode(mode); }

BOOL WINAPI ZipConfigDialog(HWND, LPSTR buffer, int) { return archive_io::NoConfigDialog(buffer); }

}  // extern "C"
