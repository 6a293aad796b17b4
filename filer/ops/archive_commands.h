// The archive commands of a file list: packing the marked files ("ファイル圧縮"), restoring
// marked archives ("ファイル復元"), the conversions to and from self-extracting programs, the
// typed library command, and what copy, move and delete do when an archive is the
// source or the target.
#pragma once
#include <string>
#include <vector>

#include "filer/ops/operation_request.h"

struct FileEntry;

// 0xB420-0xB422, 0xB430-0xB432, the self-extracting conversions 0xB434 and 0xB435, and the
// library command 0xB700.
OperationOutcome RunArchiveCommand(const OperationRequest& request, int id);

// Copy or move with an archive on either side: from an archive view into a directory or
// another archive, or from a directory into an existing archive. False when neither side is an
// archive (the caller copies as usual); true when the command was handled here, also when it
// was refused or failed (each reports itself); what the window must read again goes into outcome.
bool CopyWithArchive(const OperationRequest& request, const std::string& target, bool move, OperationOutcome* outcome);

// True, after saying so, when the shown archive lies inside another one: it is a temporary
// copy, so a change made to it (packing into it, deleting, renaming or moving members out)
// would be thrown away with the copy, and files moved into it lost.
bool RefusedInNestedArchive(const OperationRequest& request);

// Deleting the chosen members of an archive view; a vanished archive takes the window to the
// archive's directory.
OperationOutcome DeleteArchiveMembers(const OperationRequest& request);

// Opens a member of the shown archive that is itself an archive or a list file: it is
// extracted into a fresh temporary directory and shown through request.site as the next level
// of the window's nesting stack. False (nothing left behind) when it cannot be extracted or
// read, or there is no window to show it.
bool EnterNestedArchive(const OperationRequest& request, const FileEntry& member);

// Files dropped on an archive view: packed into the shown archive (moved when move), each
// named relative to the folder it lies in. The archive is read again afterwards.
OperationOutcome PackDroppedFiles(const OperationRequest& request, const std::vector<std::string>& paths, bool move);

// What a drag out of an archive view hands on: the chosen members extracted into a fresh
// temporary directory of the window, named by their full paths there (a member below another
// chosen one only through it). Empty when nothing could be extracted (each failure reports
// itself).
std::vector<std::string> ExtractForDrag(const OperationRequest& request);
