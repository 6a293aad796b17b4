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
bool g_backgroundMode = false;

}  // namespace

extern "C" {

int WINAPI Zip(HWND, LPCSTR commandLine, LPSTR output, DWORD outputSize) {
  std::string log;
  const int result = zip32j::RunCommand(commandLine, &log);
  if (output && outputSize) sjis::CopyBounded(output, outputSize, log);
  return result;
}

WORD WINAPI ZipGetVersion() { return WORD(archive_io::EnvNumber("TOVAK_ZIP32J_VERSION", kVersion)); }

BOOL WINAPI ZipGetRunning() { return archive_io::EnvNumber("TOVAK_ZIP32J_BUSY", 0) != 0; }

BOOL WINAPI ZipGetBackGroundMode() { return g_backgroundMode; }

BOOL WINAPI ZipSetBackGroundMode(BOOL mode) {
  g_backgroundMode = mode != FALSE;
  return TRUE;
}

// The stand-in has no settings of its own.
BOOL WINAPI ZipConfigDialog(HWND, LPSTR buffer, int) {
  if (buffer) buffer[0] = '\0';
  return TRUE;
}

}  // extern "C"
