// The filer's plug-in manager: eight slots configured in fpp\FPP.ini, the libraries of the
// slots loaded once each (two slots naming the same file share one), and running a slot's
// plug-in on the active file list.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "core/file_entry.h"
#include "core/fpp_config.h"
#include "fpp/fpp.h"

// One loaded plug-in library: FppInit has run on loading, FppUninit runs before it is freed.
class FppLibrary {
 public:
  // Loads path (without the system's boxes for files that cannot be opened); null on failure.
  static std::unique_ptr<FppLibrary> Load(const std::string& path, const FppHostServices* services);
  ~FppLibrary();
  FppLibrary(const FppLibrary&) = delete;
  FppLibrary& operator=(const FppLibrary&) = delete;

  const std::string& Path() const { return path_; }
  // The calls into the plug-in. The filer makes them through FppHost, which keeps a reload
  // from freeing the library while one of them runs.
  // The plug-in's description (at most 127 characters); false when it gives none.
  bool LibName(std::string* name) const;
  // FppSetConfig's result; 0 when the export is missing.
  int SetConfig(HWND owner) const;
  // FppRun when the plug-in has it; false when it does not.
  bool Run(HWND owner, const char* directory, const char* cursorName, const char* markedNames,
           const char* options) const;

 private:
  FppLibrary() = default;
  HMODULE module_ = nullptr;
  std::string path_;
  FppIFVersionFn ifVersion_ = nullptr;
  FppInitFn init_ = nullptr;
  FppUninitFn uninit_ = nullptr;
  FppRunFn run_ = nullptr;
  FppSetConfigFn setConfig_ = nullptr;
  FppGetVersionFn getVersion_ = nullptr;
  FppGetLibNameFn getLibName_ = nullptr;
};

// What a run hands the plug-in from the active file list.
struct FppRunTarget {
  std::string directory;
  std::string cursorName;
  std::vector<std::string> markedNames;  // in list order; empty when nothing is marked
};

// The target of a run over a listing: its directory, the cursor entry and the marked ones. A
// plug-in takes names in the code page: a name the code page cannot hold goes as the entry's
// short name. False, with the first name that has no such form in *refused, when one of them
// cannot be handed on.
bool FppTargetFor(const std::string& directory, const FileEntry* cursor, const std::vector<const FileEntry*>& marked,
                  FppRunTarget* target, std::string* refused);

// The marked-name block: each name and a zero byte, then one more zero byte; an empty
// string when there are none.
std::string FppMarkedBlock(const std::vector<std::string>& names);

class FppHost {
 public:
  // The defaults below programDir, then every slot's library loaded.
  FppHost(const std::string& programDir, const FppHostServices* services);
  ~FppHost();

  // Reads FPP.ini and reloads; false (slots as they were, libraries untouched) when the file
  // cannot be opened.
  bool ReadConfig();
  // Writes FPP.ini; false when it cannot be written.
  bool WriteConfig() const;
  // Unloads every library, then loads the library of every slot; false when unloading failed.
  // While a plug-in call runs (its dialog lets other instances' requests in) unloading waits:
  // the libraries stay, and the reload happens when the last call has returned.
  bool Reload();
  void UnloadAll();
  // Whether a call into a plug-in is running.
  bool CallActive() const { return activeCalls_ > 0; }

  FppSlotTable& Slots() { return slots_; }
  const FppSlotTable& Slots() const { return slots_; }
  const std::string& ConfigPath() const { return configPath_; }
  // The library loaded for slot (0-7), or null.
  FppLibrary* Library(int slot) const;
  const std::vector<std::unique_ptr<FppLibrary>>& Libraries() const { return libraries_; }
  // The calls into a slot's plug-in.
  // Runs slot's plug-in on the target with options; false when the slot has no library.
  bool RunSlot(int slot, HWND owner, const FppRunTarget& target, const char* options);
  // FppSetConfig's result; 0 when the slot has no library or the plug-in no such export.
  int ConfigureSlot(int slot, HWND owner);
  // The description of slot's plug-in; false when the slot has no library or it gives none.
  bool SlotLibName(int slot, std::string* name);

 private:
  class CallScope;
  void UnloadNow();

  std::string programDir_, configPath_;
  const FppHostServices* services_;
  FppSlotTable slots_;
  FppLibrary* refs_[kFppSlots] = {};
  std::vector<std::unique_ptr<FppLibrary>> libraries_;
  int activeCalls_ = 0;
  bool reloadWaiting_ = false;
};

// The services table of this process (version 2 and the two browse functions).
const FppHostServices* FilerFppServices();
