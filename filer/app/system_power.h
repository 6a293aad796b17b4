// Ending the Windows session or suspending the machine: the calls go through a seam that
// tests replace, so that no test can ever log off, restart or shut down anything.
#pragma once
#include <windows.h>

struct SystemPowerCalls {
  BOOL(WINAPI* exitWindowsEx)(UINT flags, DWORD reason);
  BOOL(WINAPI* setSystemPowerState)(BOOL suspend, BOOL force);
  // Enables (true) "SeShutdownPrivilege" in the process token, or puts it back in the state it
  // had before (false). Failures are ignored by the callers.
  void (*shutdownPrivilege)(bool enable);
};

// The calls in force; SetSystemPowerCalls returns the previous set.
const SystemPowerCalls& CurrentSystemPowerCalls();
SystemPowerCalls SetSystemPowerCalls(const SystemPowerCalls& calls);

// The system commands 0xB902-0xB906 (log-off, restart, shutdown, hibernate) with their
// confirmations and failure texts. owner is the box owner; true when the id was one of them.
bool RunSessionCommand(int id, HWND owner);
