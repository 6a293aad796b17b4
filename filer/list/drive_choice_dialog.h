// A list of drive letters to choose one from ("DialogTreeDrive"): the present drives, or the
// letters no drive uses (for mapping a network share).
#pragma once

class W_Win;

enum class DriveListing { kPresent, kFree };

// Shows the letters; on OK *letter is the chosen one ('A'-'Z').
bool AskDrive(W_Win* owner, const char* caption, char* letter, DriveListing listing = DriveListing::kPresent);
