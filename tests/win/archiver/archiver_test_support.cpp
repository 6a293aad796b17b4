#include "tests/win/archiver/archiver_test_support.h"

#include <windows.h>

#include "core/settings_file.h"
#include "core/settings_table.h"
#include "core/sjis.h"
#include "filer/app/process_state.h"
#include "tests/support/scratch.h"

namespace archiver_test {

std::string StandInLibrary() {
  char exe[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, sizeof exe);
  std::string path(exe);
  // Two cuts at the last separator turn the executable's path into the folder two levels up.
  path.resize(sjis::FindLastSeparator(path));  // ...\win\tests
  path.resize(sjis::FindLastSeparator(path));  // ...\win
  return path + "\\standins\\TAR32.DLL";
}

std::string MakeProgramDir(const std::string& name) {
  const std::string dir = test_support::ScratchDir("archiver", name);
  // FALSE lets the copy overwrite a library left by an earlier run.
  CopyFileA(StandInLibrary().c_str(), (dir + "\\TAR32.DLL").c_str(), FALSE);
  sjis::CopyBounded(g_process.programDir, sizeof g_process.programDir, dir);
  return dir;
}

Settings DefaultSettings() {
  Settings s{};
  ApplySettingsDefaults(SettingsKeyTable(), &s);
  return s;
}

EnvSwitch::EnvSwitch(const char* name, const char* value) : name_(name) { SetEnvironmentVariableA(name, value); }
// Removes the variable rather than restoring an earlier value; name_ must outlive the object.
EnvSwitch::~EnvSwitch() { SetEnvironmentVariableA(name_, nullptr); }

}  // namespace archiver_test
