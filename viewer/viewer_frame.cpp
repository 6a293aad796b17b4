/*
 * Starts and runs the viewer's main frame window. The constructor creates the Config directory,
 * reads and limits the settings, applies the command-line options, then creates the window and its
 * TextView child and shows it. Menu and view commands reach OnCommand, which hands most of them to
 * the view and opens dialogs for find, jump, file choice and settings. Moves and resizes copy the
 * window rectangle into settings_, and SaveSettings writes it; picture options forced for the run
 * are put back to their file values in what it writes. The view is deleted before the kanji and
 * picture libraries are unloaded.
 */
#include "viewer/viewer_frame.h"

#include <shellapi.h>

#include "core/sjis.h"
#include "core/viewer_command_line.h"
#include "filer/app/config_file_store.h"
#include "framework/w_filedlg.h"
#include "framework/w_msgbox.h"
#include "viewer/text_view.h"
#include "viewer/viewer_commands.h"
#include "viewer/settings_dialog.h"
#include "viewer/viewer_dialogs.h"
#include "framework/w_exact.h"

namespace {

// Child-window id given to the TextView when it is created.
constexpr int kViewId = 100;

// Work area of the desktop without the taskbar, or the whole screen if that query fails; it seeds
// the default window rectangle.
ScreenRect Desktop() {
  RECT work;
  if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0))
    work = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return ScreenRect{work.left, work.top, work.right, work.bottom};
}

}  // namespace

std::string ViewerProgramDirectory() {
  char path[MAX_PATH * 2];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string dir;
  // GetModuleFileNameA returns the buffer size when it truncates, so n equal to sizeof path is
  // treated as failure.
  if (n > 0 && n < sizeof path) {
    std::string full(path, n);
    size_t sep = sjis::FindLastSeparator(full);
    if (sep != std::string::npos) dir = full.substr(0, sep);
  }
  if (dir.empty()) {
    n = ExactGetCurrentDirectory(sizeof path, path);
    if (n > 0 && n < sizeof path) dir.assign(path, n);
  }
  // A bare drive such as "C:" (from "C:\TovView.exe") becomes "C:\", because "C:" alone names the
  // drive's current directory.
  if (dir.size() == 2 && dir[1] == ':') dir += '\\';
  return dir;
}

ViewerFrame::ViewerFrame(const std::string& programDir, const char* commandLine)
    : W_FrameWin("TovViewMainWin"), programDir_(programDir) {
  // The shared create block is copied now and restored just before the window fields are set, so
  // the window starts from these values whatever changed the global in between.
  const W_CreateParams block = W_CreateBlock;
  // Without the library (or with one too old) kanji conversion is unavailable.
  if (unkanj_.Load()) unkanj_.CheckVersion(true);
  SetViewerDefaults(&settings_, Desktop());
  // A separator is added only when none ends the path: "D:\Tools" gives "D:\Tools\Config", "C:\"
  // gives "C:\Config". The result is ignored, so an existing directory is fine.
  ExactCreateDirectory((programDir_ + (sjis::FindLastSeparator(programDir_) == programDir_.size() - 1 ? "" : "\\") +
                    "Config").c_str(),
                   nullptr);
  ConfigFileStore store;
  SettingsFile file(SettingsPath(), ViewerKeyTable(), &settings_, store);
  file.Read();
  // Values read from the file are clamped only after reading, so out-of-range entries never reach
  // the window or view.
  LimitViewerSettings(&settings_);

  const viewer_cmdline::Options options = viewer_cmdline::Parse(commandLine ? commandLine : "");
  // The file values are kept so SaveSettings can write them back instead of the forced ones.
  if (options.pictures) {
    picturesForRun_ = true;
    savedAutoGraph_ = settings_.AutoGraph;
    savedUseSpi_ = settings_.UseSpi;
    settings_.AutoGraph = 1;
    settings_.UseSpi = 2;
  }
  W_CreateBlock = block;
  W_CreateBlock.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  W_CreateBlock.title = "TovView";
  // A command-line rectangle overrides the saved one.
  if (settings_.SavePosition || options.hasRect) {
    W_CreateBlock.left = settings_.WindowsPosL;
    W_CreateBlock.top = settings_.WindowsPosT;
    W_CreateBlock.right = settings_.WindowsPosR;
    W_CreateBlock.bottom = settings_.WindowsPosB;
  }
  if (options.hasRect) {
    W_CreateBlock.left = options.rect.left;
    W_CreateBlock.top = options.rect.top;
    W_CreateBlock.right = options.rect.right;
    W_CreateBlock.bottom = options.rect.bottom;
  }
  // On failure view_ stays null, which UpdateTitle, OnCommand and the other handlers check.
  if (!Create()) return;
  view_ = new TextView(this, kViewId, &settings_);
  if (!view_ || !view_->Create()) return;
  view_->SetKanjiLibrary(&unkanj_);
  view_->SetPictureLibrary(&spi_);
  // Must follow view creation, since ApplySettings calls into the view.
  ApplySettings();
  DragAcceptFiles(view_->hwnd, TRUE);
  for (const std::string& name : options.names) view_->AddName(name);

  // Precedence: command-line rectangle (shown normal), then maximise, then minimise, then the
  // saved maximised state.
  int show = SW_SHOW;
  if (options.hasRect) show = SW_SHOWNORMAL;
  else if (options.maximize) show = SW_MAXIMIZE;
  else if (options.minimize) show = SW_MINIMIZE;
  else if (settings_.SavePosition && settings_.WindowMaximize) show = SW_MAXIMIZE;
  UpdateTitle();
  ShowWindow(hwnd, show);
  RECT client;
  GetClientRect(hwnd, &client);
  // Sizes the view to the client area and records the first window rectangle without waiting for
  // WM_SIZE.
  OnSize(client, SIZE_RESTORED);
  // Posted rather than called so the title refresh runs from the message loop once the constructor
  // has finished.
  PostMessageA(hwnd, WM_COMMAND, TextView::kCmdStatusChanged, 0);
}

