// The program in front of a self-extracting ZIP archive: it extracts the archive appended to
// itself into the folder given as its argument, or else its own folder, replacing files.
#include <windows.h>

#include <string>

#include "core/sjis.h"
#include "standins/unzip32/unzip32_command.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  char self[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
  if (n == 0 || n >= sizeof self) return 1;
  std::string destination = commandLine ? commandLine : "";
  while (!destination.empty() && destination.back() == ' ') destination.pop_back();
  if (destination.size() >= 2 && destination.front() == '"' && destination.back() == '"')
    destination = destination.substr(1, destination.size() - 2);
  if (destination.empty()) {
    const std::string path(self, n);
    destination = path.substr(0, sjis::FindLastSeparator(path) + 1);
  }
  if (sjis::FindLastSeparator(destination) != destination.size() - 1) destination += '\\';
  std::string log;
  return unzip32::RunCommand(("-x \"" + std::string(self, n) + "\" \"" + destination + "\"").c_str(), &log);
}
