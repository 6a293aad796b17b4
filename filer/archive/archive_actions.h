// What the filer does with archives through the bound libraries: extracting members or whole
// archives, packing files, deleting members, moving members from one archive into another, and
// the questions before anything at the destination is replaced.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

struct Settings;

namespace archivers {

class ArchiverBinding;

// A member chosen in an archive view, with what the flows need to know of it.
struct ChosenMember {
  std::string path;  // as the archive stores it
  bool directory = false;
  double size = 0;
};

// What "DialogGetPackFileMulti" (or a copy into an archive) asks for.
struct PackRequest {
  std::string archive;        // full path
  std::string baseDirectory;  // the files are named relative to it
  int type = 0;               // ArchiveType of the new or existing archive
  int level = 0;              // LHA: method 5-7; others: compression level
  unsigned flags = 0;         // option flags of the packing (archive_cmd::Flags)
  std::string extra;          // extra switches
};

// The binding of an archive after the checks every archive action starts with: busy, version
// and the library's own check of the file. Null when one fails (each reports itself).
ArchiverBinding* PrepareArchive(HWND owner, const char* archive);

// The overwrite questions. files are the paths (relative to target) that the action would
// write; directories are expanded by the caller. TAR and ZIP always replace (6) after one
// Yes/No over the names found; LHA asks in "DialogCheckOverWritePacked" (4, 5 or 6); other
// formats keep method. 0: cancelled.
int AskOverwriteOnExtract(HWND owner, int method, const std::vector<std::string>& files, const char* target,
                          ArchiverBinding* binding);
int AskOverwriteInArchive(HWND owner, int method, const std::vector<std::string>& files, const char* archive,
                          ArchiverBinding* binding);

// Extracts the chosen members (directories with everything below them, looked up in all) into
// target; a move then deletes from the archive only the members that the library's output
// names and whose file at the target holds the member's bytes (extraction_proof.h). True when
// the library reported success; *archiveGone (when given) tells whether the move emptied and
// so removed the archive.
bool ExtractMembers(HWND owner, const char* archive, const std::vector<ChosenMember>& chosen,
                    const std::vector<ChosenMember>& all, const char* target, bool move, const Settings& settings,
                    bool* archiveGone = nullptr);

// Deletes the members. *archiveGone tells whether the library removed the emptied archive.
bool DeleteMembers(HWND owner, const char* archive, const std::vector<ChosenMember>& chosen, bool* archiveGone);

// Extracts every member of the archive into target after the space and overwrite questions.
bool ExtractAll(HWND owner, const char* archive, const char* target, const Settings& settings);

// Packs files (relative to request.baseDirectory) into request.archive after the overwrite
// question. The library refuses what its format cannot do.
bool PackFiles(HWND owner, const PackRequest& request, const std::vector<std::string>& files, const Settings& settings);

// Moves or copies members of one archive into another through a fresh temporary directory
// below the settings' TempDir; a move then deletes from the source only the members whose
// bytes the target archive holds; *archiveGone as for ExtractMembers.
bool CopyMembersToArchive(HWND owner, const char* source, const std::vector<ChosenMember>& chosen,
                          const char* targetArchive, bool move, const Settings& settings,
                          bool* archiveGone = nullptr);

// Whether a library that can pack is loaded (else the packing command only explains).
bool AnyPackingLibrary();

// A fresh directory below the settings' TempDir (or the system's temporary directory); empty
// when none could be made.
std::string MakeTemporaryDirectory(const Settings& settings);

}  // namespace archivers
