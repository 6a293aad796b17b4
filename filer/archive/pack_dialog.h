// "DialogGetPackFileMulti": the archive to pack into, its format and the format's options.
#pragma once
#include "filer/archive/archive_actions.h"

class DirectoryChooser;
class HistoryList;
class W_Win;

namespace archivers {

struct PackDialogRequest {
  const char* targetText = "";    // the line naming what is packed
  const char* currentDir = "";    // the directory field's first text; relative names join it
  const char* initialName = "";   // the archive name's first text
  HistoryList* history = nullptr; // offered in the name's list; the answer is added to it
  DirectoryChooser* choosers = nullptr;  // the browse and tree buttons' dialogs; none: they do nothing
};

// Runs the dialog; true on OK with *request filled (archive path with the format's extension
// when the name had none, type, level or method, flags and extra switches). Only formats with a
// loaded library can be chosen.
bool AskPackRequest(W_Win* owner, const PackDialogRequest& dialogRequest, PackRequest* request);

}  // namespace archivers
