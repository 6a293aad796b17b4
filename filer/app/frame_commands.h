// Commands the file list's executor runs on behalf of the frame: ending the program or the
// session, the window commands and switching between instances.
#pragma once

// Runs the command when it is one of them; false otherwise.
bool RunFrameCommand(int id);
