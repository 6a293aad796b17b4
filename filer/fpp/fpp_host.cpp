/*
 * Loads the plug-in DLLs named by the slot table, calls into them and gives them host callbacks
 * for choosing a directory or a file. FppLibrary owns one loaded module with its entry points; it
 * calls FppInit after loading and FppUninit before freeing. FppHost owns the list of libraries and
 * keeps one non-owning pointer per slot, so slots naming the same full path share one load. Calls
 * into a plug-in run inside CallScope. An unload asked for during such a call is deferred and done
 * as a Reload when the outermost call ends.
 */
#include "filer/fpp/fpp_host.h"

#include <cstring>

#include <mbstring.h>

#include <string_view>

#include "core/exact_name.h"
#include "core/sjis.h"
#include "filer/list/dialog_choosers.h"
#include "filer/ops/dir_prompt.h"
#include "framework/w_file.h"
#include "framework/w_filedlg.h"
#include "framework/w_win.h"
#include "framework/w_exact.h"

namespace {

template <class Fn>
Fn Entry(HMODULE module, const char* name) {
  // Casting through void* turns the FARPROC into the requested type. A missing export gives a null
  // pointer, which the calls below check before use.
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Full paths compare case-insensitively with double-byte characters taken as units.
bool SamePath(const std::string& a, const std::string& b) {
  return _mbsicmp(reinterpret_cast<const unsigned char*>(a.c_str()), reinterpret_cast<const unsigned char*>(b.c_str())) == 0;
}

// A chosen path into the plug-in's result buffer of kFppBrowseResultSize bytes: 1, or 0 with
// the buffer untouched when the path does not fit whole (a cut path would name another file).
int HandOver(char* result, std::string_view path) {
  // For example, with a buffer of N bytes, a path of N-1 bytes fits with its zero, while a path of
  // N bytes returns 0.
  if (path.size() >= kFppBrowseResultSize) return 0;
  sjis::CopyBounded(result, kFppBrowseResultSize, path);
  return 1;
}

int WINAPI BrowseDirectory(HWND owner, char* result, const char* initialDirectory, const char* title) {
  if (!result) return 0;
  DirPromptRequest request;
  request.title = "ﾃﾞｨﾚｸﾄﾘ 指定";
  request.label = title ? title : "";
  request.initial = initialDirectory ? initialDirectory : "";
  request.currentDir = initialDirectory ? initialDirectory : "";
  request.choosers = &DialogChoosers();
  DirPromptAnswer answer;
  // Cancel or an empty answer returns 0 and leaves result untouched.
  if (!AskDirectory(W_Win::GetWin(owner), request, &answer) || !answer.directory[0]) return 0;
  return HandOver(result, answer.directory);
}

int WINAPI BrowseFile(HWND owner, char* result, const char* initialDirectory, const char*, const char* title) {
  if (!result) return 0;
  char path[W_FileDlg::kNameSize] = {};
  // Plug-ins also ask for files to write (a report to save): the name need not exist yet.
  W_OpenDlg dialog(owner, nullptr, title, false);
  if (initialDirectory && *initialDirectory) dialog.SetInitialDirectory(initialDirectory);
  if (!dialog.Execute(path, sizeof path)) return 0;
  return HandOver(result, path);
}

const FppHostServices kServices = {kFppServicesVersion, &BrowseDirectory, &BrowseFile};

}  // namespace

const FppHostServices* FilerFppServices() { return &kServices; }

// ---- FppLibrary

std::unique_ptr<FppLibrary> FppLibrary::Load(const std::string& path, const FppHostServices* services) {
  // Keeps the system's error box from appearing for a missing or broken DLL; the previous mode is
  // restored right after.
  const UINT previous = SetErrorMode(SEM_NOOPENFILEERRORBOX);
  HMODULE module = LoadLibraryA(path.c_str());
  SetErrorMode(previous);
  if (!module) return nullptr;
  std::unique_ptr<FppLibrary> lib(new FppLibrary);
  lib->module_ = module;
  lib->path_ = path;
  lib->ifVersion_ = Entry<FppIFVersionFn>(module, "FppIFVersion");
  lib->init_ = Entry<FppInitFn>(module, "FppInit");
  lib->uninit_ = Entry<FppUninitFn>(module, "FppUninit");
  lib->run_ = Entry<FppRunFn>(module, "FppRun");
  lib->setConfig_ = Entry<FppSetConfigFn>(module, "FppSetConfig");
  lib->getVersion_ = Entry<FppGetVersionFn>(module, "FppGetVersion");
  lib->getLibName_ = Entry<FppGetLibNameFn>(module, "FppGetLibName");
  // A library without FppInit is still kept.
  if (lib->init_) lib->init_(0, services);
  return lib;
}

FppLibrary::~FppLibrary() {
  if (!module_) return;
  // FppUninit runs while the module is still mapped, before FreeLibrary.
  if (uninit_) uninit_();
  FreeLibrary(module_);
}

bool FppLibrary::LibName(std::string* name) const {
  if (!getLibName_) return false;
  char buffer[kFppLibNameSize] = {};
  if (!getLibName_(buffer, sizeof buffer)) return false;
  // Zeroing the last byte bounds the string even when the plug-in fills the buffer without a
  // terminator.
  buffer[sizeof buffer - 1] = '\0';
  *name = buffer;
  return true;
}

int FppLibrary::SetConfig(HWND owner) const { return setConfig_ ? setConfig_(owner) : 0; }

bool FppLibrary::Run(HWND owner, const char* directory, const char* cursorName, const char* markedNames,
                     const char* options) const {
  if (!run_) return false;
  // The plug-in's result is ignored; true only means the entry point exists.
  run_(owner, directory, cursorName, markedNames, options);
  return true;
}

// ---- FppHost

bool FppTargetFor(const std::string& directory, const FileEntry* cursor, const std::vector<const FileEntry*>& marked,
                  FppRunTarget* target, std::string* refused) {
  refused->clear();
  const auto codePageName = [&](const FileEntry& e) {
    const std::string name(e.NamePart());
    // A name with no exact code-page form falls back to its 8.3 short name, unless that name is
    // empty, has an exact-name piece, or the entry is the parent.
    if (!HasInexactName(name)) return name;
    if (e.shortName[0] && !exactname::HasPiece(e.shortName) && !e.IsParent()) return std::string(e.shortName);
    // Only the first refusal is kept. The refused name becomes an empty string in the list, so
    // positions still match marked.
    if (refused->empty()) *refused = name;
    return std::string();
  };
  *target = FppRunTarget();
  // The directory is checked before any name, so a refused directory is the one refused reports.
  if (!CodePagePath(directory, &target->directory)) *refused = directory;
  if (cursor) target->cursorName = codePageName(*cursor);
  for (const FileEntry* e : marked) target->markedNames.push_back(codePageName(*e));
  return refused->empty();
}

std::string FppMarkedBlock(const std::vector<std::string>& names) {
  std::string block;
  for (const std::string& n : names) {
    block += n;
    block += '\0';
  }
  // For example, {"a","b"} gives "a\0b\0\0".
  block += '\0';  // the final zero; with no names this is the empty string
  return block;
}

FppHost::FppHost(const std::string& programDir, const FppHostServices* services)
    : programDir_(programDir), configPath_(FppLibraryPath("fpp\\FPP.ini", programDir)), services_(services),
      slots_(DefaultFppSlots(programDir)) {
  Reload();
}

// Marks a call into a plug-in; a reload asked for meanwhile runs when the outermost call ends,
// with the plug-in's code no longer on the stack.
class FppHost::CallScope {
 public:
  explicit CallScope(FppHost* host) : host_(host) { ++host_->activeCalls_; }
  ~CallScope() {
    // Only the outermost scope acts, and only when an unload was deferred during the calls.
    if (--host_->activeCalls_ != 0 || !host_->reloadWaiting_) return;
    host_->reloadWaiting_ = false;
    host_->Reload();
  }
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;