ViewerFrame::~ViewerFrame() {
  delete view_;  // before the plug-ins: its picture may have come from one
  unkanj_.Unload();
  spi_.Unload();
}

void ViewerFrame::ApplySettings() {
  // The plug-in set is brought in line with SpiDir and UseSpi before the view takes its settings.
  spi_.Apply(settings_.SpiDir, settings_.UseSpi);
  view_->ApplySettings();
}

std::string ViewerFrame::SettingsPath() const { return ViewerSettingsPath(programDir_); }

bool ViewerFrame::SaveSettings() {
  ConfigFileStore store;
  // A copy, so the forced picture values stay in effect for the rest of the run.
  ViewerSettings stored = settings_;
  if (picturesForRun_) {
    stored.AutoGraph = savedAutoGraph_;
    stored.UseSpi = savedUseSpi_;
  }
  std::string bytes = WriteSettingsText(ViewerKeyTable(), &stored);
  return store.WriteAll(SettingsPath(), bytes);
}

void ViewerFrame::UpdateTitle() {
  std::string title = "TovView - " + (view_ ? view_->StatusText() : std::string("(no data)"));
  SetWindowTextA(hwnd, title.c_str());
}

// A moved or resized window gives its rectangle; a maximised one only the flag; a minimised
// one nothing.
void ViewerFrame::TakeWindowRect() {
  if (!hwnd || IsIconic(hwnd)) return;
  // The last normal rectangle is left as it was, so a maximised window still has a size to restore
  // to.
  if (IsZoomed(hwnd)) {
    settings_.WindowMaximize = 1;
    return;
  }
  RECT r;
  GetWindowRect(hwnd, &r);
  settings_.WindowsPosL = r.left;
  settings_.WindowsPosR = r.right;
  settings_.WindowsPosT = r.top;
  settings_.WindowsPosB = r.bottom;
  settings_.WindowMaximize = 0;
}

int ViewerFrame::OnSize(const RECT& clientRect, int sizeType) {
  // A minimised window reports an empty client area, so the view keeps its size.
  if (view_ && sizeType != SIZE_MINIMIZED)
    MoveWindow(view_->hwnd, 0, 0, clientRect.right, clientRect.bottom, TRUE);
  TakeWindowRect();
  return 0;
}

int ViewerFrame::OnMove(int, int) {
  TakeWindowRect();
  return 0;
}

