// The network browser ("DialogNetRes", "ﾈｯﾄﾜｰｸﾘｿｰｽ選択"): the network's resources as a tree that
// is kept for the run and in config\NetRes.ini between runs, with mapping a share to a drive
// letter, looking up a computer by name and removing entries. Its place on the screen is kept
// in config\NetRes.pos when NetResPos is on.
#pragma once

#include <string>

class W_Win;

// True on OK with the cursor node's remote name in *chosen.
bool ChooseNetworkResource(W_Win* owner, std::string* chosen);

// Forgets the tree and the logon of this run, so that the next dialog reads the file again.
void ForgetNetworkSession();
