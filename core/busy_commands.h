// What the main window does with a command that arrives while its file list runs an operation
// (a copy, a deletion, a dialog of a command: anything that pumps messages under it). A second
// operation started then would work on the files and the listing the first one is using.
#pragma once

namespace busy_commands {

enum class WhileBusy {
  Run,     // notifications and bookkeeping that the running operation itself may send
  Defer,   // requests of other instances that rebuild the windows: run once the list is idle
  Refuse,  // every command that starts something of its own
};

WhileBusy MainCommandWhileBusy(int id);

}  // namespace busy_commands
