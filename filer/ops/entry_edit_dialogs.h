// The dialogs of the small per-entry changes: "DialogGetFileRename", "DialogGetAttr" and
// "DialogSetTimeStamp".
#pragma once
#include <windows.h>

#include <string>

// The new name of an entry shown with its full path; name is the start text and receives the
// answer. With keepExtension only the part before the last '.' starts selected. False on Cancel.
bool AskNewName(HWND owner, const std::string& fullPath, bool keepExtension, std::string* name);

// The attributes (read-only, hidden, system, archive) for the entries; *attributes holds the
// start state and receives the answer (mask 0x27). False on Cancel.
bool AskAttributes(HWND owner, const char* name, DWORD* attributes);

// The time stamps to set. Each row starts with the given time; on OK *set tells which rows
// were ticked and times holds their values (local time). False on Cancel.
struct TimeStampAnswer {
  SYSTEMTIME times[3] = {};  // last write, creation, last access
  bool set[3] = {};
};
bool AskTimeStamps(HWND owner, TimeStampAnswer* answer);
