// The plug-in dialogs: "DialogSetFpp" edits the slot table, "DialogRunFpp" chooses a slot to run.
#pragma once
#include <string>

class FppHost;
class W_Win;

// Edits the host's slots in place; "設定..." and "説明..." take the fields into the table and
// reload the libraries first. True on OK (the caller then writes FPP.ini and reloads).
bool EditFppSlots(W_Win* owner, FppHost* host);

// The slot (0-7) chosen to run and the option text of its row (at most 64 characters); false
// on Cancel.
bool ChooseFppSlot(W_Win* owner, FppHost& host, int* slot, std::string* options);