 private:
  FppHost* host_;
};

FppHost::~FppHost() { UnloadNow(); }

void FppHost::UnloadNow() {
  // Slot pointers are cleared before the owning list is destroyed, so no slot is left pointing at
  // a freed library.
  for (FppLibrary*& ref : refs_) ref = nullptr;
  libraries_.clear();
}

void FppHost::UnloadAll() {
  // Nothing is freed during a plug-in call; the request is recorded for CallScope to turn into a
  // Reload.
  if (CallActive()) {
    reloadWaiting_ = true;
    return;
  }
  UnloadNow();
}

bool FppHost::Reload() {
  UnloadAll();
  // Libraries that are still loaded mean the unload was deferred and a Reload will follow, so this
  // one returns false.
  if (!libraries_.empty()) return false;
  for (int i = 0; i < kFppSlots; ++i) {
    const std::string& path = slots_.slots[i].path;
    if (path.empty()) continue;
    const std::string full = FppLibraryPath(path, programDir_);
    // A slot naming the same full path as a loaded library, compared by SamePath, reuses it
    // instead of loading it twice.
    for (const auto& lib : libraries_)
      if (SamePath(lib->Path(), full)) refs_[i] = lib.get();
    if (refs_[i]) continue;
    // A path that fails to load leaves the slot null, so Library returns null for it.
    if (std::unique_ptr<FppLibrary> lib = FppLibrary::Load(full, services_)) {
      refs_[i] = lib.get();
      libraries_.push_back(std::move(lib));
    }
  }
  return true;
}

bool FppHost::ReadConfig() {
  std::string bytes;
  if (!ReadWholeFile(configPath_.c_str(), &bytes)) return false;
  // When the file cannot be read, the table and the libraries stay unchanged.
  ParseFppConfig(bytes, &slots_);
  Reload();
  return true;
}

bool FppHost::WriteConfig() const { return ReplaceFileContent(configPath_.c_str(), FormatFppConfig(slots_)); }

// A slot outside 0 to kFppSlots-1, such as -1, gives null instead of an index past refs_.
FppLibrary* FppHost::Library(int slot) const { return slot >= 0 && slot < kFppSlots ? refs_[slot] : nullptr; }

bool FppHost::RunSlot(int slot, HWND owner, const FppRunTarget& target, const char* options) {
  const FppLibrary* lib = Library(slot);
  if (!lib) return false;
  const std::string block = FppMarkedBlock(target.markedNames);
  // Options go into a writable 1024-byte buffer and are cut by sjis::CopyBounded when longer.
  char optionBuffer[1024];
  sjis::CopyBounded(optionBuffer, sizeof optionBuffer, options ? options : "");
  CallScope call(this);
  lib->Run(owner, target.directory.c_str(), target.cursorName.c_str(), block.c_str(), optionBuffer);
  return true;
}

int FppHost::ConfigureSlot(int slot, HWND owner) {
  const FppLibrary* lib = Library(slot);
  if (!lib) return 0;
  CallScope call(this);
  return lib->SetConfig(owner);
}

bool FppHost::SlotLibName(int slot, std::string* name) {
  const FppLibrary* lib = Library(slot);
  if (!lib) return false;
  CallScope call(this);
  return lib->LibName(name);
}
