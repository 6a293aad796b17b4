// Deleting entries: through the recycle bin in one shell call, or by the filer itself entry by
// entry with its questions for protected files and directories, the status window and the
// error log; and removing a whole tree.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

struct Settings;

// One entry of a deletion: its full path (never cut to a buffer size, so that a long path
// fails instead of naming another file) and its attributes.
struct DeleteItem {
  std::string path;
  uint32_t attributes = 0;
  bool IsDirectory() const { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
  bool IsProtected() const { return (attributes & 0x07) != 0; }
};
using DeleteList = std::vector<DeleteItem>;

// The settings the deletion reads.
struct DeleteOptions {
  bool checkDirectories = true;  // ChkDelDir
  bool checkProtected = true;    // ChkDelSys
  bool deleteByDefault = false;  // DelMethod
  bool applyToRest = false;      // DelNext
};
DeleteOptions DeleteOptionsFrom(const Settings& settings);

// The items followed, for each directory among them, by everything below it (each directory
// before its contents). Directories that are reparse points are listed but not entered.
DeleteList WithContents(const DeleteList& items);

// Results of DeleteOneItem.
constexpr int kDeleteFailed = 0;
constexpr int kDeleteDone = 1;
constexpr int kDeleteProtected = 2;
constexpr int kDeleteIsDirectory = 5;

// One shell delete (undo allowed, no shell confirmation) over the items, after the one combined
// question about directories and protected files. directory is made current first. 1 when the
// shell reports success (an item still there afterwards is logged), 0 otherwise.
int RecycleEntries(HWND window, const DeleteList& items, const char* directory, const DeleteOptions& options);

// Deletes the items (as WithContents lists them) by the filer itself. 1 when it ran to its
// end, 0 when it was stopped.
int DeleteEntries(HWND window, const DeleteList& items, const char* directory, const DeleteOptions& options,
                  bool skipProtectedQuestions, bool skipDirectoryQuestions);

// Deletes one file (or, when forced, one empty directory). A file with any of the attributes
// read-only, hidden or system is only deleted when forced; on failure it gets its attributes
// back and, with report, the error box is shown.
int DeleteOneItem(HWND window, const char* path, bool force, bool viaRecycle, bool report);

// Deletes everything below directory, then directory itself; true when all of it went.
bool RemoveTree(HWND window, const char* directory, bool force, bool viaRecycle, bool report);

// Called before each entry of DeleteEntries is handled, with the status window (for tests that
// press its buttons). Returns the previous hook.
using DeleteEntryHook = void (*)(HWND statusWindow, size_t index);
DeleteEntryHook SetDeleteEntryHook(DeleteEntryHook hook);
