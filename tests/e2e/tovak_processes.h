// Real Tovak.exe processes for the end-to-end tests: a fresh program directory on the test
// drive, starting the filer there, watching its main windows and ending every process again.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "core/settings_record.h"
#include "core/status_file.h"

namespace e2e {

// A program directory of its own: Tovak.exe, config\Tovak.key and (when written) Tovak.ini.
class ProgramDir {
 public:
  explicit ProgramDir(const char* name);
  const std::string& Path() const { return path_; }
  std::string Config(const char* name) const { return path_ + "\\config\\" + name; }
  std::string Sub(const char* name) const { return path_ + "\\" + name; }
  // Creates a subdirectory and returns its path.
  std::string MakeDir(const char* name) const;

  // The defaults of this directory (window area 0,0,900,600), for changing and writing.
  Settings DefaultSettings() const;
  void WriteSettings(const Settings& settings) const;
  void WriteStatus(const char* name, const StatusRecord& record) const;
  // The names of config\tov_*.pos.
  std::vector<std::string> StatusFiles() const;

  // Starts Tovak.exe of this directory with "/H=<dir>" and the arguments.
  bool Start(const std::string& arguments = std::string()) const;

 private:
  std::string path_;
};

// The main windows of all running instances, in enumeration order.
std::vector<HWND> MainWindows();
// The answer of a main window to the instance-number query, or -1.
int InstanceNumber(HWND window);
std::string Caption(HWND window);
RECT WindowRect(HWND window);
// Processes of Tovak.exe alive in this session.
int CountTovakProcesses();

// Waits until the condition holds, at most timeoutMs; messages of this thread are pumped.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs = 20000);
// Waits for exactly n main windows whose captions are set ("Tovak - ...").
bool WaitForInstances(size_t n, DWORD timeoutMs = 20000);
// The main window with that instance number, or null.
HWND WindowOfInstance(int number);

// A visible dialog (a "#32770" top-level window, message boxes included) of the main window's
// process, with that title when one is given; null when none shows.
HWND ProcessDialog(HWND mainWindow, const char* title = nullptr);

// The texts of every child of a window (a message box shows its text in one of them).
std::string ChildTexts(HWND window);

// The captions of every visible top-level window, for failure messages (a stray box shows).
std::string ScreenReport();

// The names a main window's list shows, as its 0xB722 command copies them to the (emptied)
// clipboard; empty when nothing came within 5 seconds.
std::string CopiedListing(HWND main);

// A whole file written or read; false or empty when that fails.
bool WriteWholeFile(const std::string& path, const std::string& bytes);
std::string ReadWholeFile(const std::string& path);

// Closes every main window, waits for the processes to end and kills what is left.
void EndAllInstances();

}  // namespace e2e
