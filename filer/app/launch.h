// Starting other programs: a command line (with the "dos" shorthand and the App Paths of the
// registry as fallback), and viewing or editing a file with the program Windows associates
// with it or the default viewer and editor of the settings.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "core/association_file.h"

struct Settings;

namespace launch {

// Runs program with parameters in directory (the current one when empty); with confirm the
// line can be changed or cancelled first. False (reported) when nothing was started.
bool RunCommandLine(HWND owner, const std::string& program, const std::string& parameters,
                    const std::string& directory, bool confirm);

// The directory a program started from the file list runs in; told: the user is shown it
// ("下のディレクトリで実行します") before a program without a directory part of its own runs.
struct RunPlace {
  std::string directory;
  bool told = false;
};
bool RunCommandLine(HWND owner, const std::string& program, const std::string& parameters, const RunPlace& place,
                    bool confirm);

struct ViewRequest {
  bool edit = false;
  std::string file;       // full path
  std::string directory;  // where the program runs
  unsigned flags = 0;     // 0x8: run the file itself
  bool forceDefault = false;
};
// Views or edits the file; false when no program could be started for it.
bool ViewOrEdit(HWND owner, const ViewRequest& request, const Settings& settings);

// Starts a program of the association list on the file, in the program's working directory
// (directory when it has none, which must exist: "ﾃﾞｨﾚｸﾄﾘが不正です" otherwise).
bool StartAssociatedProgram(HWND owner, const association_file::Program& program, const std::string& file,
                            const std::string& directory);
// The full path of the program Windows associates with the file; empty when there is none.
std::string WindowsProgramFor(const std::string& file, const std::string& directory);
// Opens the file with that program (a .REG file asks first); true when it was started or the
// user declined.
bool OpenWithWindowsProgram(HWND owner, const std::string& file, const std::string& directory);

// The association list of config\AutoExt.ini, held for the process: ReloadAssociations reads
// the file again (empty when there is none; an unreadable first line is reported), the list is
// read at its first use when it never was, and SaveAssociations writes it back and keeps it.
void ReloadAssociations(HWND owner);
const std::vector<association_file::Group>& Associations(HWND owner);
bool SaveAssociations(const std::vector<association_file::Group>& groups);

}  // namespace launch
