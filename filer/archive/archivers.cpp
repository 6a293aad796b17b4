/*
 * Keeps one fixed set of archiver bindings, loads and unloads their libraries by the settings, and
 * answers the filer's questions about them as a whole. LoadArchivers walks every library in
 * loading order, records which ones the settings chose, and collects refused versions into one
 * message. FollowSettings compares the settings with those recorded choices to decide between a
 * full reload and a refresh of the extension lists. Lookups by type, by file name, by extension
 * and by content all read the same lazily created Set, and LoadArchivers installs the extension
 * lookup for the list.
 */
#include "filer/archive/archivers.h"

#include <memory>
#include <string>
#include <vector>

#include "core/file_entry.h"
#include "core/settings_record.h"
#include "core/sfx_mark.h"
#include "core/sjis.h"
#include "core/wildcard.h"
#include "filer/archive/cab_binding.h"
#include "filer/archive/ish_binding.h"
#include "filer/archive/lha_binding.h"
#include "filer/archive/tar_binding.h"
#include "filer/archive/unpack_only_bindings.h"
#include "filer/archive/zip_binding.h"
#include "framework/w_msgbox.h"
#include "framework/w_unkanj.h"
#include "framework/w_exact.h"

namespace archivers {

namespace {

// Version-box slots: UNLHA32, UNZIP32, ZIP32J, UNARJ32J, TAR32, CAB32, UNRAR32, ISH32, UNKANJ.
constexpr int kKanjiVersionSlot = 8;
// Minimum versions are GetVersion values times 100, so 129 stands for 1.29; the version message
// gets the found value and this one, each divided by 100.
const LibraryInfo kLhaInfo{"UNLHA32.DLL", &Settings::UseDll_Lha, "Unlha", 129,
                       "UNLHA32.DLL がインストールされていないか、\nUNLHA32.DLL のバージョンが %.2lf です\n\nUNLHA32.DLL は Ver%.2lf 以降を使用して下さい",
                       "他に UNLHA が動作中です", kLha, 0, nullptr, nullptr, nullptr, nullptr};
const LibraryInfo kZipInfo{"UNZIP32.DLL", &Settings::UseDll_Zip, "UnZip", 540,
                       "UNZIP32.DLL がインストールされていないか、\nUNZIP32.DLL のバージョンが %.2f です\n\nUNZIP32.DLL は Ver%.2lf 以降を使用して下さい",
                       "他に UNZIP が動作中です", kZip, 1, nullptr, "ZIP 形式の削除には対応していません",
                       "ZIP 形式のリネームには対応していません", nullptr};
const LibraryInfo kZipPackInfo{"ZIP32J.DLL", &Settings::UseDll_IZp, "Zip", 25,
                       "ZIP32J.DLL がインストールされていないか、\nZIP32J.DLL のバージョンが %.2lf です\n\nZIP32J.DLL は Ver%.2lf 以降を使用して下さい",
                       "他に UNZIP が動作中です", kNoType, 2, nullptr, nullptr, nullptr, nullptr};
const LibraryInfo kArjInfo{"UNARJ32J.DLL", &Settings::UseDll_Arj, "Unarj", 26,
                       "UNARJ32J.DLL がインストールされていないか、\nUNARJ32.DLL のバージョンが %.2f です\n\nUNARJ32J.DLL は Ver%.2lf 以降を使用して下さい",
                       "他に UNARJ が動作中です", kArj, 3, "ARJ 形式の圧縮には対応していません",
                       "ARJ 形式の削除には対応していません", "ARJ 形式のリネームには対応していません",
                       "ARJ 形式の自己解凍形式は作成できません"};
const LibraryInfo kTarInfo{"TAR32.DLL", &Settings::UseDll_Tar, "Tar", 31,
                           "TAR32.DLL がインストールされていないか、\nTAR32.DLL のバージョンが %.2f です\n\nTAR32.DLL は Ver%.2lf 以降を使用して下さい",
                           nullptr, kTar, 4, nullptr, "TAR / TGZ 形式の削除には対応していません",
                           "TAR / TGZ 形式の ﾘﾈｰﾑ には対応していません", "TAR 形式の自己解凍形式は作成できません"};
const LibraryInfo kCabInfo{"CAB32.DLL", &Settings::UseDll_Cab, "Cab", 69,
                       "CAB32.DLL がインストールされていないか、\nCAB32.DLL のバージョンが %.2f です\n\nCAB32.DLL は Ver%.2lf 以降を使用して下さい",
                       "他に CAB が動作中です", kCab, 5, nullptr, "CAB 形式の削除には対応していません",
                       "CAB 形式のリネームには対応していません", nullptr};
const LibraryInfo kRarInfo{"UNRAR32.DLL", &Settings::UseDll_Rar, "Unrar", 5,
                       "UNRAR32.DLL がインストールされていないか、\nUNRAR32.DLL のバージョンが %.2f です\n\nUNRAR32.DLL は Ver%.2lf 以降を使用して下さい",
                       "他に UNRAR32 が動作中です", kRar, 6, "Rar 形式の圧縮には対応していません",
                       "Rar 形式の削除には対応していません", "Rar 形式のリネームには対応していません",
                       "Rar 形式の自己解凍形式は作成できません"};
const LibraryInfo kIshInfo{"ISH32.DLL", &Settings::UseDll_Ish, "Ish", 36,
                       "ISH32.DLL がインストールされていないか、\nISH32.DLL のバージョンが %.2f です\n\nISH.DLL は Ver%.2lf 以降を使用して下さい",
                       "他に ISH が動作中です", kNoType, 7, nullptr, "ISH 形式の削除には対応していません",
                       "ISH 形式のリネームには対応していません", "ISH 形式の自己解凍形式は作成できません"};

// Every library: the bindings' own and the ZIP binding's packing library.
constexpr int kLibraryCount = 8;

// Created once, in the order LHA, ZIP, ARJ, TAR, CAB, RAR, ISH.
struct Set {
  // Index order matters: kExtensionOrder, kDetectionOrder and the loading order of Libraries all
  // refer to these positions (0 LHA, 1 ZIP, 2 ARJ, 3 TAR, 4 CAB, 5 RAR, 6 ISH).
  std::unique_ptr<ArchiverBinding> all[7] = {
      std::make_unique<LhaBinding>(kLhaInfo), std::make_unique<ZipBinding>(kZipInfo, kZipPackInfo),
      std::make_unique<ArjBinding>(kArjInfo), std::make_unique<TarBinding>(kTarInfo),
      std::make_unique<CabBinding>(kCabInfo), std::make_unique<RarBinding>(kRarInfo),
      std::make_unique<IshBinding>(kIshInfo)};
  // Extension lists of the browsable formats in classification order (LZH, ZIP, ARJ, TAR, CAB, RAR).
  std::string extensions[ClassifyOptions::kArchiveFormats];
  // The library choices of the last load, one per library in loading order.
  bool chosen[kLibraryCount] = {};
  // The kanji conversion library and whether the last load chose it.
  W_Unkanj kanji;
  // Kept apart from chosen because the kanji library is not an ArchiverBinding and has its own
  // UseDll_Knj setting.
  bool kanjiChosen = false;
  // A test's binding in the place of one type's (SetBindingOverride).
  int overrideType = kNoType;
  // Used only while overrideType is a real type; BindingFor tests kNoType first, so a cleared
  // override never matches.
  ArchiverBinding* overrideBinding = nullptr;
};

// List f must belong to binding kExtensionOrder[f]; LookUpByExtension pairs them by that same
// index.
void TakeExtensionLists(Set& set, const Settings& settings) {
  const char* const lists[ClassifyOptions::kArchiveFormats] = {
      settings.Ext_Lha, settings.Ext_Zip, settings.Ext_Arj, settings.Ext_Tar, settings.Ext_Cab, settings.Ext_Rar};
  for (int f = 0; f < ClassifyOptions::kArchiveFormats; ++f) set.extensions[f] = lists[f];
}

// A function-local static, so the bindings are built on the first call and live until program
// exit.
Set& Bindings() {
  static Set set;
  return set;
}

// Binding indexes in the order of the extension lists, of content detection and of loading.
constexpr int kExtensionOrder[ClassifyOptions::kArchiveFormats] = {0, 1, 2, 3, 4, 5};
// ARJ (index 2) is asked last and ISH (index 6) is never asked, so an ISH file is not detected by
// content.
constexpr int kDetectionOrder[] = {0, 1, 3, 4, 5, 2};

// Every library in loading order: each binding's own, then the one it owns beside it.
std::vector<ArchiverBinding*> Libraries() {
  // With only ZIP owning a companion, this yields eight entries: 0 UNLHA32, 1 UNZIP32, 2 ZIP32J, 3
  // UNARJ32J, 4 TAR32, 5 CAB32, 6 UNRAR32, 7 ISH32, the indexes that chosen and kSettingCommands
  // use.
  std::vector<ArchiverBinding*> all;
  for (auto& b : Bindings().all) {
    all.push_back(b.get());
    if (ArchiverBinding* companion = b->Companion()) all.push_back(companion);
  }
  return all;
}

// The list's lookup: the first loaded binding whose extension list takes the file; a program
// that carries the LHA self-extractor's mark is an LHA archive.
ArchiveBinding* LookUpByExtension(const char* path) {
  Set& set = Bindings();
  // Only Loaded is required here, not IsUsable; the first match in list order wins when two lists
  // share an extension.
  for (int f = 0; f < ClassifyOptions::kArchiveFormats; ++f) {
    ArchiverBinding* b = set.all[kExtensionOrder[f]].get();
    if (b->Loaded() && MatchExtensionList(path, set.extensions[f])) return b;
  }
  // An "EXE" that no list took is probed for the self-extractor mark, but only through BindingFor,
  // so the LHA binding must also be usable or be the override.
  if (MatchExtensionList(path, "EXE")) {
    ArchiverBinding* lha = BindingFor(kLha);
    if (lha && lha->Loaded() && ArchiveTypeOf(path, true) == kLha) return lha;
  }
  return nullptr;
}

// Setting commands and the libraries they open (index in loading order).
struct SettingCommand {
  int id, library, mode;
};
// Each id is paired with a library index in loading order and a dialog mode; index 7 appears
// twice, opening the same library's dialog with modes 0 and 1.
const SettingCommand kSettingCommands[] = {{0xBC40, 0, 0}, {0xBC41, 1, 0}, {0xBC42, 2, 0}, {0xBC43, 4, 0},
                                           {0xBC44, 5, 0}, {0xBC45, 3, 0}, {0xBC48, 6, 0}, {0xBC46, 7, 0},
                                           {0xBC47, 7, 1}};

// A linear search of a short table; an unknown id gives null, which both callers treat as
// unavailable.
const SettingCommand* SettingCommandOf(int id) {
  for (const SettingCommand& c : kSettingCommands)
    if (c.id == id) return &c;
  return nullptr;
}

}  // namespace

void LoadArchivers(const Settings& settings) {
  Set& set = Bindings();
  // Unloading first means a library whose setting was turned off ends up unloaded, and every other
  // one is loaded afresh.
  UnloadArchivers();
  TakeExtensionLists(set, settings);
  std::string refused;
  const std::vector<ArchiverBinding*> libraries = Libraries();
  for (size_t i = 0; i < libraries.size(); ++i) {
    ArchiverBinding* b = libraries[i];
    // Written for every library, chosen or not, so FollowSettings can compare each setting with
    // this load's choice.
    set.chosen[i] = settings.*(b->Info().useSetting) != 0;
    if (!set.chosen[i]) continue;
    // A library that fails to load is skipped without a message; only a loaded one with too old a
    // version is listed as refused.
    if (!b->Load()) continue;
    // The check runs silently here, so the refused libraries come out in one combined box instead
    // of one box each.
    if (!b->CheckVersion(false)) {
      refused += b->Info().libraryFile;
      refused += '\n';
      b->Unload();
    }
  }
  set.kanjiChosen = settings.UseDll_Knj != 0;
  // A refused version is listed with the others, without the library's own box.
  if (set.kanjiChosen && set.kanji.Load() && !set.kanji.CheckVersion(false)) refused += "UNKANJ.DLL\n";
  // The list finds bindings through this lookup unless another one (a test's) is in place.
  const ArchiveBindingLookup previous = SetArchiveBindingLookup(LookUpByExtension);
  // Installing returns the lookup that was in place; putting that one straight back leaves a
  // test's lookup standing, so this lookup stays only when none was set.
  if (previous) SetArchiveBindingLookup(previous);
  if (refused.empty()) return;
  const std::string text =
      "次の DLL はバージョンが古く Tovak では使用できません\n新しいバージョンに入れ替えてください\n\n" + refused;
  W_MessageBox(OwnerWindow(), text.c_str(), "DLL Load Error!", MB_OK | MB_ICONEXCLAMATION);
}

// Called after a settings change; a reload is needed only when a library choice changed.
void FollowSettings(const Settings& settings) {
  Set& set = Bindings();
  const std::vector<ArchiverBinding*> libraries = Libraries();
  for (size_t i = 0; i < libraries.size(); ++i) {
    if ((settings.*(libraries[i]->Info().useSetting) != 0) != set.chosen[i]) {
      // LoadArchivers takes the extension lists itself, so returning here skips nothing.
      LoadArchivers(settings);
      return;
    }
  }
  if ((settings.UseDll_Knj != 0) != set.kanjiChosen) {
    LoadArchivers(settings);
    return;
  }
  // Reached only when no choice changed: the loaded libraries stay and only the extension lists
  // are refreshed.
  TakeExtensionLists(set, settings);
}

void UnloadArchivers() {
  // Companions are included through Libraries, so ZIP's packing library is unloaded too.
  for (ArchiverBinding* b : Libraries()) b->Unload();
  Bindings().kanji.Unload();
}

W_Unkanj& KanjiLibrary() { return Bindings().kanji; }

void SetBindingOverride(int type, ArchiverBinding* binding) {
  Bindings().overrideType = binding ? type : kNoType;
  Bindings().overrideBinding = binding;
}

// An override answers for its type whether or not a real binding of that type is loaded; otherwise
// the binding must be usable, and companions are never returned because only the seven own
// bindings are searched.
ArchiverBinding* BindingFor(int type) {
  if (type == kNoType) return nullptr;
  if (type == Bindings().overrideType) return Bindings().overrideBinding;
  for (auto& b : Bindings().all)
    if (b->Info().type == type && b->IsUsable()) return b.get();
  return nullptr;
}

// Compares case-insensitively with the SJIS-aware comparison and searches companions as well, so
// "zip32j.dll" finds ZIP's packing library.
ArchiverBinding* BindingByFile(const char* libraryFile) {
  for (ArchiverBinding* b : Libraries())
    if (sjis::EqualNoCase(b->Info().libraryFile, libraryFile)) return b;
  return nullptr;
}

int ArchiveTypeOf(const char* path, bool isExecutable) {
  if (isExecutable) {
    // Only the first kProbeSize bytes are read; a shorter file gives a shorter view, and an open
    // or read failure gives kNoType.
    char head[sfx_mark::kProbeSize];
    DWORD read = 0;
    HANDLE h = ExactCreateFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return kNoType;
    const bool ok = ReadFile(h, head, sizeof head, &read, nullptr);
    CloseHandle(h);
    return ok && sfx_mark::HasLhaSfxMark(std::string_view(head, read)) ? kLha : kNoType;
  }
  // Goes through the kDetectionOrder indexes, and the first usable binding whose CheckArchive in
  // mode 0 accepts the file gives the type.
  for (int i : kDetectionOrder) {
    ArchiverBinding* b = Bindings().all[i].get();
    if (b->IsUsable() && b->CheckArchive(path, 0)) return b->Info().type;
  }
  return kNoType;
}

int ArchiveTypeOfFile(const char* path) {
  const std::string_view p(path);
  // The dot is found with the SJIS-aware search, so a trail byte of a double-byte character is not
  // taken for the dot; "a.EXE" counts as an executable, while "a.exe.lzh" and a name without a dot
  // do not.
  const size_t dot = sjis::FindLast(p, '.');
  return ArchiveTypeOf(path, dot != std::string_view::npos && sjis::EqualNoCase(p.substr(dot), ".exe"));
}

LibraryVersions CurrentVersions() {
  LibraryVersions versions;
  // Each library writes its own slot, so unloaded ones leave their LibraryVersions defaults.
  for (ArchiverBinding* b : Libraries())
    if (b->Loaded()) versions.version[b->Info().versionSlot] = b->Version();
  if (Bindings().kanji.Usable()) versions.version[kKanjiVersionSlot] = Bindings().kanji.Version();
  return versions;
}

bool SettingCommandAvailable(int id) {
  const SettingCommand* c = SettingCommandOf(id);
  // The index is looked up in Libraries, so it depends on that loading order.
  return c && Libraries()[c->library]->Loaded();
}

void RunSettingCommand(int id) {
  const SettingCommand* c = SettingCommandOf(id);
  if (!c || !Libraries()[c->library]->Loaded()) return;
  // A zeroed 512-byte buffer is passed to the dialog, and the dialog's result is ignored.
  char buffer[512] = {};
  Libraries()[c->library]->ConfigDialog(buffer, c->mode);
}

// Format f gets the state of binding kExtensionOrder[f], the same pairing the extension lists use.
void MarkLoadedFormats(ClassifyOptions* classes) {
  for (int f = 0; f < ClassifyOptions::kArchiveFormats; ++f)
    classes->archiveLoaded[f] = Bindings().all[kExtensionOrder[f]]->Loaded();
}

}  // namespace archivers
