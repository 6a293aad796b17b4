// The launcher menu (0xBB00) and the nine numbered launchers (0xBB11-0xBB19): their files are
// read with the environment (or at the first use of a launcher that was never read), and a
// chosen entry runs through the command runner.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "core/launcher_file.h"
#include "filer/app/launch.h"

class Launcher {
 public:
  explicit Launcher(std::string configDir);

  // Reads both files, with the questions about a missing or outdated launcher file.
  void Reload(HWND owner);
  // Shows the launcher menu at the screen point and runs the chosen entry at the place (an
  // entry's own working directory comes first; "$P" stands for the place's directory).
  void ShowMenu(HWND owner, POINT at, const launch::RunPlace& place);
  // Runs numbered entry n (1-9); nothing for an empty slot.
  void RunNumbered(HWND owner, int n, const launch::RunPlace& place);

  const std::vector<launcher_file::Entry>& Entries(HWND owner);
  // The nine numbered slots; SaveNumbered writes them (false when the file cannot be written).
  std::vector<launcher_file::Entry>& Numbered(HWND owner);
  bool SaveNumbered() const;
  // Replaces the launcher tree and writes Launch.ini; false when it cannot be written.
  bool ReplaceEntries(const std::vector<launcher_file::Entry>& entries);

 private:
  bool Run(HWND owner, const launcher_file::Entry& entry, const launch::RunPlace& place);

  std::string launchPath_, numberedPath_;
  std::vector<launcher_file::Entry> entries_, numbered_;
  bool loaded_ = false;
};
