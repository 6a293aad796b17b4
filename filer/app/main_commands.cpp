// The main window's own commands: one table of identifier ranges and handlers. Identifiers of
// 0xB000-0xC999 without an entry go on to the file list; all others to the frame.
#include <windows.h>
#include <shellapi.h>

#include <algorithm>

#include "core/archiver_versions.h"
#include "core/busy_commands.h"
#include "core/sjis.h"
#include "filer/app/child_windows.h"
#include "filer/archive/archivers.h"
#include "filer/app/colour_dialog.h"
#include "filer/app/font_settings.h"
#include "filer/app/instances.h"
#include "filer/app/key_customize_dialog.h"
#include "filer/app/key_help_dialog.h"
#include "filer/app/keymap.h"
#include "filer/app/launch.h"
#include "filer/app/launch_commands.h"
#include "filer/app/jump_dialog.h"
#include "filer/app/jump_list.h"
#include "filer/app/launcher.h"
#include "filer/app/launcher_dialogs.h"
#include "filer/app/main_window.h"
#include "filer/app/process_state.h"
#include "filer/app/settings_dialogs.h"
#include "filer/app/settings_io.h"
#include "filer/list/file_list_window.h"
#include "filer/list/info_window.h"
#include "filer/app/button_bar.h"
#include "filer/app/drive_bar.h"
#include "core/dir_path.h"
#include "filer/fpp/fpp_dialogs.h"
#include "filer/fpp/fpp_host.h"
#include "filer/list/sort_dialogs.h"
#include "framework/w_msgbox.h"
#include "framework/w_exact.h"
#include "filer/fs/name_refusal.h"

namespace {

// Another instance saved FPP.ini: the plug-ins are loaded again from it.
constexpr int kReloadPluginsCommand = 0xB12C;

struct MainCommand {
  int first, last;
  void (TovakMainWin::*run)(int id);
};

const MainCommand kMainCommands[] = {
    {0xB001, 0xB001, &TovakMainWin::SetCaptionPrefix},
    {0xB110, 0xB110, &TovakMainWin::ReloadEnvironment},
    {0xB111, 0xB111, &TovakMainWin::SaveSettings},
    {0xB112, 0xB121, &TovakMainWin::HistoryCommand},
    {0xB126, 0xB126, &TovakMainWin::ReloadKeyMapCommand},
    {0xB128, 0xB128, &TovakMainWin::ReloadWindowPositions},
    {0xB130, 0xB130, &TovakMainWin::DirectoryChanged},
    {0xB132, 0xB132, &TovakMainWin::CursorMoved},
    {0xB133, 0xB133, &TovakMainWin::ListingRead},
    {0xB138, 0xB138, &TovakMainWin::UpdateMenuStates},
    {kReloadPluginsCommand, kReloadPluginsCommand, &TovakMainWin::ReloadPlugins},
    {0xB750, 0xB758, &TovakMainWin::RunPlugin},
    {0xBB00, 0xBB00, &TovakMainWin::ShowLauncher},
    {0xB607, 0xB607, &TovakMainWin::AddToPathHistory},
    {0xB621, 0xB621, &TovakMainWin::Jump},
    {0xB651, 0xB659, &TovakMainWin::NumberJump},
    {0xBB11, 0xBB19, &TovakMainWin::RunNumberedLauncher},
    {0xBA10, 0xBA13, &TovakMainWin::ArrangeCommand},
    {0xBC01, 0xBC04, &TovakMainWin::EditSettings},
    {0xBC05, 0xBC05, &TovakMainWin::EditDefaultSort},
    {0xBC06, 0xBC06, &TovakMainWin::EditSettings},
    {0xBC07, 0xBC07, &TovakMainWin::CustomizeKeyMap},
    {0xBC08, 0xBC08, &TovakMainWin::EditSettings},
    {0xBC20, 0xBC20, &TovakMainWin::EditLauncher},
    {0xBC21, 0xBC21, &TovakMainWin::EditNumberedLauncher},
    {0xBC22, 0xBC22, &TovakMainWin::EditJumpList},
    {0xBC23, 0xBC23, &TovakMainWin::EditSettings},
    {0xBC24, 0xBC24, &TovakMainWin::EditAssociationList},
    {0xBC30, 0xBC32, &TovakMainWin::FontCommand},
    {0xBC3F, 0xBC3F, &TovakMainWin::EditSettings},
    {0xBC40, 0xBC48, &TovakMainWin::ArchiverSettings},
    {0xBC60, 0xBC60, &TovakMainWin::EditPlugins},
    {0xBD00, 0xBD00, &TovakMainWin::KeyHelp},
    {0xBD01, 0xBD01, &TovakMainWin::OpenHelpFile},
    {0xBD02, 0xBD02, &TovakMainWin::About},
    {0xBD10, 0xBD10, &TovakMainWin::ArchiverVersions},
    {0xBD11, 0xBD11, &TovakMainWin::ShellInformation},
};

// Requests deferred while the list was busy are looked at again at this pace.
constexpr UINT_PTR kDeferredCommandsTimer = 0x7D01;
constexpr UINT kDeferredCommandsPeriodMs = 200;

// The file list runs the filer commands the main window does not handle itself.
constexpr int kFirstForwardedCommand = 0xB000;
constexpr int kLastForwardedCommand = 0xC999;

// Reload and save commands of the five histories: reload = first, save = first + 1.
struct HistoryCommandPair {
  int reload;
  HistoryKind kind;
};
const HistoryCommandPair kHistoryCommands[] = {
    {0xB112, settings_io::kPathHistory},     {0xB114, settings_io::kExeHistory},
    {0xB116, settings_io::kFindHistory},     {0xB118, settings_io::kWildcardHistory},
    {0xB120, settings_io::kPackHistory},
};

}  // namespace

