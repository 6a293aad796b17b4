// The entry points of the stand-in ISH32.DLL, with the calling convention and names the
// library publishes: "Ish" runs a command without an output buffer, "IshEx" with one.
// TOVAK_ISH32_VERSION lowers the version reported, TOVAK_ISH32_BUSY=1 makes it report being
// busy, and TOVAK_ISH32_TRACE names a file that gets a line per command ("Ish" or "IshEx", then
// the command line), so that the tests see which entry point the filer chose.
#include <windows.h>

#include <string>

#include "core/sjis.h"
#include "standins/archive_io/library_env.h"
#include "standins/ish32/ish32_command.h"
#include "framework/w_exact.h"

namespace {

constexpr WORD kVersion = 100;  // 1.00

void Trace(const char* entry, LPCSTR commandLine) {
  char path[MAX_PATH];
  const DWORD n = GetEnvironmentVariableA("TOVAK_ISH32_TRACE", path, sizeof path);
  if (n == 0 || n >= sizeof path) return;
  HANDLE f = ExactCreateFile(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return;
  const std::string line = std::string(entry) + " " + (commandLine ? commandLine : "") + "\r\n";
  DWORD written = 0;
  WriteFile(f, line.data(), DWORD(line.size()), &written, nullptr);
  CloseHandle(f);
}

}  // namespace

extern "C" {

int WINAPI Ish(HWND, LPCSTR commandLine) {
  Trace("Ish", commandLine);
  return archive_io::RunWithOutput(ish32::RunCommand, commandLine, nullptr, 0);
}

int WINAPI IshEx(LPCSTR commandLine, LPSTR output, DWORD outputSize) {
  Trace("IshEx", commandLine);
  return archive_io::RunWithOutput(ish32::RunCommand, commandLine, output, outputSize);
}

WORD WINAPI IshGetVersion() { return archive_io::ReportedVersion("TOVAK_ISH32_VERSION", kVersion); }

BOOL WINAPI IshGetRunning() { return archive_io::ReportedBusy("TOVAK_ISH32_BUSY"); }

BOOL WINAPI IshGetBackGroundMode() { return archive_io::BackgroundMode(); }

BOOL WINAPI IshSetBackGroundMode(BOOL mode) { return archive_io::SetBackgroundMode(mode); }

BOOL WINAPI IshCheckArchive(LPCSTR path, int) { return path && ish32::IsIshFile(path); }

BOOL WINAPI IshConfigDialog(HWND, LPSTR buffer, int) { return archive_io::NoConfigDialog(buffer); }

}  // extern "C"
