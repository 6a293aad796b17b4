#include "tests/support/unix_tools.h"

#include <windows.h>

#include <cstdlib>

#include "tests/support/pump.h"
#include "tests/support/scratch.h"

namespace test_support {

// Wine starts ELF files directly but gives no handle to wait on and no exit code: the shell
// writes the status into a file once the command has ended.
int RunUnix(const std::string& dir, const std::string& shellCommand, unsigned limitMs) {
  const std::string unixDir = UnixPathOf(dir);
  const std::string status = dir + "\\.unix_status";
  DeleteFileA(status.c_str());
  if (unixDir.empty() || unixDir.find('\'') != std::string::npos) return -1;
  std::string line = "/bin/sh -c \"cd '" + unixDir + "' && ( " + shellCommand +
                     ") > .unix_output 2>&1; echo $? > .unix_status.part; mv .unix_status.part .unix_status\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) return -1;
  if (process.hThread) CloseHandle(process.hThread);
  if (process.hProcess) CloseHandle(process.hProcess);
  if (!WaitFor([&] { return IsFile(status); }, limitMs)) return -1;
  const std::string text = ReadFileBytes(status);
  DeleteFileA(status.c_str());
  return text.empty() ? -1 : atoi(text.c_str());
}

}  // namespace test_support
