/*
 * Runs log-off, restart, shutdown and hibernate through a replaceable set of function pointers,
 * g_calls, so that the real Win32 calls can be swapped out. RunSessionCommand looks up the id and
 * asks for confirmation. A session-ending command then sends WM_QUERYENDSESSION through SendToAll,
 * enables the shutdown privilege around ExitWindowsEx and restores it afterwards. Hibernation
 * calls SetSystemPowerState instead. When a session-ending call succeeds, the program's own main
 * window is posted WM_CLOSE.
 */
#include "filer/app/system_power.h"

#include "filer/app/instances.h"
#include "filer/app/process_state.h"
#include "framework/w_msgbox.h"

namespace {

// The state the shutdown privilege had before it was enabled; disabling puts back only that,
// so privileges the process holds for other reasons stay as they were.
TOKEN_PRIVILEGES g_previousShutdownState = {};
// Set only when the enabling AdjustTokenPrivileges returned nonzero; disabling does nothing unless
// it is set, so a second disable is harmless.
bool g_shutdownStateSaved = false;

// If the token cannot be opened, nothing changes, including the saved flag.
void RealShutdownPrivilege(bool enable) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) return;
  if (enable) {
    TOKEN_PRIVILEGES tp = {};
    tp.PrivilegeCount = 1;
    tp.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    DWORD length = 0;
    // When the lookup fails, the saved flag keeps whatever value it had before.
    if (LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &tp.Privileges[0].Luid))
      g_shutdownStateSaved = AdjustTokenPrivileges(token, FALSE, &tp, sizeof g_previousShutdownState,
                                                   &g_previousShutdownState, &length) != 0;
  } else if (g_shutdownStateSaved) {
    AdjustTokenPrivileges(token, FALSE, &g_previousShutdownState, 0, nullptr, nullptr);
    g_shutdownStateSaved = false;
  }
  CloseHandle(token);
}

BOOL WINAPI RealSetSystemPowerState(BOOL suspend, BOOL force) {
  // Looked up at run time: newer systems no longer export it.
  using Fn = BOOL(WINAPI*)(BOOL, BOOL);
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  Fn fn = kernel ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(kernel, "SetSystemPowerState")))
                 : nullptr;
  // FALSE when kernel32 does not export the function, which RunSessionCommand then reports as a
  // failure.
  return fn ? fn(suspend, force) : FALSE;
}

SystemPowerCalls g_calls = {ExitWindowsEx, RealSetSystemPowerState, RealShutdownPrivilege};

struct SessionCommand {
  int id;
  const char* confirmation;
  const char* failure;
  bool endsSession;  // ExitWindowsEx rather than SetSystemPowerState
};

// Searched linearly by id; 0xB905 has no row, so RunSessionCommand returns false for it.
const SessionCommand kSessionCommands[] = {
    {0xB902, "ログオフします", "ログオフ出来ません。", true},
    {0xB903, "Windowsを再起動します", "Windowsシャットダウンの権限がありません。", true},
    {0xB904, "Windowsを終了します", "Windowsシャットダウンの権限がありません。", true},
    {0xB906, "休止状態に入ります", "休止状態に入れません", false},
};

UINT ExitFlags(int id) {
  switch (id) {
    case 0xB902: return EWX_LOGOFF;
    case 0xB903: return EWX_REBOOT;
    // Reached for 0xB904 only, because the hibernate row never calls ExitFlags; a windowsVersion
    // below 500 picks EWX_SHUTDOWN.
    default: return g_process.windowsVersion < 500 ? EWX_SHUTDOWN : EWX_POWEROFF;
  }
}

}  // namespace

const SystemPowerCalls& CurrentSystemPowerCalls() { return g_calls; }

// Returns the replaced set so that a caller can put it back later.
SystemPowerCalls SetSystemPowerCalls(const SystemPowerCalls& calls) {
  SystemPowerCalls previous = g_calls;
  g_calls = calls;
  return previous;
}

bool RunSessionCommand(int id, HWND owner) {
  const SessionCommand* command = nullptr;
  for (const SessionCommand& c : kSessionCommands) {
    if (c.id == id) command = &c;
  }
  // False only for an unknown id; a cancelled confirmation still counts as handled and returns
  // true.
  if (!command) return false;
  if (W_MessageBox(owner, command->confirmation, "Windows", MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
    return true;
  BOOL ok;
  if (command->endsSession) {
    // The replies are not checked, so no window can veto the command here.
    SendToAll(WM_QUERYENDSESSION, 0, 0);
    g_calls.shutdownPrivilege(true);
    ok = g_calls.exitWindowsEx(ExitFlags(id), 0);
    // Restored whether or not ExitWindowsEx succeeded.
    g_calls.shutdownPrivilege(false);
  } else {
    // suspend FALSE asks for hibernation rather than sleep, and force FALSE does not force it.
    ok = g_calls.setSystemPowerState(FALSE, FALSE);
  }
  if (!ok) {
    W_MessageBox(owner, command->failure, "", MB_OK | MB_ICONEXCLAMATION);
  } else if (command->endsSession && OwnMainWindow()) {
    PostMessageA(OwnMainWindow(), WM_CLOSE, 0, 0);
  }
  return true;
}
