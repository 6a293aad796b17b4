// The clipboard as a resource: one open session that is always closed, and the placing of a
// Shift-JIS text as CF_TEXT or of any block of bytes.
#pragma once
#include <windows.h>

#include <initializer_list>
#include <string_view>

class ClipboardSession {
 public:
  // Another program may hold the clipboard for a moment (a clipboard viewer reading what was
  // just put there), so opening is tried again for a short while before it counts as refused.
  explicit ClipboardSession(HWND owner);
  ~ClipboardSession() {
    if (open_) CloseClipboard();
  }
  ClipboardSession(const ClipboardSession&) = delete;
  ClipboardSession& operator=(const ClipboardSession&) = delete;

  bool IsOpen() const { return open_; }
  // Replaces the clipboard contents with text; false when the memory block cannot be had or
  // the clipboard refuses it (the old contents are then kept).
  bool PutText(std::string_view text);
  // Replaces the contents with one block of the format made of the parts one after another.
  // With emptyFirst the clipboard is emptied before (a first format); else the format is added.
  bool Put(UINT format, std::initializer_list<std::string_view> parts, bool emptyFirst = true);

 private:
  bool open_;
};

// The text shown when the clipboard cannot be used.
extern const char kClipboardUnavailable[];

// Puts the text on the clipboard, or shows kClipboardUnavailable; returns whether it worked.
bool CopyTextToClipboard(HWND owner, std::string_view text);
