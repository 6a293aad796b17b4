// Reading the three kinds of listing into a FileEntryList: a directory, a list file (*.TFL)
// or an archive (through the archiver layer's binding).
#pragma once
#include <windows.h>

#include <string>

#include "core/file_entry.h"
#include "core/file_entry_list.h"

struct ReadRequest {
  const char* path = "";
  const char* wildcard = "*.*";
  bool showSystem = false;
  bool showHidden = false;
  bool reportErrors = true;
  HWND owner = nullptr;  // for messages and the wait cursor
  const ClassifyOptions* classes = nullptr;
  // List files: when given, the text of the box about missing names is put here instead of
  // shown, so that the caller can hand its window the new listing before any box runs a
  // message loop over it.
  std::string* missingReport = nullptr;
};

// A directory or root. False (and the message "ディレクトリが正しくありません" when reporting)
// when the path does not exist; false at once while another read of the list runs.
bool ReadDirectory(FileEntryList& list, const ReadRequest& request);
// A list file. False, listing unchanged, when it cannot be read or lacks the header line.
// Names that do not exist are reported in one message (or its text handed back, see
// ReadRequest::missingReport).
bool ReadListFile(FileEntryList& list, const ReadRequest& request);
// An archive file; false without a message when no usable binding exists.
bool ReadArchive(FileEntryList& list, const ReadRequest& request);
// Chooses by the kind of path: directory, list file, or else archive.
bool ReadListing(FileEntryList& list, const ReadRequest& request);

// Whether the path names a list file (extension TFL).
bool IsListFilePath(const char* path);
