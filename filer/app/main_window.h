// The filer's main window: one per process, of the class "TovakMainWin-5.0". Its constructor
// is the whole start-up of the program; its commands are looked up in a table (main_commands).
#pragma once
#include <windows.h>

#include <memory>
#include <string_view>
#include <vector>

#include "core/command_line.h"
#include "core/status_file.h"
#include "filer/app/environment.h"
#include "framework/w_win.h"

class ButtonBar;
class JumpList;
class Launcher;
class DriveBar;
class FileInfoWin;
class FileListControl;
class FppHost;
class OpeningDialog;

class TovakMainWin : public W_FrameWin {
 public:
  TovakMainWin();
  ~TovakMainWin() override;

  int OnCommand(int id, int notifyCode, LRESULT* result) override;
  int OnSetFocus(W_Win* previous) override;
  int OnKey(W_Msg& m) override;
  int OnSysKey(W_Msg& m) override;
  int OnSize(const RECT& clientRect, int sizeType) override;
  void Paint(W_Dc& dc) override;
  int OnOtherMessage(W_Msg& m) override;
  int OnInitMenu(HMENU menu) override;
  int CanEndSession() override;
  // Not while the file list runs an operation: it would be destroyed under it.
  int CanClose() override;
  int OnTimer(UINT_PTR timerId) override;
  void Destroy() override;

  // Writes this instance's status file (window rectangle, show state, directory).
  void SaveInstanceStatus();

  Environment* environment() { return env_.get(); }
  FileListControl* fileList() { return fileList_; }
  FppHost* plugins() { return plugins_.get(); }
  JumpList* jumps() { return jumps_.get(); }
  // The position records of the browse, tree and network-resource windows.
  StatusRecord browsePos = {}, treePos = {}, netResPos = {};

  // The command handlers of the table in main_commands.cpp; id is the command.
  void SetCaptionPrefix(int id);
  void ReloadEnvironment(int id);
  void SaveSettings(int id);
  void HistoryCommand(int id);
  void ReloadKeyMapCommand(int id);
  void ReloadWindowPositions(int id);
  void DirectoryChanged(int id);
  void CursorMoved(int id);
  void ListingRead(int id);
  void UpdateMenuStates(int id);
  void ArrangeCommand(int id);
  void FontCommand(int id);
  void CustomizeKeyMap(int id);
  void EditDefaultSort(int id);
  void EditSettings(int id);
  void ArchiverSettings(int id);
  void OpenHelpFile(int id);
  void KeyHelp(int id);
  void About(int id);
  void ArchiverVersions(int id);
  void ShellInformation(int id);
  void RunPlugin(int id);
  void ShowLauncher(int id);
  void EditNumberedLauncher(int id);
  void EditLauncher(int id);
  void EditAssociationList(int id);
  void Jump(int id);
  void NumberJump(int id);
  void AddToPathHistory(int id);
  void EditJumpList(int id);
  void RunNumberedLauncher(int id);
  void EditPlugins(int id);
  void ReloadPlugins(int id);

 private:
  bool FindProgramDirectory(const cmdline::Options& options);
  void MakeWorkDirectories();
  void LoadMenus();
  void RestoreSession();
  void ReadWindowPositions();
  void ApplyCommandLine(const cmdline::Options& options);
  void CreateChildren();
  void PlaceWindow();
  void RefreshChildren();
  void SaveSettingsAndTellOthers();
  void ApplySettingsToChildren();
  // The settings, histories and lists read again (start-up and 0xB110).
  void ReloadLists();
  // The listing's summary and the cursor entry for the information window.
  void UpdateInfoWindow(bool entry, bool summary);

  W_Owned<Environment> env_;
  ButtonBar* buttonBar_ = nullptr;
  DriveBar* driveBar_ = nullptr;
  FileInfoWin* infoWindow_ = nullptr;
  FileListControl* fileList_ = nullptr;
  std::unique_ptr<FppHost> plugins_;
  std::unique_ptr<Launcher> launcher_;
  std::unique_ptr<JumpList> jumps_;
  OpeningDialog* opening_ = nullptr;
  HMENU topMenu_ = nullptr;
  HMENU systemMenuCopy_ = nullptr;
  StatusRecord start_ = {};
  bool oleStarted_ = false;
  // Requests of other instances that came while the list was busy, run when it is idle.
  std::vector<int> deferred_;
};

// This process's main window object, and one of its history lists; null while there is none
// (as in tests that run a dialog alone).
TovakMainWin* OwnMainWin();
HistoryList* OwnHistory(HistoryKind kind);
// Adds text in front of one of this process's histories; the main window saves the file and
// tells the other instances. Nothing happens without a main window.
void RecordInOwnHistory(HistoryKind kind, std::string_view text);