int ViewerFrame::OnSetFocus(W_Win*) {
  if (view_ && view_->hwnd) SetFocus(view_->hwnd);
  return 1;
}

int ViewerFrame::OnClose() {
  // Only with SavePosition set is anything written on close; settings chosen in the dialog were
  // already saved.
  if (settings_.SavePosition && !SaveSettings())
    W_MessageBox(hwnd, "環境ﾌｧｲﾙ が保存できません", nullptr, MB_OK | MB_ICONEXCLAMATION);
  Destroy();
  return 1;
}

void ViewerFrame::Find() {
  // The dialog starts with the view's search text, or with the one remembered in the settings when
  // the view has none.
  FindDialog dialog(this, view_->FindText().empty() ? settings_.FindStr : view_->FindText(), view_->MatchCase());
  // Any result other than the two search directions, such as cancel, leaves the search unchanged.
  if (!dialog.Create() || (dialog.result != IDC_V_FIND_DOWN && dialog.result != IDC_V_FIND_UP)) return;
  view_->SetFindText(dialog.text, dialog.matchCase);
  // Copied with a bound so a long search text cannot overrun the fixed FindStr buffer.
  sjis::CopyBounded(settings_.FindStr, sizeof settings_.FindStr, view_->FindText());
  view_->Search(dialog.result == IDC_V_FIND_DOWN);
}

// OK writes Config\TovView.ini at once; the view takes the new settings even when writing
// failed.
void ViewerFrame::EditSettings() {
  ViewerSettingsDialog dialog(this, settings_);
  if (!dialog.Create() || dialog.result != IDOK) return;
  settings_ = dialog.settings;
  // What the dialog shows is what the user chose: it is stored and used from now on.
  picturesForRun_ = false;
  if (!SaveSettings()) W_MessageBox(hwnd, "環境ﾌｧｲﾙ が保存できません", nullptr, MB_OK | MB_ICONEXCLAMATION);
  ApplySettings();
}

void ViewerFrame::SelectFile() {
  const ViewerFileList& files = view_->Files();
  if (files.Count() == 0) return (void)MessageBeep(0);
  std::vector<std::string> names;
  // The list is numbered from 1 to Count().
  for (size_t i = 1; i <= files.Count(); ++i) names.push_back(files.Name(i));
  SelectFileDialog dialog(this, std::move(names), files.Current());
  // chosen is 0 when nothing was picked; a failed open only beeps.
  if (dialog.Create() && dialog.result == IDOK && dialog.chosen && !view_->OpenListEntry(dialog.chosen, 1))
    MessageBeep(0);
}

// The zoom submenu checks the entry of the factor in use.
void ViewerFrame::CheckZoomEntry(HMENU menu) {
  static const struct {
    int id;
    double zoom;
  } kEntries[] = {{IDM_V_ZOOM4, 4.0}, {IDM_V_ZOOM2, 2.0}, {IDM_V_ZOOM1, 1.0}, {IDM_V_ZOOMHALF, 0.5},
                  {IDM_V_ZOOMQUARTER, 0.25}};
  // Exact comparison matches the literals passed to SetZoom; any other factor leaves every entry
  // unchecked.
  for (const auto& e : kEntries)
    CheckMenuItem(menu, e.id, MF_BYCOMMAND | (view_ && view_->Zoom() == e.zoom ? MF_CHECKED : MF_UNCHECKED));
}

int ViewerFrame::OnOtherMessage(W_Msg& m) {
  // Runs for every popup, so the checks are current whichever submenu opens.
  if (m.message == WM_INITMENUPOPUP) {
    const HMENU menu = reinterpret_cast<HMENU>(m.wParam);
    CheckZoomEntry(menu);
    CheckMenuItem(menu, IDM_V_FOLLOW, MF_BYCOMMAND | (view_ && view_->Following() ? MF_CHECKED : MF_UNCHECKED));
  }
  return W_FrameWin::OnOtherMessage(m);
}

void ViewerFrame::Jump() {
  // Jumping is refused with a beep when there is no data or a picture is shown; the dialog is told
  // whether rows are binary.
  if (view_->mode() == TextView::kNoData || view_->mode() == TextView::kImage) return (void)MessageBeep(0);
  JumpDialog dialog(this, view_->mode() == TextView::kBinary);
  if (dialog.Create() && dialog.result == IDOK) view_->JumpTo(dialog.row);
}

