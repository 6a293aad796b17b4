/*
 * Drives real Tovak.exe processes for the end-to-end tests. ProgramDir builds a fresh directory on
 * the test drive holding the program, every DLL of the build's standins folder, a default key map
 * and an empty launcher file, then starts the program there with /H= naming that directory and
 * keeps each process handle in g_started. Main windows are found by their window class, and
 * WaitFor polls a condition while pumping this thread's messages. ScreenReport reads g_started for
 * exit codes, and EndAllInstances closes those handles, asks every main window to close and then
 * terminates any Tovak.exe still alive.
 */
#include "tests/e2e/tovak_processes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/config_paths.h"
#include "core/keymap_file.h"
#include "core/settings_table.h"
#include "core/sjis.h"
#include "tests/support/processes.h"

namespace e2e {
namespace {

// Window class that marks a main window; CollectMain and CollectVisible compare class names
// against it exactly.
constexpr char kMainClass[] = "TovakMainWin-5.0";

// Processes this test program started, for the exit codes in failure reports.
std::vector<HANDLE> g_started;

// CREATE_ALWAYS truncates an existing file and the zero share mode locks it while writing; true
// only when every byte was written.
bool WriteFileBytes(const std::string& path, const void* data, size_t size) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  BOOL ok = WriteFile(h, data, static_cast<DWORD>(size), &written, nullptr);
  CloseHandle(h);
  return ok && written == size;
}

// In-memory store for the core writers.
class MemoryStore : public ConfigStore {
 public:
  // Reports every file as missing and unreadable, so only writes reach the disk, straight to the
  // path given.
  bool Exists(const std::string&) override { return false; }
  bool ReadAll(const std::string&, std::string*) override { return false; }
  bool WriteAll(const std::string& path, std::string_view bytes) override {
    return WriteFileBytes(path, bytes.data(), bytes.size());
  }
};

// EnumWindows callback: adds each top-level window of the main class to the vector; returning TRUE
// keeps the enumeration going.
BOOL CALLBACK CollectMain(HWND window, LPARAM list) {
  char name[64];
  if (GetClassNameA(window, name, sizeof name) && std::strcmp(name, kMainClass) == 0)
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

BOOL CALLBACK CollectVisible(HWND window, LPARAM text) {
  char className[64] = {};
  GetClassNameA(window, className, sizeof className);
  bool ours = std::strcmp(className, kMainClass) == 0;
  // Main windows are reported even while hidden, so a report shows an instance whose window never
  // became visible.
  if (!IsWindowVisible(window) && !ours) return TRUE;
  char caption[256] = {}, name[64] = {};
  GetWindowTextA(window, caption, sizeof caption);
  GetClassNameA(window, name, sizeof name);
  std::string& out = *reinterpret_cast<std::string*>(text);
  out += std::string("[") + name + "] " + caption + "\n" + ChildTexts(window);
  return TRUE;
}

struct DialogSearch {
  DWORD process;
  const char* title;
  HWND found;
};

BOOL CALLBACK MatchDialog(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<DialogSearch*>(param);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char name[32] = {}, title[128] = {};
  GetClassNameA(window, name, sizeof name);
  GetWindowTextA(window, title, sizeof title);
  // "#32770" is the system dialog class; a null title matches any dialog, and returning FALSE
  // stops at the first visible match of the process.
  if (process == search->process && IsWindowVisible(window) && std::strcmp(name, "#32770") == 0 &&
      (!search->title || std::strcmp(title, search->title) == 0)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK CollectChildText(HWND child, LPARAM text) {
  char line[512] = {};
  GetWindowTextA(child, line, sizeof line);
  // Children without text add nothing, so the result has one line per labelled child.
  if (line[0]) *reinterpret_cast<std::string*>(text) += std::string(line) + "\n";
  return TRUE;
}

std::vector<DWORD> TovakProcessIds() { return test_support::ProcessIdsOf("Tovak.exe"); }

std::string TestDrive() {
  const char* drive = std::getenv("TOVAK_TEST_DRIVE");
  // An unset or empty variable falls back to drive T, giving "T:".
  return std::string(drive && *drive ? drive : "T") + ":";
}

std::string DistTovak() {
  const char* build = std::getenv("TOVAK_BUILD_DIR");
  // Only an unset variable falls back to "."; an empty one yields the root-relative
  // "\dist\Tovak.exe".
  return std::string(build ? build : ".") + "\\dist\\Tovak.exe";
}

std::string StandInDir() {
  const char* build = std::getenv("TOVAK_BUILD_DIR");
  return std::string(build ? build : ".") + "\\standins\\";
}

}  // namespace

ProgramDir::ProgramDir(const char* name) {
  // The process id keeps concurrent test programs apart and the serial keeps directories of one
  // run apart, e.g. T:\e2e_textconv_e2e_1234_1, then _2.
  static int serial = 0;
  path_ = TestDrive() + "\\e2e_" + name + "_" + std::to_string(GetCurrentProcessId()) + "_" +
          std::to_string(++serial);
  CreateDirectoryA(path_.c_str(), nullptr);
  CreateDirectoryA(Sub("config").c_str(), nullptr);
  CopyFileA(DistTovak().c_str(), Sub("Tovak.exe").c_str(), FALSE);
  // The stand-in archiver libraries go beside it, where the filer looks for them.
  const std::string standins = StandInDir();
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((standins + "*.dll").c_str(), &found);
  // more starts as whether the first search succeeded; each DLL is copied beside the program,
  // replacing an existing copy.
  for (bool more = find != INVALID_HANDLE_VALUE; more; more = FindNextFileA(find, &found))
    CopyFileA((standins + found.cFileName).c_str(), Sub(found.cFileName).c_str(), FALSE);
  if (find != INVALID_HANDLE_VALUE) FindClose(find);
  KeyMap map = DefaultKeyMap();
  // The key map's raw image is the whole Tovak.key file.
  WriteFileBytes(Config("Tovak.key"), map.image, sizeof map.image);
  // An empty launcher file: without one the first start offers the default launchers.
  const char launcher[] = "[TovakLauncherFile 5.0]\r\n";
  // sizeof counts the terminating NUL, which is not written.
  WriteFileBytes(Config("Launch.ini"), launcher, sizeof launcher - 1);
}

std::string ProgramDir::MakeDir(const char* name) const {
  std::string dir = Sub(name);
  CreateDirectoryA(dir.c_str(), nullptr);
  return dir;
}

Settings ProgramDir::DefaultSettings() const {
  Settings settings;
  // Defaults are derived for a 960 by 640 screen, then the window area is fixed to 0,0,900,600.
  SetSettingsDefaults(&settings, path_, ScreenRect{0, 0, 960, 640});
  settings.WindowsPosL = 0;
  settings.WindowsPosT = 0;
  settings.WindowsPosR = 900;
  settings.WindowsPosB = 600;
  return settings;
}

void ProgramDir::WriteSettings(const Settings& settings) const {
  std::string text = WriteSettingsText(SettingsKeyTable(), &settings);
  WriteFileBytes(Config("Tovak.ini"), text.data(), text.size());
}

// The qualified ::WriteStatus is the global writer, not this member; its writes go through
// MemoryStore to the config path.
void ProgramDir::WriteStatus(const char* name, const StatusRecord& record) const {
  MemoryStore store;
  ::WriteStatus(record, Config(name), store);
}

std::vector<std::string> ProgramDir::StatusFiles() const {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  // Bare file names, not paths; empty when no status file exists.
  HANDLE h = FindFirstFileA(Config("tov_*.pos").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return names;
  do names.push_back(found.cFileName);
  while (FindNextFileA(h, &found));
  FindClose(h);
  return names;
}

bool ProgramDir::Start(const std::string& arguments) const {
  std::string exe = Sub("Tovak.exe");
  // /H= comes before the caller's arguments; the program directory is also the working directory,
  // and the process handle is kept for ScreenReport.
  std::string line = "\"" + exe + "\" /H=\"" + path_ + "\"";
  if (!arguments.empty()) line += " " + arguments;
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, path_.c_str(), &si, &pi))
    return false;
  CloseHandle(pi.hThread);
  g_started.push_back(pi.hProcess);
  return true;
}

std::vector<HWND> MainWindows() {
  std::vector<HWND> windows;
  EnumWindows(CollectMain, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

int InstanceNumber(HWND window) {
  DWORD_PTR answer = 0;
  // The timeout and SMTO_ABORTIFHUNG keep a hung instance from blocking the test; a failed or
  // timed-out send gives -1.
  if (!SendMessageTimeoutA(window, WM_COMMAND, 0xB140, 0, SMTO_ABORTIFHUNG, 10000, &answer)) return -1;
  return static_cast<int>(answer);
}

std::string Caption(HWND window) {
  char text[400] = {};
  DWORD_PTR got = 0;
  // A failed or timed-out send leaves the buffer empty, so the caption reads as "".
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                      5000, &got);
  return text;
}

RECT WindowRect(HWND window) {
  RECT rc = {};
  GetWindowRect(window, &rc);
  return rc;
}

int CountTovakProcesses() { return static_cast<int>(TovakProcessIds().size()); }

// The unsigned subtraction stays right across a GetTickCount wrap; the condition is checked before
// the timeout, so one that holds on the last pass still counts.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (condition()) return true;
    if (GetTickCount() - start > timeoutMs) return false;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    // Sleeps at most 25 ms, waking early when input for this thread arrives.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 25, QS_ALLINPUT);
  }
}

bool WaitForInstances(size_t n, DWORD timeoutMs) {
  return WaitFor(
      [n] {
        std::vector<HWND> windows = MainWindows();
        if (windows.size() != n) return false;
        for (HWND w : windows) {
          // rfind with position 0 is a prefix test: every one of the n windows needs a caption
          // beginning "Tovak - " and must be visible.
          if (Caption(w).rfind("Tovak - ", 0) != 0 || !IsWindowVisible(w)) return false;
        }
        return true;
      },
      timeoutMs);
}

HWND WindowOfInstance(int number) {
  for (HWND w : MainWindows()) {
    // Each window may take up to the 10-second query timeout before the next is asked.
    if (InstanceNumber(w) == number) return w;
  }
  return nullptr;
}

HWND ProcessDialog(HWND mainWindow, const char* title) {
  DialogSearch search = {0, title, nullptr};
  GetWindowThreadProcessId(mainWindow, &search.process);
  // An invalid main window gives process 0, so no enumeration runs and null comes back.
  if (search.process) EnumWindows(MatchDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string ChildTexts(HWND window) {
  std::string text;
  EnumChildWindows(window, CollectChildText, reinterpret_cast<LPARAM>(&text));
  return text;
}

std::string ScreenReport() {
  std::string text = "Tovak processes: " + std::to_string(CountTovakProcesses()) + "; exit codes of started ones:";
  for (HANDLE h : g_started) {
    DWORD code = 0;
    GetExitCodeProcess(h, &code);
    char hex[16];
    // Exit codes appear in hex; a process still running shows 103, the value of STILL_ACTIVE.
    snprintf(hex, sizeof hex, " %lx", static_cast<unsigned long>(code));
    text += hex;
  }
  text += "\n";
  EnumWindows(CollectVisible, reinterpret_cast<LPARAM>(&text));
  return text;
}

namespace {

std::string ClipboardText() {
  std::string text;
  // Empty when the clipboard cannot be opened or holds no CF_TEXT.
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const char* p = static_cast<const char*>(GlobalLock(data))) text = p;
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

}  // namespace

std::string CopiedListing(HWND main) {
  // Emptying first makes the wait below end only on text the command puts there, not on an earlier
  // copy.
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
  PostMessageA(main, WM_COMMAND, 0xB722, 0);
  std::string text;
  // The wait's result is ignored: after 5 seconds without text the empty string is returned.
  WaitFor([&] { return !(text = ClipboardText()).empty(); }, 5000);
  return text;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  return WriteFileBytes(path, bytes.data(), bytes.size());
}

std::string ReadWholeFile(const std::string& path) {
  // Shared read and write, so a file the filer still has open can be read; chunks of 8 KB are
  // appended until a read returns nothing.
  HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return std::string();
  std::string bytes;
  char buffer[8192];
  DWORD n = 0;
  while (ReadFile(f, buffer, sizeof buffer, &n, nullptr) && n > 0) bytes.append(buffer, n);
  CloseHandle(f);
  return bytes;
}

void EndAllInstances() {
  // Handles are closed first, so a ScreenReport after this shows no exit codes.
  for (HANDLE h : g_started) CloseHandle(h);
  g_started.clear();
  for (HWND w : MainWindows()) PostMessageA(w, WM_CLOSE, 0, 0);
  WaitFor([] { return CountTovakProcesses() == 0; }, 15000);
  // Every Tovak.exe in the session still alive after the 15-second wait is terminated, including
  // ones this program did not start.
  for (DWORD id : TovakProcessIds()) {
    if (HANDLE h = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id)) {
      TerminateProcess(h, 1);
      WaitForSingleObject(h, 5000);
      CloseHandle(h);
    }
  }
}

}  // namespace e2e