int TovakMainWin::OnCommand(int id, int notifyCode, LRESULT* result) {
  // While the list runs an operation, nothing else may start on the files it works on or
  // rebuild the windows under it (a button, a menu item, another instance's request).
  if (fileList_ && fileList_->Busy()) {
    switch (busy_commands::MainCommandWhileBusy(id)) {
      case busy_commands::WhileBusy::Run: break;
      case busy_commands::WhileBusy::Defer:
        if (std::find(deferred_.begin(), deferred_.end(), id) == deferred_.end()) deferred_.push_back(id);
        SetTimer(hwnd, kDeferredCommandsTimer, kDeferredCommandsPeriodMs, nullptr);
        return 1;
      case busy_commands::WhileBusy::Refuse:
        MessageBeep(0);
        return 1;
    }
  }
  for (const MainCommand& c : kMainCommands) {
    if (id >= c.first && id <= c.last) {
      // A command that starts something of its own (a plug-in on the marked files, a jump, a
      // dialog) keeps the list from starting another one meanwhile.
      const bool startsWork = busy_commands::MainCommandWhileBusy(id) == busy_commands::WhileBusy::Refuse;
      FileListControl::BusyHold hold(startsWork ? fileList_ : nullptr);
      (this->*c.run)(id);
      return 1;
    }
  }
  if (id == kInstanceQuery) {
    *result = g_process.instanceNumber;
    return 1;
  }
  if (id >= kFirstForwardedCommand && id <= kLastForwardedCommand) {
    if (notifyCode == kCommandFromFileList) return 1;  // the list does not run it either
    if (fileList_ && fileList_->hwnd) PostMessageA(fileList_->hwnd, WM_COMMAND, MAKEWPARAM(id, notifyCode), 0);
    return 1;
  }
  return W_FrameWin::OnCommand(id, notifyCode, result);
}

int TovakMainWin::OnTimer(UINT_PTR timerId) {
  if (timerId != kDeferredCommandsTimer) return 0;
  if (fileList_ && fileList_->Busy()) return 1;
  KillTimer(hwnd, kDeferredCommandsTimer);
  std::vector<int> waiting;
  waiting.swap(deferred_);
  for (int id : waiting) PostMessageA(hwnd, WM_COMMAND, id, 0);
  return 1;
}

int TovakMainWin::CanClose() {
  if (fileList_ && fileList_->Busy()) {
    MessageBeep(0);
    return 0;
  }
  // A changed list file is offered for saving as before leaving it.
  if (fileList_ && !fileList_->Navigator().ConfirmLeavingList()) return 0;
  return W_FrameWin::CanClose();
}

void TovakMainWin::SetCaptionPrefix(int) {
  sjis::CopyBounded(appTitle, sizeof appTitle, "Tovak - ");
  archivers::SetOwnerWindow(hwnd);
}

void TovakMainWin::ReloadEnvironment(int) {
  ReloadLists();
  ApplySettingsToChildren();
}

void TovakMainWin::ReloadLists() {
  env_->Reload();
  if (launcher_) launcher_->Reload(hwnd);
  if (jumps_) jumps_->Reload();
  launch::ReloadAssociations(hwnd);
}

