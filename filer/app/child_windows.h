// The identifiers of the main window's four children.
#pragma once

enum ChildId { kButtonBarId = 513, kDriveBarId = 514, kInfoWindowId = 515, kFileListId = 516 };
