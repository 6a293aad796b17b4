// The choosers operations open, made of the list layer's dialogs.
#pragma once

#include "filer/ops/choosers.h"

// The browse dialog, the tree dialog, the drive list and the network browser as one chooser.
DirectoryChooser& DialogChoosers();
