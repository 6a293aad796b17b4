// The wait cursor while a listing is read for a window.
#pragma once
#include <windows.h>

// Shows the wait cursor and releases mouse capture while a listing is read for a window.
class WaitCursor {
 public:
  explicit WaitCursor(bool active);
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR previous_ = nullptr;
  bool active_;
};
