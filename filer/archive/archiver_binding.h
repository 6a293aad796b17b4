// One outside archiver library bound at run time: its entry points looked up by name, its
// version checked, and the filer's requests turned into its command lines. The operations are
// virtual in a fixed order; a format overrides what differs from the common behaviour.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/archive_entry_record.h"
#include "filer/archive/archive_listing.h"

struct Settings;

namespace archivers {

// Archive type codes.
enum ArchiveType { kNoType = 0, kLha = 1, kZip = 2, kTar = 3, kArj = 4, kCab = 5, kRar = 7 };

// What tells one library from another.
struct LibraryInfo {
  const char* libraryFile;        // "TAR32.DLL"
  uint8_t Settings::*useSetting;  // UseDll_Tar
  const char* prefix;             // "Tar": command function; prefix + suffix: the others
  int minimumVersion;             // GetVersion value (x100)
  const char* versionMessage;     // two numbers: the version found and the minimum
  const char* busyMessage;        // null: none
  int type;                       // ArchiveType, 0 for ISH
  int versionSlot;                // place in the version box
  // Texts of the operations the format does not offer (null: offered).
  const char* noPack;
  const char* noDelete;
  const char* noRename;
  const char* noSelfExtracting;
};

class ArchiverBinding : public ArchiveBinding {
 public:
  explicit ArchiverBinding(const LibraryInfo& info) : info_(info) {}

  virtual void BindEntryPoints();
  virtual void ResetState();
  // Maps the library (file null: the program directory's library of this format).
  virtual bool Load(const char* file = nullptr);
  virtual void Unload();
  virtual int RunCommand(const char* commandLine, char* output = nullptr, DWORD size = 0);
  virtual int ConfigDialog(char* buffer, int mode);
  virtual bool Extract(const char* archive, const char* destination, const std::vector<std::string>& files,
                       int method, unsigned flags, const char* extra);
  virtual bool Pack(const char* archive, const char* baseDirectory, const std::vector<std::string>& files,
                    int method, int level, unsigned flags, const char* extra);
  virtual bool Delete(const char* archive, const std::vector<std::string>& files);
  virtual bool MakeSelfExtracting(const char* archive, int type);
  // The self-extracting program back into an archive named newArchive (LHA only).
  virtual bool UnpackSelfExtracting(const char* program, const char* newArchive);
  virtual bool Rename(const char* archive, const char* renameRule);
  virtual bool CheckVersion(bool show);
  virtual int CheckBusy();
  // CheckArchive (path, mode); false when the entry point is missing.
  virtual bool CheckArchive(const char* path, int mode);
  virtual HANDLE Open(const char* path, DWORD mode);
  virtual bool Close(HANDLE archive);
  virtual bool FindFirst(HANDLE archive, const char* pattern, ArchiveEntryRecord* record);
  virtual bool FindNext(HANDLE archive, ArchiveEntryRecord* record);
  virtual int CanBrowse() { return 1; }
  // A second library the binding owns (ZIP's packing library), loaded by its own setting.
  virtual ArchiverBinding* Companion() { return nullptr; }

  // The list's view of the binding.
  bool Usable() override;
  bool AcceptsFile(const char* path) override;
  bool Enumerate(const char* path, const std::function<bool(const ArchiveItem&)>& member) override;

  const LibraryInfo& Info() const { return info_; }
  bool Loaded() const { return loaded_; }
  bool IsUsable() const { return usable_; }
  // GetVersion's value, or -1 when not loaded.
  int Version();
  // What the library wrote into the filer's own output buffer at its last command.
  std::string LastOutput() const;

  // The message of a refused operation (title "Message!"); always false.
  bool Unsupported(const char* text);
  // A base directory that cannot be made current, reported (title "Error!"); always false.
  bool BaseDirectoryRefused();
  // CheckArchive (path, 1) before a command; a refusal is reported.
  bool ArchiveAccepted(const char* archive);
  // Background mode off, the command run, a positive result reported; true on success.
  bool RunReported(const std::string& commandLine);

 protected:
  // The library's command function itself; -1 when it is missing.
  virtual int CallCommand(HWND owner, const char* commandLine, char* output, DWORD size);

  using CommandFn = int(WINAPI*)(HWND, LPCSTR, LPSTR, DWORD);
  using VersionFn = WORD(WINAPI*)();
  using FlagFn = BOOL(WINAPI*)();
  using SetModeFn = BOOL(WINAPI*)(BOOL);
  using CheckArchiveFn = BOOL(WINAPI*)(LPCSTR, int);
  using ConfigDialogFn = BOOL(WINAPI*)(HWND, LPSTR, int);
  using OpenArchiveFn = HANDLE(WINAPI*)(HWND, LPCSTR, DWORD);
  using CloseArchiveFn = int(WINAPI*)(HANDLE);
  using FindFirstFn = int(WINAPI*)(HANDLE, LPCSTR, ArchiveEntryRecord*);
  using FindNextFn = int(WINAPI*)(HANDLE, ArchiveEntryRecord*);

  const LibraryInfo& info_;
  CommandFn command_ = nullptr;
  VersionFn getVersion_ = nullptr;
  FlagFn getRunning_ = nullptr;
  FlagFn getBackGroundMode_ = nullptr;
  SetModeFn setBackGroundMode_ = nullptr;
  CheckArchiveFn checkArchive_ = nullptr;
  ConfigDialogFn configDialog_ = nullptr;
  OpenArchiveFn openArchive_ = nullptr;
  CloseArchiveFn closeArchive_ = nullptr;
  FindFirstFn findFirst_ = nullptr;
  FindNextFn findNext_ = nullptr;
  bool loaded_ = false, usable_ = false;
  HMODULE module_ = nullptr;
  std::string file_;

 private:
  static constexpr size_t kOwnOutputSize = 64 * 1024;
  std::vector<char> ownOutput_;
};

// Makes a directory current for the life of the object and then goes back; Entered() tells
// whether it could be made current (an empty directory leaves the current one).
class CurrentDirectoryScope {
 public:
  explicit CurrentDirectoryScope(const char* directory);
  ~CurrentDirectoryScope();
  bool Entered() const { return entered_; }

 private:
  char previous_[MAX_PATH] = {};
  bool entered_ = true, saved_ = false;
};

// The text shown for a library's positive result code.
const char* ErrorText(int code);

// The owner window of every binding (the main window).
void SetOwnerWindow(HWND owner);
HWND OwnerWindow();

}  // namespace archivers
