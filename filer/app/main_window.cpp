/*
 * Builds and runs the program's main frame window. The constructor starts up in a fixed order:
 * process-wide state, instance number, program directory, work directories, settings and plug-ins,
 * then the window, its children and its placement. It returns early, leaving no window, when the
 * program directory or the settings cannot be set up. The button bar, drive bar, information
 * window and file list are raw pointers that this window deletes; OnSize lays them out, and focus
 * and keys go on to the file list. SaveInstanceStatus writes a status record at session end or
 * when the last instance closes, and RestoreSession reads and deletes the config's "tov_*.pos"
 * files at start.
 */
#include "filer/app/main_window.h"

#include <ole2.h>

#include <string>

#include "core/config_paths.h"
#include "core/instance_layout.h"
#include "core/program_dir.h"
#include "core/sfx_mark.h"
#include "core/sjis.h"
#include "filer/app/button_bar.h"
#include "filer/app/child_windows.h"
#include "filer/app/drive_bar.h"
#include "filer/app/drive_table.h"
#include "filer/app/instances.h"
#include "filer/app/jump_list.h"
#include "filer/app/keymap.h"
#include "filer/app/launcher.h"
#include "filer/app/main_dialogs.h"
#include "filer/app/process_state.h"
#include "filer/archive/archive_listing.h"
#include "filer/archive/archivers.h"
#include "filer/fpp/fpp_host.h"
#include "filer/list/file_drop_data.h"
#include "filer/list/file_list_window.h"
#include "filer/list/info_window.h"
#include "framework/w_drive.h"
#include "framework/w_gdi.h"
#include "framework/w_msgbox.h"
#include "framework/w_path.h"
#include "framework/w_exact.h"

