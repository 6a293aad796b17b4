/*
 * Binds an archiver library's exported functions by name and wraps them in the filer's checks and
 * messages. Load brings the module in. BindEntryPoints looks up each export as the format's prefix
 * plus a fixed suffix and keeps the binding only when the silent version check passes. Unload
 * frees the module and clears every pointer. Listing runs Open, FindFirst, FindNext and Close
 * through Enumerate. Commands pass through RunReported, RunCommand and CallCommand, which keeps
 * the library's output when the caller gives no buffer. The window set by SetOwnerWindow is shared
 * by all bindings as the parent of their library calls and most of their messages.
 */
#include "filer/archive/archiver_binding.h"

#include "core/sjis.h"
#include "filer/app/process_state.h"
#include "framework/w_msgbox.h"
#include "framework/w_exact.h"
#include "filer/fs/name_refusal.h"

namespace archivers {

namespace {

// Stays null until SetOwnerWindow is called, so library calls and messages made earlier have no
// parent window.
HWND g_owner = nullptr;

// Example: a prefix P with the suffix GetVersion looks up PGetVersion, and an empty suffix gives
// the command function itself; a missing export yields null, which each wrapper checks.
template <typename Fn>
Fn EntryPoint(HMODULE module, const char* prefix, const char* suffix) {
  char name[64];
  sjis::FormatBounded(name, sizeof name, "%s%s", prefix, suffix);
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

ArchiveItem ItemOf(const ArchiveEntryRecord& r) {
  ArchiveItem item;
  // strnlen keeps each copy inside its fixed field even when the library leaves the field without
  // a terminating zero.
  item.path.assign(r.fileName, strnlen(r.fileName, sizeof r.fileName));
  item.originalSize = r.originalSize;
  item.compressedSize = r.compressedSize;
  item.ratio = r.ratio;
  item.dosDate = r.dosDate;
  item.dosTime = r.dosTime;
  item.attribute.assign(r.attribute, strnlen(r.attribute, sizeof r.attribute));
  item.method.assign(r.method, strnlen(r.method, sizeof r.method));
  return item;
}

}  // namespace

void SetOwnerWindow(HWND owner) { g_owner = owner; }
HWND OwnerWindow() { return g_owner; }

// Every export is optional; a null pointer makes its wrapper return failure or a neutral value
// instead of calling.
void ArchiverBinding::BindEntryPoints() {
  const char* p = info_.prefix;
  command_ = EntryPoint<CommandFn>(module_, p, "");
  getVersion_ = EntryPoint<VersionFn>(module_, p, "GetVersion");
  getRunning_ = EntryPoint<FlagFn>(module_, p, "GetRunning");
  getBackGroundMode_ = EntryPoint<FlagFn>(module_, p, "GetBackGroundMode");
  setBackGroundMode_ = EntryPoint<SetModeFn>(module_, p, "SetBackGroundMode");
  checkArchive_ = EntryPoint<CheckArchiveFn>(module_, p, "CheckArchive");
  configDialog_ = EntryPoint<ConfigDialogFn>(module_, p, "ConfigDialog");
  openArchive_ = EntryPoint<OpenArchiveFn>(module_, p, "OpenArchive");
  closeArchive_ = EntryPoint<CloseArchiveFn>(module_, p, "CloseArchive");
  findFirst_ = EntryPoint<FindFirstFn>(module_, p, "FindFirst");
  findNext_ = EntryPoint<FindNextFn>(module_, p, "FindNext");
  // A library older than info_.minimumVersion is freed again at once without a message; a library
  // without GetVersion counts as version 0.
  if (CheckVersion(false)) {
    usable_ = true;
  } else {
    Unload();
  }
}

void ArchiverBinding::ResetState() {
  loaded_ = false;
  usable_ = false;
}

bool ArchiverBinding::Load(const char* file) {
  // Clearing the flags first means a failed load leaves the binding unusable.
  ResetState();
  char path[kPathBufferSize];
  // A null file loads the format's own library file through ProgramFile; a given file is used as
  // it is.
  if (file) {
    sjis::CopyBounded(path, sizeof path, file);
  } else {
    ProgramFile(info_.libraryFile, path, sizeof path);
  }
  // The error mode is lowered only around LoadLibraryA, so a missing or unreadable file fails
  // without system error boxes; the previous mode is then restored.
  const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  module_ = LoadLibraryA(path);
  SetErrorMode(previous);
  if (!module_) return false;
  // loaded_ is set before the exports are bound because a failed version check calls Unload, which
  // frees the module only while loaded_ is true.
  file_ = path;
  loaded_ = true;
  BindEntryPoints();
  return true;
}

void ArchiverBinding::Unload() {
  // A second call after the module is gone only clears the fields again, since loaded_ is then
  // false.
  if (loaded_ && module_) FreeLibrary(module_);
  module_ = nullptr;
  command_ = nullptr;
  getVersion_ = nullptr;
  getRunning_ = getBackGroundMode_ = nullptr;
  setBackGroundMode_ = nullptr;
  checkArchive_ = nullptr;
  configDialog_ = nullptr;
  openArchive_ = nullptr;
  closeArchive_ = nullptr;
  findFirst_ = nullptr;
  findNext_ = nullptr;
  ResetState();
}

// The library's own windows may take the activation; the main window gets it back.
int ArchiverBinding::RunCommand(const char* commandLine, char* output, DWORD size) {
  const HWND owner = OwnerWindow();
  // The main window is made active and foreground again only when it was active before the call.
  const bool wasActive = owner && GetActiveWindow() == owner;
  const int result = CallCommand(owner, commandLine, output, size);
  if (wasActive) {
    SetFocus(owner);
    SetActiveWindow(owner);
    SetForegroundWindow(owner);
  }
  return result;
}

// The command function always gets a buffer: the filer's own when the caller gives none, kept
// as the library's account of what it did (a move reads which members it wrote).
int ArchiverBinding::CallCommand(HWND owner, const char* commandLine, char* output, DWORD size) {
  // With no buffer, the output goes into ownOutput_, kOwnOutputSize zero bytes, for LastOutput to
  // read later; a caller's buffer leaves ownOutput_ as an earlier call left it.
  if (!output) {
    ownOutput_.assign(kOwnOutputSize, '\0');
    output = ownOutput_.data();
    size = DWORD(ownOutput_.size() - 1);  // the last byte stays the end of the text
  }
  // Returns -1 when the command export is missing, which RunReported treats as failure without a
  // message.
  return command_ ? command_(owner, commandLine, output, size) : -1;
}

std::string ArchiverBinding::LastOutput() const {
  // Empty until the first call without a buffer; the text ends at its first zero byte.
  return ownOutput_.empty() ? std::string() : std::string(ownOutput_.data());
}

int ArchiverBinding::ConfigDialog(char* buffer, int mode) {
  return configDialog_ ? configDialog_(OwnerWindow(), buffer, mode) : 0;
}

// Formats without built command lines refuse what they do not offer and fail the rest.
bool ArchiverBinding::Extract(const char*, const char*, const std::vector<std::string>&, int, unsigned, const char*) {
  return false;
}

// A format that cannot pack has text in info_.noPack, which is shown as a message; otherwise the
// base still fails quietly. Delete, MakeSelfExtracting and Rename follow the same rule with their
// own texts.
bool ArchiverBinding::Pack(const char*, const char*, const std::vector<std::string>&, int, int, unsigned, const char*) {
  return info_.noPack ? Unsupported(info_.noPack) : false;
}

bool ArchiverBinding::Delete(const char*, const std::vector<std::string>&) {
  return info_.noDelete ? Unsupported(info_.noDelete) : false;
}

bool ArchiverBinding::MakeSelfExtracting(const char*, int) {
  return info_.noSelfExtracting ? Unsupported(info_.noSelfExtracting) : false;
}

bool ArchiverBinding::UnpackSelfExtracting(const char*, const char*) { return false; }

bool ArchiverBinding::Rename(const char*, const char*) {
  return info_.noRename ? Unsupported(info_.noRename) : false;
}

// Only the low word of the library's value counts; the result is -1 when the library is not loaded
// or lacks the export.
int ArchiverBinding::Version() { return loaded_ && getVersion_ ? LOWORD(getVersion_()) : -1; }

bool ArchiverBinding::CheckVersion(bool show) {
  // A missing version is read as 0, so it fails any positive minimum.
  const int version = Version() < 0 ? 0 : Version();
  if (version >= info_.minimumVersion) return true;
  if (show) {
    char text[512];
    // Versions are in hundredths: a version of 312 with a minimum of 320 is passed to
    // versionMessage as 3.12 and 3.2.
    sjis::FormatBounded(text, sizeof text, info_.versionMessage, version / 100.0, info_.minimumVersion / 100.0);
    W_MessageBox(OwnerWindow(), text, "Error!", MB_OK | MB_ICONEXCLAMATION);
  }
  return false;
}

int ArchiverBinding::CheckBusy() {
  // Returns 1 when the library is free or cannot tell; returns 0 when it is busy, with a message
  // only when the format has busy text.
  if (!getRunning_ || !getRunning_()) return 1;
  if (info_.busyMessage) W_MessageBox(nullptr, info_.busyMessage, "Message!", MB_OK | MB_ICONEXCLAMATION);
  return 0;
}

// The library takes code page names: an archive whose name the code page cannot hold is
// reached through its short name, or not at all.
HANDLE ArchiverBinding::Open(const char* path, DWORD mode) {
  std::string reachable;
  // Null when the binding is unusable, lacks OpenArchive, or the path cannot be put in the code
  // page; otherwise the library gets the reachable form, not path.
  if (!usable_ || !openArchive_ || !CodePagePath(path, &reachable)) return nullptr;
  return openArchive_(OwnerWindow(), reachable.c_str(), mode);
}

bool ArchiverBinding::Close(HANDLE archive) { return closeArchive_ && closeArchive_(archive) == 0; }

bool ArchiverBinding::FindFirst(HANDLE archive, const char* pattern, ArchiveEntryRecord* record) {
  return findFirst_ && findFirst_(archive, pattern, record) == 0;
}

bool ArchiverBinding::FindNext(HANDLE archive, ArchiveEntryRecord* record) {
  return findNext_ && findNext_(archive, record) == 0;
}

// Unlike CheckBusy, this shows nothing, so listings can ask it quietly.
bool ArchiverBinding::Usable() { return usable_ && !(getRunning_ && getRunning_()); }

bool ArchiverBinding::CheckArchive(const char* path, int mode) {
  std::string reachable;
  return usable_ && checkArchive_ && CodePagePath(path, &reachable) && checkArchive_(reachable.c_str(), mode) != 0;
}

// Uses mode 0, where ArchiveAccepted uses mode 1; a library without CheckArchive takes every file.
bool ArchiverBinding::AcceptsFile(const char* path) { return checkArchive_ ? CheckArchive(path, 0) : true; }

bool ArchiverBinding::Enumerate(const char* path, const std::function<bool(const ArchiveItem&)>& member) {
  HANDLE archive = Open(path, 0);
  if (!archive) return false;
  ArchiveEntryRecord record;
  // A false from the callback stops the walk early; once opened, the archive is closed in every
  // case.
  for (bool found = FindFirst(archive, "*", &record); found; found = FindNext(archive, &record))
    if (!member(ItemOf(record))) break;
  Close(archive);
  // True even when no member was found or the walk was stopped, since only opening can fail.
  return true;
}

bool ArchiverBinding::Unsupported(const char* text) {
  W_MessageBox(OwnerWindow(), text, "Message!", MB_OK | MB_ICONEXCLAMATION);
  return false;
}

bool ArchiverBinding::BaseDirectoryRefused() {
  W_MessageBox(OwnerWindow(), "基準ﾃﾞｨﾚｸﾄﾘが不適切です", "Error!", MB_OK | MB_ICONEXCLAMATION);
  return false;
}

// A file the library's check rejects is reported by name, and the result is false.
bool ArchiverBinding::ArchiveAccepted(const char* archive) {
  if (CheckArchive(archive, 1)) return true;
  char text[512];
  sjis::FormatBounded(text, sizeof text, "書庫ファイル %s は\n圧縮ファイルでないか、データが破壊されています", archive);
  W_MessageBox(OwnerWindow(), text, "Error!", MB_OK | MB_ICONEXCLAMATION);
  return false;
}

bool ArchiverBinding::RunReported(const std::string& commandLine) {
  // A command line holding a name the code page cannot carry exactly is refused before the library
  // sees it.
  const std::string inexact = InexactNameIn(commandLine);
  if (!inexact.empty()) {
    RefuseInexactName(OwnerWindow(), inexact);
    return false;
  }
  // Background mode is switched off before each command when the library offers the switch.
  if (setBackGroundMode_) setBackGroundMode_(FALSE);
  const int result = RunCommand(commandLine.c_str());
  // Positive codes get a message from ErrorText; a negative result, such as a missing command
  // export, fails without one.
  if (result > 0) W_MessageBox(OwnerWindow(), ErrorText(result), nullptr, MB_OK | MB_ICONEXCLAMATION);
  return result == 0;
}

CurrentDirectoryScope::CurrentDirectoryScope(const char* directory) {
  // A null or empty directory changes nothing, and the destructor then restores nothing.
  if (!directory || !*directory) return;
  const DWORD n = ExactGetCurrentDirectory(sizeof previous_, previous_);
  // The previous directory counts as saved only when it fit the buffer; the destructor restores it
  // only then, even when entering failed.
  saved_ = n > 0 && n < sizeof previous_;
  entered_ = ExactSetCurrentDirectory(directory) != FALSE;
}

CurrentDirectoryScope::~CurrentDirectoryScope() {
  if (saved_) ExactSetCurrentDirectory(previous_);
}

const char* ErrorText(int code) {
  static const struct {
    int first, last;
    const char* text;
  } kTexts[] = {
      {267, 267, "ディレクトリーを作成できません"},
      {0x8005, 0x8005, "圧縮・解凍先の空き容量が足りません"},
      {0x8006, 0x8006, "圧縮・解凍先に書き込み禁止ファイルが存在します"},
      {0x800E, 0x800E, "圧縮・解凍先により新しいファイルが存在します"},
      {0x800C, 0x800D, "ファイルが壊れているか、読み込めません"},
      {0x8014, 0x8019, "ファイルが壊れているか、読み込めません"},
      {0x801D, 0x801E, "メモリーが足りません"},
  };
  // The first range holding the code wins; codes in no range, negative ones included, get the
  // general text.
  for (const auto& t : kTexts)
    if (code >= t.first && code <= t.last) return t.text;
  return "ファイルの圧縮・解凍でエラーが発生しました";
}

}  // namespace archivers
