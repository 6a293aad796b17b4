// A plug-in for the tests of the plug-in host: it appends every call it gets, with its
// arguments, as one line to the file named by TOVAK_FPP_PROBE_LOG. Options "browse-dir" and
// "browse-file" call the host's services and log their results; TOVAK_FPP_PROBE_CONFIG "browse"
// makes FppSetConfig call the directory service.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "fpp/fpp.h"

namespace {

const FppHostServices* g_services = nullptr;

std::string Env(const char* name) {
  char text[1024] = {};
  const DWORD n = GetEnvironmentVariableA(name, text, sizeof text);
  return n > 0 && n < sizeof text ? std::string(text, n) : std::string();
}

void Log(const std::string& line) {
  const std::string path = Env("TOVAK_FPP_PROBE_LOG");
  if (path.empty()) return;
  HANDLE f = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return;
  const std::string text = line + "\n";
  DWORD written = 0;
  WriteFile(f, text.data(), DWORD(text.size()), &written, nullptr);
  CloseHandle(f);
}

// The marked-name block with each zero byte shown as '/'; the final zero ends it.
std::string Block(const char* names) {
  std::string out;
  for (const char* p = names; *p; p += lstrlenA(p) + 1) {
    out += p;
    out += '/';
  }
  return out;
}

// Calls a browse service with the result buffer a plug-in built to the interface declares: 260
// bytes, the terminator included. A guard behind it shows a host that writes past it.
void Browse(HWND owner, const char* directory, const std::string& which) {
  if (!g_services) return;
  struct {
    char result[260] = "unchanged";
    char guard[8] = "guard";
  } buffer;
  const int ok = which == "browse-dir"
                     ? g_services->BrowseDirectory(owner, buffer.result, directory, "プローブ")
                     : g_services->BrowseFile(owner, buffer.result, directory, "x.txt", "プローブ");
  const bool overrun = std::string(buffer.guard, 5) != "guard";
  Log(which + " " + std::to_string(ok) + " " + std::string(buffer.result, strnlen(buffer.result, sizeof buffer.result)) +
      (overrun ? " overrun" : ""));
}

}  // namespace

extern "C" {

int WINAPI FppIFVersion() { return kFppInterfaceVersion; }
int WINAPI FppGetVersion() { return 100; }

int WINAPI FppInit(int reserved, const FppHostServices* services) {
  g_services = services;
  Log("init " + std::to_string(reserved) + " " + std::to_string(services ? services->version : -1));
  return 1;
}

int WINAPI FppUninit() {
  Log("uninit");
  g_services = nullptr;
  return 1;
}

int WINAPI FppGetLibName(char* buffer, unsigned size) {
  const std::string name = Env("TOVAK_FPP_PROBE_NAME").empty() ? "Probe plug-in" : Env("TOVAK_FPP_PROBE_NAME");
  if (name == "-" || name.size() >= size) return 0;
  lstrcpynA(buffer, name.c_str(), int(size));
  return 1;
}

int WINAPI FppSetConfig(HWND owner) {
  Log(std::string("config ") + (owner ? "owned" : "unowned"));
  // "browse": a configuration dialog of its own, as the host's directory prompt.
  if (Env("TOVAK_FPP_PROBE_CONFIG") == "browse") Browse(owner, "", "browse-dir");
  return Env("TOVAK_FPP_PROBE_CONFIG") == "0" ? 0 : 1;
}

int WINAPI FppRun(HWND owner, const char* directory, const char* cursorName, const char* markedNames,
                  const char* options) {
  Log(std::string("run ") + directory + "|" + cursorName + "|" + Block(markedNames) + "|" + options);
  if (std::string(options) == "browse-dir" || std::string(options) == "browse-file")
    Browse(owner, directory, options);
  return 1;
}

}  // extern "C"