void TovakMainWin::ApplySettingsToChildren() {
  // The temporary directory and the archivers first: the file list takes both up.
  sjis::CopyBounded(g_process.tempDir, sizeof g_process.tempDir, EffectiveTempDirectory(env_->settings()));
  archivers::FollowSettings(env_->settings());
  LoadMenus();
  if (fileList_) fileList_->ApplySettings(env_->settings());
  if (infoWindow_) infoWindow_->ApplySettings(env_->settings());
  if (buttonBar_) buttonBar_->SetTips(env_->settings().TipHelp != 0);
  if (driveBar_) driveBar_->SetLargeIcons(env_->settings().DriveIcon == 1);
  RefreshChildren();
  RECT client;
  GetClientRect(hwnd, &client);
  OnSize(client, SIZE_RESTORED);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Every instance shows the same settings: a saved file is announced to the others.
void TovakMainWin::SaveSettings(int) {
  if (env_->SaveSettings(hwnd)) PostToOthers(WM_COMMAND, 0xB110, 0);
}

void RecordInOwnHistory(HistoryKind kind, std::string_view text) {
  HistoryList* history = OwnHistory(kind);
  if (!history) return;
  history->Add(text);
  for (const HistoryCommandPair& h : kHistoryCommands)
    if (h.kind == kind) SendMessageA(OwnMainWindow(), WM_COMMAND, h.reload + 1, 0);
}

void TovakMainWin::HistoryCommand(int id) {
  for (const HistoryCommandPair& h : kHistoryCommands) {
    if (id == h.reload) {
      env_->ReloadHistory(h.kind);
    } else if (id == h.reload + 1) {
      env_->SaveHistory(h.kind, hwnd);
      PostToOthers(WM_COMMAND, h.reload, 0);
    }
  }
}

void TovakMainWin::ReloadKeyMapCommand(int) {
  ReloadKeyMap(&ActiveKeyMap(), g_process.programDir, env_->settings().KeyMapFile, hwnd);
}

void TovakMainWin::ReloadWindowPositions(int) {
  browsePos = treePos = netResPos = StatusRecord{};
  env_->ReadStatusFile(settings_io::kBrowseStatusFile, &browsePos);
  env_->ReadStatusFile(settings_io::kTreeStatusFile, &treePos);
  env_->ReadStatusFile(settings_io::kNetResStatusFile, &netResPos);
}

void TovakMainWin::DirectoryChanged(int) {
  if (!fileList_) return;
  SetFileName(fileList_->CaptionText().c_str());
  UpdateInfoWindow(true, true);
  if (driveBar_) {
    const char letter = dirpath::DriveLetter(fileList_->CurrentDirectory());
    driveBar_->SelectDrive(letter ? sjis::ToUpperAscii(letter) - 'A' + 1 : 0);
  }
}

void TovakMainWin::CursorMoved(int) { UpdateInfoWindow(true, false); }

void TovakMainWin::ListingRead(int) { UpdateInfoWindow(true, true); }

void TovakMainWin::UpdateInfoWindow(bool entry, bool summary) {
  if (!infoWindow_ || !fileList_) return;
  if (entry) infoWindow_->SetEntry(fileList_->CursorEntry());
  if (!summary) return;
  ListingSummary s;
  s.directory = fileList_->ShownLocationText();
  const std::string label = fileList_->Navigator().VolumeLabel();
  s.volumeLabel = label == "No.Label" ? std::string() : label;
  s.fileCount = fileList_->Listing().fileCount;
  s.totalBytes = fileList_->Listing().totalBytes;
  s.markedCount = fileList_->Marks().markedCount;
  s.markedBytes = fileList_->Marks().markedBytes;
  const std::string root = dirpath::RootWithSeparator(fileList_->CurrentDirectory());
  ULARGE_INTEGER freeToCaller, total, totalFree;
  if (!root.empty() && ExactGetDiskFreeSpaceEx(root.c_str(), &freeToCaller, &total, &totalFree)) {
    s.diskTotal = static_cast<double>(total.QuadPart);
    s.diskFree = static_cast<double>(freeToCaller.QuadPart);
  }
  infoWindow_->SetDriveInfo(s);
  infoWindow_->SetWildcard(fileList_->Navigator().Wildcard());
}

// The setting commands of archiver libraries that are not loaded stay greyed; the
// file-operation lock of the list shows as a check mark.
void TovakMainWin::UpdateMenuStates(int) {
  for (HMENU menu : {topMenu_, systemMenuCopy_}) {
    if (!menu) continue;
    for (int id = 0xBC40; id <= 0xBC48; ++id)
      EnableMenuItem(menu, id, MF_BYCOMMAND | (archivers::SettingCommandAvailable(id) ? MF_ENABLED : MF_GRAYED));
    const bool locked = fileList_ && fileList_->OperationLock();
    CheckMenuItem(menu, 0xB804, MF_BYCOMMAND | (locked ? MF_CHECKED : MF_UNCHECKED));
  }
}

void TovakMainWin::ArrangeCommand(int id) {
  if (CountInstances() < 2) return;
  const Settings& s = env_->settings();
  static const instances::Arrangement kinds[] = {
      instances::Arrangement::Rows, instances::Arrangement::Columns,
      instances::Arrangement::Cascade, instances::Arrangement::Grid};
  ArrangeInstances(kinds[id - 0xBA10], instances::Area{s.WindowsPosL, s.WindowsPosT, s.WindowsPosR, s.WindowsPosB});
}

void TovakMainWin::FontCommand(int id) {
  static const FontSetting kFonts[] = {FontSetting::Info, FontSetting::List, FontSetting::Tree};
  if (ChooseFontSetting(this, kFonts[id - 0xBC30], &env_->settings())) SaveSettingsAndTellOthers();
}

// After a settings dialog or a font choice: the file is written and the other instances told;
// this instance reads it back. When the file cannot be written the edited values stay in
// force here (reading the old file back would throw them away).
void TovakMainWin::SaveSettingsAndTellOthers() {
  if (env_->SaveSettings(hwnd)) {
    PostToOthers(WM_COMMAND, 0xB110, 0);
    ReloadEnvironment(0xB110);
  } else {
    ApplySettingsToChildren();
  }
}

// The settings dialogs work on a copy, so Cancel leaves every value as it was.
void TovakMainWin::EditSettings(int id) {
  Settings edited = env_->settings();
  const bool ok = id == 0xBC08 ? RunColourDialog(this, &edited) : RunSettingsDialog(this, id, &edited);
  if (!ok) return;
  env_->settings() = edited;
  SaveSettingsAndTellOthers();
}

void TovakMainWin::ArchiverSettings(int id) {
  if (id == 0xBC41) {
    W_MessageBox(hwnd, "UNZIP32.DLLの設定を行うと、Tovak終了時にエラーメッセージが表示される場合があります",
                 "Information!", MB_OK | MB_ICONINFORMATION);
  }
  archivers::RunSettingCommand(id);
}

void TovakMainWin::OpenHelpFile(int) {
  char path[kPathBufferSize];
  ProgramFile("Tovak.hlp", path, sizeof path);
  HINSTANCE answer = ShellExecuteA(hwnd, "open", path, nullptr, g_process.programDir, SW_SHOWNORMAL);
  if (reinterpret_cast<INT_PTR>(answer) <= 32) ShowError("Tovakの ヘルプファイル %s が見つかりません。", path);
}

// After OK the new map is active and saved; the settings keep its file name, the others load
// it and every instance checks its directory again.
void TovakMainWin::CustomizeKeyMap(int) {
  Settings& s = env_->settings();
  if (!CustomizeKeys(this, g_process.programDir, s.KeyMapFile, sizeof s.KeyMapFile)) return;
  SaveSettings(0xB111);
  PostToOthers(WM_COMMAND, 0xB126, 0);
  PostToAll(WM_COMMAND, 0xB101, 0);
}

// The default sort is a group of settings: after OK they are saved (which tells the other
// instances) and this instance takes them up again.
void TovakMainWin::EditDefaultSort(int) {
  if (!RunDefaultSortDialog(this, &env_->settings())) return;
  SaveSettingsAndTellOthers();
}

void TovakMainWin::KeyHelp(int) {
  if (ShowKeyHelp(this, ActiveKeyMap()) == 0xBD01) OpenHelpFile(0xBD01);
}

void TovakMainWin::About(int) {
  LRESULT ignored = 1;
  W_FrameWin::OnCommand(0x8078, 0, &ignored);
}

void TovakMainWin::ArchiverVersions(int) {
  W_MessageBox(hwnd, archivers::VersionText(archivers::CurrentVersions()).c_str(), archivers::kVersionCaption,
               MB_OK | MB_ICONINFORMATION);
}

void TovakMainWin::ShellInformation(int) {
  ShellAboutA(hwnd, "Tovak Shell Information#", nullptr, nullptr);
}

// ---- plug-ins

void TovakMainWin::RunPlugin(int id) {
  if (!plugins_ || !fileList_) return;
  int slot = id - 0xB751;
  std::string chosenOptions;
  if (id == 0xB750 && !ChooseFppSlot(this, *plugins_, &slot, &chosenOptions)) return;
  if (!plugins_->Library(slot)) return;
  FppRunTarget target;
  std::vector<const FileEntry*> marked;
  if (fileList_->Marks().markedCount != 0)
    for (const FileEntry& e : fileList_->Listing().Entries())
      if (e.markSeq != 0) marked.push_back(&e);
  std::string refused;
  if (!FppTargetFor(fileList_->CurrentDirectory(), fileList_->CursorEntry(), marked, &target, &refused)) {
    RefuseInexactName(hwnd, refused);
    return;
  }
  const std::string options = id == 0xB750 ? chosenOptions : plugins_->Slots().slots[slot].options;
  plugins_->RunSlot(slot, hwnd, target, options.c_str());
  SendMessageA(fileList_->hwnd, WM_COMMAND, 0xB100, 0);
}

void TovakMainWin::EditPlugins(int) {
  if (!plugins_ || !EditFppSlots(this, plugins_.get())) return;
  plugins_->UnloadAll();
  if (!plugins_->WriteConfig()) settings_io::ReportUnsaved(hwnd);
  plugins_->Reload();
  PostToOthers(WM_COMMAND, kReloadPluginsCommand, 0);
}

void TovakMainWin::ReloadPlugins(int) {
  if (!plugins_) return;
  plugins_->UnloadAll();
  plugins_->ReadConfig();
}

// ---- launchers

void TovakMainWin::ShowLauncher(int) {
  if (!launcher_ || !fileList_) return;
  RECT r;
  GetWindowRect(fileList_->hwnd, &r);
  launcher_->ShowMenu(hwnd, POINT{r.left + 16, r.top + 16}, RunPlaceOf(fileList_->MakeRequest()));
}

void TovakMainWin::EditLauncher(int) {
  if (!launcher_) return;
  std::vector<launcher_file::Entry> entries = launcher_->Entries(hwnd);
  if (!EditLauncherTree(this, &entries)) return;
  if (!launcher_->ReplaceEntries(entries)) settings_io::ReportUnsaved(hwnd);
  PostToOthers(WM_COMMAND, 0xB110, 0);
}

void TovakMainWin::EditAssociationList(int) {
  std::vector<association_file::Group> groups = launch::Associations(hwnd);
  if (!EditAssociations(this, &groups)) return;
  if (!launch::SaveAssociations(groups)) settings_io::ReportUnsaved(hwnd);
  PostToOthers(WM_COMMAND, 0xB110, 0);
}

void TovakMainWin::EditNumberedLauncher(int) {
  if (!launcher_) return;
  std::vector<launcher_file::Entry> slots = launcher_->Numbered(hwnd);
  if (!EditNumberedLaunchers(this, &slots)) return;
  launcher_->Numbered(hwnd) = slots;
  if (!launcher_->SaveNumbered()) settings_io::ReportUnsaved(hwnd);
  PostToOthers(WM_COMMAND, 0xB110, 0);
}

void TovakMainWin::RunNumberedLauncher(int id) {
  if (!launcher_ || !fileList_) return;
  launcher_->RunNumbered(hwnd, id - 0xBB10, RunPlaceOf(fileList_->MakeRequest()));
}

// ---- jumps

void TovakMainWin::Jump(int) {
  if (!jumps_ || !fileList_) return;
  RECT r;
  GetWindowRect(fileList_->hwnd, &r);
  const std::string target = jumps_->Choose(hwnd, POINT{r.left + 16, r.top + 16});
  if (!target.empty()) fileList_->ReadDirectory(target.c_str());
}

void TovakMainWin::NumberJump(int id) {
  if (!fileList_) return;
  const Settings& s = env_->settings();
  const char* const dirs[9] = {s.NumDir1, s.NumDir2, s.NumDir3, s.NumDir4, s.NumDir5,
                               s.NumDir6, s.NumDir7, s.NumDir8, s.NumDir9};
  const char* dir = dirs[id - 0xB651];
  if (dir[0]) fileList_->ReadDirectory(dir);
}

void TovakMainWin::AddToPathHistory(int) {
  if (fileList_) RecordInOwnHistory(settings_io::kPathHistory, fileList_->LocationText());
}

void TovakMainWin::EditJumpList(int) {
  if (!jumps_ || !fileList_) return;
  std::vector<jump_file::Item> items = jumps_->Items();
  if (!EditJumpTree(this, &items, fileList_->CurrentDirectory())) return;
  jumps_->Items() = items;
  if (!jumps_->Save()) settings_io::ReportUnsaved(hwnd);
  PostToOthers(WM_COMMAND, 0xB110, 0);
}