namespace {

// Command identifiers sent as WM_COMMAND to the file list or to this window; kBeepMessage is a
// private message that OnOtherMessage answers with a beep.
constexpr int kCommandReadDirectory = 0xB100;
constexpr int kCommandCheckDirectory = 0xB101;
constexpr int kCommandCaption = 0xB001;
constexpr int kCommandCursorMoved = 0xB132;
constexpr int kCommandDirectoryChanged = 0xB130;
constexpr UINT kBeepMessage = 0x8096;

// When the attributes cannot be read, IsDirectory and IsFile both return false, so a missing path
// counts as neither.
bool IsDirectory(const char* path) {
  DWORD attributes = ExactGetFileAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFile(const char* path) {
  DWORD attributes = ExactGetFileAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// "X:\" (or "X:") of a drive that answers, checked without a message.
bool IsUsableDriveRoot(const std::string& path) {
  // Only "X:" or "X:\" with an ASCII letter passes. For example, "c:" and "C:\" pass, while "C:\x"
  // (size 4) and "1:" fail before any drive is touched.
  bool root = (path.size() == 2 || (path.size() == 3 && path[2] == '\\')) && path[1] == ':' &&
              ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  if (!root) return false;
  // Both forms become "X:\", so CheckDirectory always sees the root with its backslash; false
  // keeps it from showing a message for a drive that does not answer.
  char rootPath[4] = {path[0], ':', '\\', 0};
  return CheckDirectory(rootPath, false);
}

// An existing file whose first bytes carry the mark of the LHA self-extractor.
bool IsSelfExtractingArchive(const std::string& path) {
  // Sharing read and write lets the probe open a file that another process holds open for writing.
  HANDLE file = ExactCreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  char head[sfx_mark::kProbeSize];
  DWORD read = 0;
  // A short file gives a read count below kProbeSize; only the bytes actually read go to the mark
  // check, so the rest of head is never looked at.
  const bool ok = ReadFile(file, head, sizeof head, &read, nullptr) != 0;
  CloseHandle(file);
  return ok && sfx_mark::HasLhaSfxMark(std::string_view(head, read));
}

// MakeDirectories is called only when the path is not already a directory; its failure is not
// reported here.
void MakeDirectory(const char* path) {
  if (!IsDirectory(path)) MakeDirectories(path);
}

}  // namespace

// An early return before Create leaves the object without a window; the destructor still runs,
// deleting child pointers that are still null.
TovakMainWin::TovakMainWin() : W_FrameWin(kMainWindowClass) {
  // Children and dialogs reset the shared creation block; this window's block is kept aside.
  const W_CreateParams block = W_CreateBlock;
  // 1. Process-wide state.
  oleStarted_ = SUCCEEDED(OleInitialize(nullptr));
  // Paired with ReleaseSharedDropSource in the destructor; OleUninitialize runs there only when
  // OleInitialize succeeded.
  CreateSharedDropSource();
  ResetProcessState();
  ClearDriveTable();
  // A null command line is parsed as an empty one.
  const cmdline::Options options = cmdline::Parse(W_TheApp.commandLine ? W_TheApp.commandLine : "");
  // 2. Instance number.
  g_process.instanceNumber = AskInstanceNumber();
  // 3. Program directory; without it there is no window and the process ends.
  if (!FindProgramDirectory(options)) {
    // %s receives the executable name, the file FindProgramDirectory requires in the program
    // directory.
    W_ErrorBox("実行時ディレクトリーが正しくありません\n%s のあるディレクトリーから実行して下さい",
               "Tovak.exe");
    return;
  }
  // 4-6. Directories, settings, histories and the key map.
  MakeWorkDirectories();
  // W_New may return null, which is checked together with Complete; on either failure env_ is
  // dropped and no window is made.
  env_.reset(W_New<Environment>());
  if (!env_ || !env_->Complete()) {
    W_MessageBox(nullptr, "ﾒﾓﾘｰ不足です", "Error!", MB_OK | MB_ICONEXCLAMATION);
    env_.reset();
    return;
  }
  // Other code reaches the settings through g_process.settings, which points into env_; the
  // destructor clears it before env_ goes.
  g_process.settings = &env_->settings();
  // The plug-in host, launcher and jump list take programDir and configDir, which are set only
  // after steps 3 and 4.
  plugins_ = std::make_unique<FppHost>(g_process.programDir, FilerFppServices());
  launcher_ = std::make_unique<Launcher>(g_process.configDir);
  jumps_ = std::make_unique<JumpList>(g_process.configDir);
  ReloadLists();
  archivers::LoadArchivers(env_->settings());
  plugins_->ReadConfig();
  Settings& settings = env_->settings();
  ReloadKeyMap(&ActiveKeyMap(), g_process.programDir, settings.KeyMapFile, nullptr);
  // 7. Temporary directory from the settings.
  sjis::CopyBounded(g_process.tempDir, sizeof g_process.tempDir, EffectiveTempDirectory(settings));
  // 8. The window.
  W_CreateBlock = block;
  // The saved block is put back and then adjusted; CS_DBLCLKS lets the class receive double-click
  // messages.
  W_CreateBlock.wc.style |= CS_DBLCLKS;
  W_CreateBlock.wc.hbrBackground = nullptr;
  W_CreateBlock.wc.lpszMenuName = nullptr;
  W_CreateBlock.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  // The first position comes from the settings; PlaceWindow may later move the window to a rect
  // from the session or command line.
  W_CreateBlock.left = settings.WindowsPosL;
  W_CreateBlock.top = settings.WindowsPosT;
  W_CreateBlock.right = settings.WindowsPosR;
  W_CreateBlock.bottom = settings.WindowsPosB;
  W_CreateBlock.title = "Tovak";
  // If Create fails, the window is never registered as this process's main window.
  if (!Create()) return;
  // Registered before the children exist, so OwnMainWin and OwnHistory already find this window
  // while they are built.
  SetOwnMainWindow(hwnd);
  // 9. Caption and menus.
  PostMessageA(hwnd, WM_COMMAND, kCommandCaption, 0);
  LoadMenus();
  // 10. Windows version; the program directory is current from here on.
  g_process.windowsVersion = WindowsVersion();
  // The high bit of GetVersion is set on the 9x family; together with windowsVersion it decides
  // whether OnInitMenu greys two commands.
  g_process.windows9x = (GetVersion() & 0x80000000u) != 0;
  ExactSetCurrentDirectory(g_process.programDir);
  // 11. Metrics of the OEM fixed font for layout.
  {
    W_WinDc dc(hwnd);
    dc.Select(W_Dc::kFont, reinterpret_cast<HGDIOBJ>(static_cast<INT_PTR>(OEM_FIXED_FONT)), false);
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc.Handle(), &tm);
    // The OEM fixed font's height and average width are kept process-wide for layout.
    g_process.oemCharHeight = tm.tmHeight;
    g_process.oemCharWidth = tm.tmAveCharWidth;
  }
  // 12. Offset by the instance number.
  RECT rc;
  GetWindowRect(hwnd, &rc);
  const int offset = instances::StartOffset(g_process.instanceNumber, InstanceStep());
  // Only the position moves by the offset; SWP_NOSIZE keeps the size from the settings.
  SetWindowPos(hwnd, nullptr, rc.left + offset, rc.top + offset, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // 13. The opening dialog of the first instance.
  if (g_process.instanceNumber == 0) {
    // Only the first instance shows it; if Create fails, it is deleted and opening_ is null again.
    opening_ = new OpeningDialog(this);
    if (opening_ && !opening_->Create()) {
      delete opening_;
      opening_ = nullptr;
    }
  }
  // 14-18. Drives, saved session, window positions, command line.
  BuildDriveTable();
  RestoreSession();
  ReadWindowPositions();
  ApplyCommandLine(options);
  // A start directory that cannot be made current falls back to programDir unless it names a file,
  // such as an accepted self-extracting archive. For example, a missing "D:\gone" becomes
  // programDir.
  if (start_.DirName[0] && !ExactSetCurrentDirectory(start_.DirName) && !IsFile(start_.DirName))
    sjis::CopyBounded(start_.DirName, sizeof start_.DirName, g_process.programDir);
  // With no session and no accepted path, DirName is still empty and the list starts in
  // programDir.
  if (!start_.DirName[0]) sjis::CopyBounded(start_.DirName, sizeof start_.DirName, g_process.programDir);
  // 19-20. Children, the first listing, caption and information.
  CreateChildren();
  // Sent synchronously, so the first listing is read before the posted cursor and directory
  // notifications run.
  if (fileList_) SendMessageA(fileList_->hwnd, WM_COMMAND, kCommandReadDirectory, 0);
  PostMessageA(hwnd, WM_COMMAND, kCommandCursorMoved, 0);
  PostMessageA(hwnd, WM_COMMAND, kCommandDirectoryChanged, 0);
  RefreshChildren();
  // 21-22. Placement, then the focus goes to the file list.
  PlaceWindow();
  if (opening_) {
    opening_->Destroy();
    delete opening_;
    opening_ = nullptr;
  }
  // Posted with wParam 0, so no previous window is named for the focus change.
  PostMessageA(hwnd, WM_SETFOCUS, 0, 0);
}

TovakMainWin::~TovakMainWin() {
  // Deleting a null child pointer does nothing, so this also holds after an early return from the
  // constructor.
  delete buttonBar_;
  delete driveBar_;
  delete infoWindow_;
  delete fileList_;
  plugins_.reset();
  g_process.settings = nullptr;
  env_.reset();
  if (systemMenuCopy_) DestroyMenu(systemMenuCopy_);
  // A menu still attached when the window was destroyed has already gone with it; IsMenu avoids
  // destroying that handle twice.
  if (topMenu_ && IsMenu(topMenu_)) DestroyMenu(topMenu_);
  // The registration is cleared only if it still names this window.
  if (OwnMainWindow() == hwnd) SetOwnMainWindow(nullptr);
  archivers::UnloadArchivers();
  ReleaseSharedDropSource();
  if (oleStarted_) OleUninitialize();
}

// The directory comes from the command line or the module path; if empty, the current directory is
// used. Success needs that directory to become current and to hold Tovak.exe.
bool TovakMainWin::FindProgramDirectory(const cmdline::Options& options) {
  std::string dir;
  if (options.hasProgramDir) {
    dir = options.programDir;
  } else {
    char module[MAX_PATH + 1] = {};
    // Passing one byte less than the buffer keeps its zeroed last byte as a terminator even when
    // the path is truncated.
    GetModuleFileNameA(nullptr, module, sizeof module - 1);
    dir = program_dir::FromModulePath(module);
  }
  if (dir.empty()) {
    char current[kPathBufferSize] = {};
    ExactGetCurrentDirectory(sizeof current, current);
    dir = current;
  }
  sjis::CopyBounded(g_process.programDir, sizeof g_process.programDir, dir);
  char exe[kPathBufferSize];
  ProgramFile("Tovak.exe", exe, sizeof exe);
  return ExactSetCurrentDirectory(g_process.programDir) && IsFile(exe);
}

// The paths are built from programDir, so FindProgramDirectory must succeed first; step 7 later
// overwrites tempDir from the settings.
void TovakMainWin::MakeWorkDirectories() {
  ProgramFile("TovTemp", g_process.tempDir, sizeof g_process.tempDir);
  ProgramFile("config", g_process.configDir, sizeof g_process.configDir);
  ProgramFile("fpp", g_process.fppDir, sizeof g_process.fppDir);
  MakeDirectory(g_process.tempDir);
  MakeDirectory(g_process.configDir);
  MakeDirectory(g_process.fppDir);
}

// The menu bar and the copy of the menus in the system menu follow MenuTop and MenuSys; run at
// start-up and again after every reload, so a changed setting shows at once.
void TovakMainWin::LoadMenus() {
  const Settings& settings = env_->settings();
  // Each setting switches in both directions, and a null or set handle records whether that menu
  // is present, so a repeated call with unchanged settings does nothing.
  if (settings.MenuTop && !topMenu_) {
    topMenu_ = LoadMenuA(W_TheApp.instance, "TovakMenu");
    if (topMenu_) SetMenu(hwnd, topMenu_);
  } else if (!settings.MenuTop && topMenu_) {
    SetMenu(hwnd, nullptr);
    DestroyMenu(topMenu_);
    topMenu_ = nullptr;
  }
  if (settings.MenuSys && !systemMenuCopy_) {
    // A second, separate load of the same resource; its pop-ups are appended to the system menu,
    // so this copy must stay alive while they are shown there.
    systemMenuCopy_ = LoadMenuA(W_TheApp.instance, "TovakMenu");
    HMENU system = GetSystemMenu(hwnd, FALSE);
    if (systemMenuCopy_ && system) {
      AppendMenuA(system, MF_SEPARATOR, 0, nullptr);
      int count = GetMenuItemCount(systemMenuCopy_);
      for (int i = 0; i < count; ++i) {
        // Item texts longer than 30 characters are cut.
        char text[31] = {};
        GetMenuStringA(systemMenuCopy_, i, text, sizeof text, MF_BYPOSITION);
        HMENU popup = GetSubMenu(systemMenuCopy_, i);
        if (popup) AppendMenuA(system, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), text);
      }
    }
  } else if (!settings.MenuSys && systemMenuCopy_) {
    // The system's own menu comes back; the pop-ups it shared with the copy go with the old one.
    GetSystemMenu(hwnd, TRUE);
    DestroyMenu(systemMenuCopy_);
    // A null handle lets a later call append the menus again.
    systemMenuCopy_ = nullptr;
  }
}

// The first status file restores this window; a second one is left to another process, which
// takes it in turn. Without SaveStatus every status file goes.
void TovakMainWin::RestoreSession() {
  char pattern[kPathBufferSize];
  ConfigFile("tov_*.pos", pattern, sizeof pattern);
  WIN32_FIND_DATAA found;
  HANDLE search = ExactFindFirstFile(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return;
  const bool restore = env_->settings().SaveStatus != 0;
  bool readOne = false;
  do {
    // Directories matching the pattern are skipped; the continue still goes on to
    // ExactFindNextFile.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    char path[kPathBufferSize];
    ConfigFile(found.cFileName, path, sizeof path);
    // Once one file has been read, the next match starts another instance and the loop stops,
    // leaving that file in place. With files A and B and restore on, A is read and deleted, while
    // B is left and triggers StartAnotherInstance("").
    if (restore && readOne) {
      StartAnotherInstance("");
      break;
    }
    if (restore) {
      env_->ReadStatusFile(found.cFileName, &start_);
      readOne = true;
    }
    // With SaveStatus off, every match is deleted without being read.
    ExactDeleteFile(path);
  } while (ExactFindNextFile(search, &found));
  FindClose(search);
}

void TovakMainWin::ReadWindowPositions() {
  const Settings& settings = env_->settings();
  // Each kind of position is read only when its own setting asks for it.
  if (settings.BrowsePos) env_->ReadStatusFile(settings_io::kBrowseStatusFile, &browsePos);
  if (settings.TreePos) env_->ReadStatusFile(settings_io::kTreeStatusFile, &treePos);
  if (settings.NetResPos) env_->ReadStatusFile(settings_io::kNetResStatusFile, &netResPos);
}

void TovakMainWin::ApplyCommandLine(const cmdline::Options& options) {
  // A start directory and rect from the command line override the ones the session restored.
  if (options.hasStartDir) sjis::CopyBounded(start_.DirName, sizeof start_.DirName, options.startDir);
  if (options.hasRect) {
    start_.WindowsPosL = options.rect.left;
    start_.WindowsPosT = options.rect.top;
    start_.WindowsPosR = options.rect.right;
    start_.WindowsPosB = options.rect.bottom;
  }
  // Either the command line or the WindowMaximize setting is enough to maximise.
  if (options.maximize || env_->settings().WindowMaximize) start_.WindowMaximize = 1;
  if (options.minimize) start_.WindowMinimize = 1;
  // With "/D=" the start directory is given, so every accepted path opens another window.
  bool startTaken = options.hasStartDir;
  for (const std::string& path : options.paths) {
    bool accepted = IsDirectory(path.c_str());
    // A self-extracting archive is shown like an archive, so it is taken only when an archiver
    // can open it; otherwise it is skipped like any other file.
    if (!accepted && IsSelfExtractingArchive(path) && IsUsableArchive(path.c_str())) {
      ShowInfo("Tovak で自己解凍圧縮ファイルを閲覧します\n\n%s", path.c_str());
      accepted = true;
    }
    if (!accepted) accepted = IsUsableDriveRoot(path);
    if (!accepted) continue;
    if (!startTaken) {
      sjis::CopyBounded(start_.DirName, sizeof start_.DirName, path);
      startTaken = true;
      continue;
    }
    // The program directory must be current before another instance starts; if it cannot be set,
    // the error is shown and that path is skipped.
    if (!ExactSetCurrentDirectory(g_process.programDir)) {
      W_ErrorBox("Tovak のディレクトリが不適切です");
      continue;
    }
    StartAnotherInstance(path.c_str());
  }
}

void TovakMainWin::CreateChildren() {
  // Each new is checked against null; a missing child is then skipped by OnSize, RefreshChildren
  // and the destructor.
  buttonBar_ = new ButtonBar(this, kButtonBarId, env_->settings().TipHelp != 0);
  if (buttonBar_) buttonBar_->Create();
  driveBar_ = new DriveBar(this, kDriveBarId, env_->settings().DriveIcon == 1);
  if (driveBar_) driveBar_->Create();
  infoWindow_ = new FileInfoWin(this, kInfoWindowId, env_->settings());
  if (infoWindow_) infoWindow_->Create();
  fileList_ = new FileListControl(this, start_.DirName, &env_->settings());
  if (fileList_) fileList_->Create();
  RECT client;
  GetClientRect(hwnd, &client);
  // SIZE_RESTORED makes sure OnSize does not skip the first layout.
  OnSize(client, SIZE_RESTORED);
}

void TovakMainWin::PlaceWindow() {
  // A positive right edge means a rect came from the session or command line; otherwise the
  // position from the settings stays.
  if (start_.WindowsPosR > 0) {
    MoveWindow(hwnd, start_.WindowsPosL, start_.WindowsPosT, start_.WindowsPosR - start_.WindowsPosL,
               start_.WindowsPosB - start_.WindowsPosT, TRUE);
  }
  if (start_.WindowMaximize) ShowWindow(hwnd, SW_MAXIMIZE);
  // CloseWindow minimises the window; it does not close it.
  if (start_.WindowMinimize) CloseWindow(hwnd);
  ShowWindow(hwnd, SW_SHOW);
}

void TovakMainWin::RefreshChildren() {
  for (W_Win* child : {static_cast<W_Win*>(buttonBar_), static_cast<W_Win*>(driveBar_),
                       static_cast<W_Win*>(infoWindow_), static_cast<W_Win*>(fileList_)}) {
    if (child && child->hwnd) InvalidateRect(child->hwnd, nullptr, TRUE);
  }
}

// Button bar across the top, drive bar down the left, the information window above the list.
int TovakMainWin::OnSize(const RECT& client, int sizeType) {
  // While minimised, or before the file list exists, nothing is moved and 0 is returned.
  if (sizeType == SIZE_MINIMIZED || !fileList_) return 0;
  const Settings& settings = env_->settings();
  const int width = client.right, height = client.bottom;
  // The button bar is a fixed 28 pixels high when ToolBar is on and hidden otherwise.
  const int barHeight = settings.ToolBar ? 28 : 0;
  const int driveWidth = settings.DriveBar && driveBar_ ? driveBar_->Width() : 0;
  if (buttonBar_ && buttonBar_->hwnd) ShowWindow(buttonBar_->hwnd, barHeight ? SW_SHOWNA : SW_HIDE);
  if (driveBar_ && driveBar_->hwnd) ShowWindow(driveBar_->hwnd, driveWidth ? SW_SHOWNA : SW_HIDE);
  const int infoHeight = infoWindow_ ? infoWindow_->Height() : 0;
  if (infoWindow_ && infoWindow_->hwnd) ShowWindow(infoWindow_->hwnd, infoHeight > 0 ? SW_SHOWNA : SW_HIDE);
  // Negative sizes are clamped to 0. For example, a client height of 20 under a 28-pixel bar gives
  // the drive bar -8, which is placed as 0.
  auto place = [](W_Win* w, int x, int y, int cx, int cy) {
    if (w && w->hwnd) MoveWindow(w->hwnd, x, y, cx > 0 ? cx : 0, cy > 0 ? cy : 0, TRUE);
  };
  place(buttonBar_, 0, 0, width, barHeight);
  place(driveBar_, 0, barHeight, driveWidth, height - barHeight);
  place(infoWindow_, driveWidth, barHeight, width - driveWidth, infoHeight);
  // The file list takes whatever is left below the bar and the information window and right of the
  // drive bar.
  place(fileList_, driveWidth, barHeight + infoHeight, width - driveWidth, height - barHeight - infoHeight);
  return 1;
}

int TovakMainWin::OnSetFocus(W_Win* previous) {
  // Until all four children exist, 0 leaves focus handling to the default.
  if (!(buttonBar_ && driveBar_ && infoWindow_ && fileList_ && fileList_->hwnd)) return 0;
  // Only when no previous window is named and UpdateCheck is on is the list asked to check its
  // directory again.
  if (!previous && env_->settings().UpdateCheck)
    PostMessageA(fileList_->hwnd, WM_COMMAND, kCommandCheckDirectory, 0);
  SetFocus(fileList_->hwnd);
  return 1;
}

int TovakMainWin::OnKey(W_Msg& m) { return fileList_ ? fileList_->OnKey(m) : 0; }

// F10 reaches the key map instead of opening the menu.
int TovakMainWin::OnSysKey(W_Msg& m) {
  // Only WM_SYSKEYDOWN with F10 is passed on, as the same message; anything else returns 0 for
  // default handling.
  if (m.message != WM_SYSKEYDOWN || m.wParam != VK_F10 || !fileList_ || !fileList_->hwnd) return 0;
  SendMessageA(fileList_->hwnd, m.message, m.wParam, m.lParam);
  return 1;
}

void TovakMainWin::Paint(W_Dc& dc) {
  // Only a maximised window gets a one-pixel grey frame round its client area; the brush is
  // created and deleted on every paint.
  if (!IsZoomed(hwnd)) return;
  RECT client;
  GetClientRect(hwnd, &client);
  HBRUSH grey = CreateSolidBrush(RGB(0x80, 0x80, 0x80));
  FrameRect(dc.Handle(), &client, grey);
  DeleteObject(grey);
}

int TovakMainWin::OnOtherMessage(W_Msg& m) {
  switch (m.message) {
    case WM_DEVICECHANGE:
      // A device change rebuilds the drive table, makes the list check its directory and repaints
      // the two windows that show drives.
      BuildDriveTable();
      if (fileList_) PostMessageA(fileList_->hwnd, WM_COMMAND, kCommandCheckDirectory, 0);
      if (infoWindow_) InvalidateRect(infoWindow_->hwnd, nullptr, TRUE);
      if (driveBar_) InvalidateRect(driveBar_->hwnd, nullptr, TRUE);
      m.result = TRUE;
      return 1;
    case kBeepMessage:
      MessageBeep(0);
      return 1;
    case WM_SYSCOLORCHANGE:
      RefreshChildren();
      return 1;
    default:
      return W_FrameWin::OnOtherMessage(m);
  }
}

int TovakMainWin::OnInitMenu(HMENU menu) {
  // The same two commands the quit dialog disables are greyed here, under the same version test.
  if (g_process.windows9x && g_process.windowsVersion == 400) {
    EnableMenuItem(menu, 0xB902, MF_BYCOMMAND | MF_GRAYED);
    EnableMenuItem(menu, 0xB906, MF_BYCOMMAND | MF_GRAYED);
  }
  UpdateMenuStates(0xB138);
  return W_FrameWin::OnInitMenu(menu);
}

// At session end, every instance with SaveStatus on writes its status; ending is never refused.
int TovakMainWin::CanEndSession() {
  if (env_ && env_->settings().SaveStatus) SaveInstanceStatus();
  return 1;
}

void TovakMainWin::Destroy() {
  // On a normal close, only the last remaining instance writes its status.
  if (env_ && env_->settings().SaveStatus && CountInstances() == 1) SaveInstanceStatus();
  W_FrameWin::Destroy();
}

void TovakMainWin::SaveInstanceStatus() {
  if (!hwnd || !env_) return;
  StatusRecord record = {};
  record.WindowMaximize = IsZoomed(hwnd) ? 1 : 0;
  record.WindowMinimize = IsIconic(hwnd) ? 1 : 0;
  // The maximised and minimised flags are taken first; the window is then restored, so the saved
  // rect is its normal size.
  ShowWindow(hwnd, SW_SHOWNORMAL);
  RECT rc;
  GetWindowRect(hwnd, &rc);
  record.WindowsPosL = rc.left;
  record.WindowsPosT = rc.top;
  record.WindowsPosR = rc.right;
  record.WindowsPosB = rc.bottom;
  if (fileList_) sjis::CopyBounded(record.DirName, sizeof record.DirName, fileList_->CurrentDirectory());
  // The status file name is derived from this instance's number.
  std::string name = config_paths::InstanceStatusName(static_cast<unsigned>(g_process.instanceNumber));
  env_->WriteStatusFile(name.c_str(), record);
}

// Null when the registered window is not a TovakMainWin.
TovakMainWin* OwnMainWin() { return dynamic_cast<TovakMainWin*>(W_Win::GetWin(OwnMainWindow())); }

HistoryList* OwnHistory(HistoryKind kind) {
  TovakMainWin* main = OwnMainWin();
  // Null when there is no main window or it has no environment.
  return main && main->environment() ? &main->environment()->History(kind) : nullptr;
}
