// The program the stand-in UNLHA32.DLL puts in front of an archive to make it self-extracting.
// Run, it extracts the archive after its own code into the directory given as its argument, or
// beside itself, keeping newer files that are already there; it shows nothing, and its exit
// code is the library's result code (0 when everything was extracted).
#include <windows.h>

#include <string>

#include "core/lha_command_line.h"
#include "core/sjis.h"
#include "standins/unlha32/unlha32_command.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  char self[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
  if (n == 0 || n >= sizeof self) return unlha32::kCannotWrite;
  lha::Command c;
  c.verb = 'x';
  c.archive = self;
  const std::vector<std::string> words = lha::CommandWords(commandLine ? commandLine : "");
  if (!words.empty()) {
    c.directory = words[0];
  } else {
    const size_t sep = sjis::FindLastSeparator(c.archive);
    c.directory = sep == std::string::npos ? ".\\" : c.archive.substr(0, sep + 1);
  }
  std::string log;
  return unlha32::Extract(c, &log);
}
