#include "filer/archive/archivers.h"

#include <memory>
#include <string>

#include "core/file_entry.h"
#include "core/settings_record.h"
#include "core/sfx_mark.h"
#include "core/sjis.h"
#include "core/wildcard.h"
#include "filer/archive/lha_binding.h"
#include "filer/archive/tar_binding.h"
#include "framework/w_msgbox.h"
#include "framework/w_unkanj.h"

namespace archivers {

namespace {

// Version-box slots: UNLHA32, UNZIP32, ZIP32J, UNARJ32J, TAR32, CAB32, UNRAR32, ISH32, UNKANJ.
constexpr int kKanjiVersionSlot = 8;
const LibraryInfo kLhaInfo{"UNLHA32.DLL", &Settings::UseDll_Lha, "Unlha", 129,
                       "UNLHA32.DLL がインストールされていないか、\nUNLHA32.DLL のバージョンが %.2lf です\n\nUNLHA32.DLL は Ver%.2lf 以降を使用して下さい",
                       "他に UNLHA が動作中です", kLha, 0, nullptr, nullptr, nullptr, nullptr};
const LibraryInfo kZipInfo{"UNZIP32.DLL", &Settings::UseDll_Zip, "UnZip", 540,
                       "UNZIP32.DLL がインストールされていないか、\nUNZIP32.DLL のバージョンが %.2f です\n\nUNZIP32.DLL は Ver%.2lf 以降を使用して下さい",
                       "他に UNZIP が動作中です", kZip, 1, nullptr, "ZIP 形式の削除には対応していません",
                       "ZIP 形式のリネームには対応していません", nullptr};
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

class IshBinding : public ArchiverBinding {
 public:
  using ArchiverBinding::ArchiverBinding;
  int CanBrowse() override { return 0; }
};

// Created once, in the order LHA, ZIP, ARJ, TAR, CAB, RAR, ISH.
struct Set {
  std::unique_ptr<ArchiverBinding> all[7] = {
      std::make_unique<LhaBinding>(kLhaInfo), std::make_unique<ArchiverBinding>(kZipInfo),
      std::make_unique<ArchiverBinding>(kArjInfo), std::make_unique<TarBinding>(kTarInfo),
      std::make_unique<ArchiverBinding>(kCabInfo), std::make_unique<ArchiverBinding>(kRarInfo),
      std::make_unique<IshBinding>(kIshInfo)};
  // Extension lists of the browsable formats in classification order (LZH, ZIP, ARJ, TAR, CAB, RAR).
  std::string extensions[ClassifyOptions::kArchiveFormats];
  // The library choices of the last load, one per binding.
  bool chosen[7] = {};
  // The kanji conversion library and whether the last load chose it.
  W_Unkanj kanji;
  bool kanjiChosen = false;
  // A test's binding in the place of one type's (SetBindingOverride).
  int overrideType = kNoType;
  ArchiverBinding* overrideBinding = nullptr;
};

void TakeExtensionLists(Set& set, const Settings& settings) {
  const char* const lists[ClassifyOptions::kArchiveFormats] = {
      settings.Ext_Lha, settings.Ext_Zip, settings.Ext_Arj, settings.Ext_Tar, settings.Ext_Cab, settings.Ext_Rar};
  for (int f = 0; f < ClassifyOptions::kArchiveFormats; ++f) set.extensions[f] = lists[f];
}

Set& Bindings() {
  static Set set;
  return set;
}

// Binding indexes in the order of the extension lists, of content detection and of loading.
constexpr int kExtensionOrder[ClassifyOptions::kArchiveFormats] = {0, 1, 2, 3, 4, 5};
constexpr int kDetectionOrder[] = {0, 1, 3, 4, 5, 2};
constexpr int kLoadOrder[] = {0, 1, 2, 3, 4, 5, 6};

// The list's lookup: the first loaded binding whose extension list takes the file.
ArchiveBinding* LookUpByExtension(const char* path) {
  Set& set = Bindings();
  for (int f = 0; f < ClassifyOptions::kArchiveFormats; ++f) {
    ArchiverBinding* b = set.all[kExtensionOrder[f]].get();
    if (b->Loaded() && MatchExtensionList(path, set.extensions[f])) return b;
  }
  return nullptr;
}

// Setting commands and the bindings they open (0xBC42, the ZIP packing library, has none here).
struct SettingCommand {
  int id, binding, mode;
};
const SettingCommand kSettingCommands[] = {{0xBC40, 0, 0}, {0xBC41, 1, 0}, {0xBC43, 3, 0}, {0xBC44, 4, 0},
                                           {0xBC45, 2, 0}, {0xBC48, 5, 0}, {0xBC46, 6, 0}, {0xBC47, 6, 1}};

const SettingCommand* SettingCommandOf(int id) {
  for (const SettingCommand& c : kSettingCommands)
    if (c.id == id) return &c;
  return nullptr;
}

}  // namespace

void LoadArchivers(const Settings& settings) {
  Set& set = Bindings();
  UnloadArchivers();
  TakeExtensionLists(set, settings);
  std::string refused;
  for (int i : kLoadOrder) {
    ArchiverBinding* b = set.all[i].get();
    set.chosen[i] = settings.*(b->Info().useSetting) != 0;
    if (!set.chosen[i]) continue;
    if (!b->Load()) continue;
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
  if (previous) SetArchiveBindingLookup(previous);
  if (refused.empty()) return;
  const std::string text =
      "次の DLL はバージョンが古く Tovak では使用できません\n新しいバージョンに入れ替えてください\n\n" + refused;
  W_MessageBox(OwnerWindow(), text.c_str(), "DLL Load Error!", MB_OK | MB_ICONEXCLAMATION);
}

void FollowSettings(const Settings& settings) {
  Set& set = Bindings();
  for (int i = 0; i < 7; ++i) {
    if ((settings.*(set.all[i]->Info().useSetting) != 0) != set.chosen[i]) {
      LoadArchivers(settings);
      return;
    }
  }
  if ((settings.UseDll_Knj != 0) != set.kanjiChosen) {
    LoadArchivers(settings);
    return;
  }
  TakeExtensionLists(set, settings);
}

void UnloadArchivers() {
  for (auto& b : Bindings().all) b->Unload();
  Bindings().kanji.Unload();
}

W_Unkanj& KanjiLibrary() { return Bindings().kanji; }

void SetBindingOverride(int type, ArchiverBinding* binding) {
  Bindings().overrideType = binding ? type : kNoType;
  Bindings().overrideBinding = binding;
}

ArchiverBinding* BindingFor(int type) {
  if (type == kNoType) return nullptr;
  if (type == Bindings().overrideType) return Bindings().overrideBinding;
  for (auto& b : Bindings().all)
    if (b->Info().type == type && b->IsUsable()) return b.get();
  return nullptr;
}

ArchiverBinding* BindingByFile(const char* libraryFile) {
  for (auto& b : Bindings().all)
    if (sjis::EqualNoCase(b->Info().libraryFile, libraryFile)) return b.get();
  return nullptr;
}

int ArchiveTypeOf(const char* path, bool isExecutable) {
  if (isExecutable) {
    char head[sfx_mark::kProbeSize];
    DWORD read = 0;
    HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return kNoType;
    const bool ok = ReadFile(h, head, sizeof head, &read, nullptr);
    CloseHandle(h);
    return ok && sfx_mark::HasLhaSfxMark(std::string_view(head, read)) ? kLha : kNoType;
  }
  for (int i : kDetectionOrder) {
    ArchiverBinding* b = Bindings().all[i].get();
    if (b->IsUsable() && b->CheckArchive(path, 0)) return b->Info().type;
  }
  return kNoType;
}

int ArchiveTypeOfFile(const char* path) {
  const std::string_view p(path);
  const size_t dot = sjis::FindLast(p, '.');
  return ArchiveTypeOf(path, dot != std::string_view::npos && sjis::EqualNoCase(p.substr(dot), ".exe"));
}

LibraryVersions CurrentVersions() {
  LibraryVersions versions;
  for (auto& b : Bindings().all)
    if (b->Loaded()) versions.version[b->Info().versionSlot] = b->Version();
  if (Bindings().kanji.Usable()) versions.version[kKanjiVersionSlot] = Bindings().kanji.Version();
  return versions;
}

bool SettingCommandAvailable(int id) {
  const SettingCommand* c = SettingCommandOf(id);
  return c && Bindings().all[c->binding]->Loaded();
}

void RunSettingCommand(int id) {
  const SettingCommand* c = SettingCommandOf(id);
  if (!c || !Bindings().all[c->binding]->Loaded()) return;
  char buffer[512] = {};
  Bindings().all[c->binding]->ConfigDialog(buffer, c->mode);
}

void MarkLoadedFormats(ClassifyOptions* classes) {
  for (int f = 0; f < ClassifyOptions::kArchiveFormats; ++f)
    classes->archiveLoaded[f] = Bindings().all[kExtensionOrder[f]]->Loaded();
}

}  // namespace archivers
