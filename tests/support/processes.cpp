/*
 * Takes a Toolhelp snapshot of all processes and compares each program file name
 * case-insensitively; the wait polls that snapshot through WaitFor, pumping messages between
 * checks.
 */
#include "tests/support/processes.h"

#include <tlhelp32.h>

#include "tests/support/pump.h"

namespace test_support {

std::vector<DWORD> ProcessIdsOf(const char* exeName) {
  std::vector<DWORD> ids;
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  // A failed snapshot yields no ids, which WaitUntilNoneRuns reads as none running.
  if (snap == INVALID_HANDLE_VALUE) return ids;
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snap, &entry); more; more = Process32Next(snap, &entry)) {
    if (lstrcmpiA(entry.szExeFile, exeName) == 0) ids.push_back(entry.th32ProcessID);
  }
  CloseHandle(snap);
  return ids;
}

bool WaitUntilNoneRuns(const char* exeName, DWORD limitMs) {
  return WaitFor([&] { return ProcessIdsOf(exeName).empty(); }, limitMs);
}

}  // namespace test_support
