// A list of the present drives to choose one from ("DialogTreeDrive").
#pragma once

class W_Win;

// Shows the drives with their letters; on OK *letter is the chosen drive ('A'-'Z').
bool AskDrive(W_Win* owner, const char* caption, char* letter);
