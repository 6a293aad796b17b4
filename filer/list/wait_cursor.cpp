/*
 * While active, shows the wait cursor and releases mouse capture, then restores the previous
 * cursor on destruction.
 */
#include "filer/list/wait_cursor.h"

WaitCursor::WaitCursor(bool active) : active_(active) {
  if (!active_) return;
  previous_ = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  ReleaseCapture();
}

WaitCursor::~WaitCursor() {
  if (active_) SetCursor(previous_);
}
