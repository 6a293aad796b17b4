#include "filer/app/colour_dialog.h"

bool RunColourDialog(W_Win*, Settings*) { return false; }