int ViewerFrame::OnCommand(int id, int notifyCode, LRESULT* result) {
  switch (id) {
    // These two work without a view; quitting posts WM_CLOSE so OnClose can save the settings.
    case TextView::kCmdStatusChanged: UpdateTitle(); return 1;
    case TextView::kCmdQuit:
    case IDM_V_EXIT: PostMessageA(hwnd, WM_CLOSE, 0, 0); return 1;
    default: break;
  }
  // Without a view only the base class handles the rest.
  if (!view_) return W_FrameWin::OnCommand(id, notifyCode, result);
  switch (id) {
    case IDM_V_PREV: view_->StepFile(-1); return 1;
    case IDM_V_NEXT: view_->StepFile(1); return 1;
    case IDM_V_TEXT: view_->SwitchMode(TextView::kText); return 1;
    case IDM_V_BINARY: view_->SwitchMode(TextView::kBinary); return 1;
    case IDM_V_IMAGE: view_->SwitchMode(TextView::kImage); return 1;
    case IDM_V_ZOOMIN: view_->ZoomIn(); return 1;
    case IDM_V_ZOOMOUT: view_->ZoomOut(); return 1;
    case IDM_V_ZOOM4: view_->SetZoom(4.0); return 1;
    case IDM_V_ZOOM2: view_->SetZoom(2.0); return 1;
    case IDM_V_ZOOM1: view_->SetZoom(1.0); return 1;
    case IDM_V_ZOOMHALF: view_->SetZoom(0.5); return 1;
    case IDM_V_ZOOMQUARTER: view_->SetZoom(0.25); return 1;
    case IDM_V_SPIINFO: {
      SpiInfoDialog info(this, spi_.InfoText());
      info.Create();
      return 1;
    }
    case IDM_V_TAB: view_->SwitchTabWidth(); return 1;
    case IDM_V_AUTORET: view_->SwitchAutoRet(); return 1;
    case IDM_V_MANURET: view_->SwitchManuRet(); return 1;
    case IDM_V_FOLLOW: view_->SwitchFollow(); return 1;
    case IDM_V_KANJI: view_->SwitchKanji(); return 1;
    case IDM_V_AS_SJIS: view_->ShowAs(kanji_code::kShiftJis); return 1;
    case IDM_V_AS_JIS: view_->ShowAs(kanji_code::kJis); return 1;
    case IDM_V_AS_EUC: view_->ShowAs(kanji_code::kEuc); return 1;
    case IDM_V_COPYMODE: view_->SwitchCopyMode(); return 1;
    case IDM_V_COPY: view_->CopySelection(); return 1;
    case IDM_V_SELECTALL: view_->SelectAll(); return 1;
    case TextView::kCmdFind:
    case IDM_V_FIND: Find(); return 1;
    case IDM_V_FINDPREV: view_->Search(false); return 1;
    case IDM_V_FINDNEXT: view_->Search(true); return 1;
    case IDM_V_CONFIG: EditSettings(); return 1;
    case TextView::kCmdHelp:
    case IDM_V_KEYHELP: {
      KeyHelpDialog help(this);
      help.Create();
      return 1;
    }
    case TextView::kCmdSelect:
    case IDM_V_SELECT: SelectFile(); return 1;
    case IDM_V_ABOUT: {
      // Version 0 is passed when the kanji library is not usable.
      AboutDialog about(this, unkanj_.Usable() ? unkanj_.Version() : 0);
      about.Create();
      return 1;
    }
    case TextView::kCmdJump:
    case IDM_V_JUMP: Jump(); return 1;
    case IDM_V_OPEN: {
      // Asked wide (see W_FileDlg): a name the code page cannot hold comes back in its written form.
      char name[W_FileDlg::kNameSize] = {};
      W_OpenDlg dialog(hwnd, nullptr, "ﾌｧｲﾙを開く");
      if (dialog.Execute(name, sizeof name)) view_->OpenName(name);
      return 1;
    }
    default: return W_FrameWin::OnCommand(id, notifyCode, result);
  }
}
