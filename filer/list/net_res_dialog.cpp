/*
 * Shows the network's resources as an indented list box, kept in a process-wide session so that
 * the tree, its cursor and the last logon outlive each dialog. On the first open the tree comes
 * from NetRes.ini. It comes instead from a full walk through the NetworkSource when that file
 * cannot be read or parsed. Later opens reuse the session until ForgetNetworkSession resets it.
 * Expanding, refreshing, mapping and looking up all insert into the session tree and then call
 * Show to rebuild the list box from it. Reads refused for access go through Logon, which may ask
 * for a user name and password and keeps them in the session.
 */
#include "filer/list/net_res_dialog.h"

#include <windows.h>

#include <algorithm>
#include <memory>

#include "core/dir_path.h"
#include "core/net_res.h"
#include "core/sjis.h"
#include "filer/app/config_file_store.h"
#include "filer/app/dialog_place.h"
#include "filer/app/main_window.h"
#include "filer/app/process_state.h"
#include "filer/list/drive_choice_dialog.h"
#include "filer/list/net_res_ids.h"
#include "filer/list/net_source.h"
#include "framework/w_dlg.h"
#include "framework/w_gdi.h"
#include "framework/w_msgbox.h"

namespace {

// Buffer size for the user name and password fields; the edit limits are one less, leaving room
// for the terminating null.
constexpr size_t kLogonBytes = 1024;
// Size of the computer-name prompt's buffer, which is given one extra byte.
constexpr size_t kComputerNameBytes = 303;

// What the browser keeps for the rest of the run: the tree with its cursor, and the user name
// and password that connected last.
struct Session {
  net_res::List list;
  // Index into the tree of the selected line; any value at or past Count() is treated as no
  // selection.
  size_t cursor = 0;
  // Set by the first SetupDialog, so the file is read, or the network walked, only once per
  // session.
  bool loaded = false;
  std::string user, password;
};

// Function-local static built on first use; ForgetNetworkSession overwrites it with a
// default-built Session.
Session& TheSession() {
  static Session session;
  return session;
}

std::string FilePath() { return dirpath::Join(g_process.configDir, "NetRes.ini"); }

// Formats the name into the message with a bounded copy into a 1400-byte buffer; a null owner
// gives an ownerless message box.
void Report(W_Win* owner, const char* format, const std::string& name, UINT icon = MB_ICONEXCLAMATION) {
  char text[1400];
  sjis::FormatBounded(text, sizeof text, format, name.c_str());
  W_MessageBox(owner ? owner->hwnd : nullptr, text, nullptr, MB_OK | icon);
}

// Asks for the user name and password of a connection ("DialogLoninName").
class LogonDialog : public W_ModalDlg {
 public:
  // Writes straight into the session, so the entered user name and password are used by the retry
  // that follows and by later connections of the run.
  LogonDialog(W_Win* owner, const std::string& target, Session* session)
      : W_ModalDlg("DialogLoninName", owner), target_(target), session_(session) {
    startFocusId = IDC_LOGON_USER;
  }
  void SetupDialog() override {
    SetDlgItemTextA(hwnd, IDC_LOGON_TARGET, target_.c_str());
    SetDlgItemTextA(hwnd, IDC_LOGON_USER, session_->user.c_str());
    // An edit limit of kLogonBytes - 1 keeps the typed text within the buffer TransferOut reads
    // into, together with its null terminator.
    SendDlgItemMessageA(hwnd, IDC_LOGON_USER, EM_LIMITTEXT, kLogonBytes - 1, 0);
    SendDlgItemMessageA(hwnd, IDC_LOGON_PASSWORD, EM_LIMITTEXT, kLogonBytes - 1, 0);
  }
  void TransferOut() override {
    char text[kLogonBytes];
    GetDlgItemTextA(hwnd, IDC_LOGON_USER, text, sizeof text);
    session_->user = text;
    GetDlgItemTextA(hwnd, IDC_LOGON_PASSWORD, text, sizeof text);
    session_->password = text;
    W_ModalDlg::TransferOut();
  }

 private:
  std::string target_;
  Session* session_;
};

// Holds the shared session by reference, not as a copy, so every change to the tree or cursor
// lasts beyond this dialog.
class NetResDialog : public W_ModalDlg {
 public:
  NetResDialog(W_Win* owner, std::string* chosen)
      : W_ModalDlg("DialogNetRes", owner), settings_(SettingsInForce()), session_(TheSession()), chosen_(chosen) {
    startFocusId = IDC_NETRES_LIST;
  }
  ~NetResDialog() override {
    if (font_) DeleteObject(font_);
  }

  void SetupDialog() override {
    // The list box uses the tree font from the settings; charWidth_ from its metrics later sizes
    // the horizontal scroll extent.
    font_ = W_CreateFixedFont(settings_.TreeFontName, settings_.TreeFontSize, settings_.TreeFontBold != 0);
    if (font_) SendDlgItemMessageA(hwnd, IDC_NETRES_LIST, WM_SETFONT, WPARAM(font_), FALSE);
    int lineHeight = 0;
    W_FontMetrics(List(), font_, &lineHeight, &charWidth_);
    PlaceDialog(hwnd, DialogPlace::kNetRes, settings_.NetResPos != 0);
    // Only the first dialog of a session loads anything, and a file that cannot be read or parsed
    // falls back to walking the whole network.
    if (!session_.loaded) {
      session_.loaded = true;
      std::string text;
      ConfigFileStore store;
      if (!store.ReadAll(FilePath(), &text) || !net_res::Parse(text, &session_.list)) {
        ShowWindow(hwnd, SW_SHOW);  // the search window stands over it
        WalkAll();
      }
    }
    Show();
  }

  int OnCommand(int id, int notifyCode, LRESULT* result) override {
    switch (id) {
      case IDC_NETRES_LIST:
        // The session cursor follows the list box selection, and no selection maps to Count().
        if (notifyCode == LBN_SELCHANGE) session_.cursor = Selected();
        if (notifyCode == LBN_DBLCLK) Toggle();
        return 1;
      // Refresh drops the whole tree and walks the network from the top again.
      case IDC_NETRES_REFRESH:
        session_.list.Clear();
        session_.cursor = 0;
        WalkAll();
        Show();
        return 1;
      case IDC_NETRES_MAP: MapToDrive(); return 1;
      case IDC_NETRES_FIND: LookUpComputer(); return 1;
      // Remove acts only on a valid cursor; Show then clamps the cursor into the shorter list.
      case IDC_NETRES_REMOVE:
        if (Cursor() < session_.list.Count()) {
          session_.list.Remove(Cursor());
          Show();
        }
        return 1;
      case IDOK:
        // Without a selection OK is swallowed, so the dialog stays open.
        if (Cursor() >= session_.list.Count()) return 1;
        *chosen_ = session_.list.At(Cursor()).remoteName;
        // Leave saves the tree before the command goes on to the base class.
        Leave();
        break;
      case IDCANCEL: Leave(); break;
      default: break;
    }
    return W_ModalDlg::OnCommand(id, notifyCode, result);
  }

  int OnOtherMessage(W_Msg& m) override {
    // The list's keys: Right opens the cursor node, Left closes it or goes to its parent.
    if (m.message == WM_VKEYTOITEM && reinterpret_cast<HWND>(m.lParam) == List()) {
      const WORD key = LOWORD(m.wParam);
      // For WM_VKEYTOITEM, -1 lets the list box handle the key itself and -2 tells it the key was
      // handled here.
      m.result = -1;
      if (key == VK_RIGHT) {
        Expand(Cursor());
        m.result = -2;
      } else if (key == VK_LEFT) {
        CollapseOrToParent();
        m.result = -2;
      }
      return 1;
    }
    return W_ModalDlg::OnOtherMessage(m);
  }

 private:
  HWND List() const { return GetDlgItem(hwnd, IDC_NETRES_LIST); }
  size_t Cursor() const { return session_.cursor; }
  // LB_ERR (no selection) becomes Count(), the same out-of-range value the other methods test for.
  size_t Selected() const {
    const LRESULT at = SendMessageA(List(), LB_GETCURSEL, 0, 0);
    return at == LB_ERR ? session_.list.Count() : size_t(at);
  }

  // Fills the list box from the tree; an empty tree says so.
  void Show() {
    HWND list = List();
    // Redraw is off while the lines are re-added, and the box is repainted once at the end.
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    if (session_.list.Empty()) {
      SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("ネットワークリソースがありません"));
    } else {
      int widest = 0;
      for (const std::string& line : session_.list.Lines()) {
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        widest = std::max(widest, int(line.size()));
      }
      // With the fixed font, the width is characters times charWidth_: a widest line of 40
      // characters at 8 pixels gives a 320-pixel scroll extent.
      SendMessageA(list, LB_SETHORIZONTALEXTENT, WPARAM(widest * charWidth_), 0);
      // The cursor is clamped to the last line, for example after a collapse or removal shortened
      // the tree.
      if (session_.cursor >= session_.list.Count()) session_.cursor = session_.list.Count() - 1;
      SendMessageA(list, LB_SETCURSEL, WPARAM(session_.cursor), 0);
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
  }

  // Double-click: an opened node is collapsed, and a closed one is read one level deeper.
  void Toggle() {
    if (Cursor() >= session_.list.Count()) return;
    if (session_.list.At(Cursor()).expanded) {
      session_.list.Collapse(Cursor());
      Show();
    } else {
      Expand(Cursor());
    }
  }

  void CollapseOrToParent() {
    const size_t at = Cursor();
    if (at >= session_.list.Count()) return;
    if (session_.list.At(at).expanded) {
      session_.list.Collapse(at);
    } else {
      // Scans upward for the nearest line with a smaller level, which is the parent; on a
      // top-level line nothing matches and the cursor stays.
      for (size_t i = at; i-- > 0;) {
        if (session_.list.At(i).level < session_.list.At(at).level) {
          session_.cursor = i;
          break;
        }
      }
    }
    Show();
  }

  // Reads one level below the node, once.
  void Expand(size_t index) {
    if (index >= session_.list.Count() || session_.list.At(index).expanded) return;
    // Taken by value because the inserts that follow change the list.
    const net_res::Node node = session_.list.At(index);
    size_t next = index + 1;
    // Children go right after the node, and failure is reported. The node is marked opened only if
    // its resources could be read.
    if (Enumerate(node, node.level + 1, 1, &next, true)) session_.list.At(index).expanded = true;
    Show();
  }

  // The whole network from the top: the providers are not listed, their children are at
  // level 0 (opened) with their own children at level 1.
  void WalkAll() {
    // While the walk runs only its search window takes input: a button of this dialog pressed
    // meanwhile would change the tree under the walk.
    EnableWindow(hwnd, FALSE);
    // The status window shows each path found and takes the stop request. If it cannot be created,
    // the walk runs without it and cannot be stopped.
    status_ = std::make_unique<W_StatusDlg>("DialogPathSearchStatus", this);
    if (!status_->Create()) status_.reset();
    HANDLE top = nullptr;
    if (Network().Open(nullptr, &top) == NO_ERROR) {
      // The providers' children are appended after whatever the tree already holds.
      size_t next = session_.list.Count();
      net_res::Node provider;
      while (!ended_ && Network().Next(top, &provider) == NO_ERROR) Enumerate(provider, 0, 2, &next, false);
      Network().Close(top);
    }
    // Reset so that a later walk or expand is not ended at once by an earlier stop.
    ended_ = false;
    if (status_) status_->Destroy();
    status_.reset();
    EnableWindow(hwnd, TRUE);
  }

  // Puts the resources below `below` into the list at *next, one level deeper each step for
  // `levels` levels; a node whose children were read is marked opened. Connects first when the
  // system refuses access. False when the resources could not be read.
  bool Enumerate(const net_res::Node& below, unsigned level, int levels, size_t* next, bool report) {
    HANDLE handle = nullptr;
    DWORD opened = Network().Open(&below, &handle);
    // One retry after connecting with the remembered logon, asking the user if needed; the empty
    // local name connects without a drive letter.
    if (opened == ERROR_ACCESS_DENIED && Logon(below.remoteName, "", true)) opened = Network().Open(&below, &handle);
    if (opened != NO_ERROR) {
      if (report) Report(this, "ネットワークパスに接続できません\n\n%s", below.remoteName);
      return false;
    }
    net_res::Node entry;
    while (!ended_ && Network().Next(handle, &entry) == NO_ERROR) {
      entry.level = level;
      entry.expanded = false;
      // next is shared down the recursion, so each child lands right below its parent and the
      // caller continues past them. For example, expanding index 3 starts at 4 and puts the
      // children at 4, 5 and on.
      const size_t at = (*next)++;
      session_.list.Insert(at, entry);
      ShowSearching(entry.remoteName);
      // Child reads are not reported, and a child becomes opened only when its own read succeeded.
      if (levels > 1 && !ended_ && Enumerate(entry, level + 1, levels - 1, next, false))
        session_.list.At(at).expanded = true;
    }
    Network().Close(handle);
    return true;
  }

  void ShowSearching(const std::string& path) {
    if (!status_) return;
    SetDlgItemTextA(status_->hwnd, IDC_SEARCHST_PATH, path.c_str());
    // Pumping messages here keeps the status window responsive, so its stop button can be pressed
    // during the walk.
    W_DrainMessages(status_->hwnd);
    if (!status_->StopRequested()) return;
    status_->ClearStop();
    // Stopping needs confirmation; ended_ then ends every enumeration loop up the recursion.
    if (W_MessageBox(hwnd, "ネットワークの検索を中止します", nullptr, MB_YESNO | MB_ICONQUESTION) == IDYES) ended_ = true;
  }

  // Connects with the remembered user name and password; when that fails and asking is
  // allowed, asks for them and tries once more.
  bool Logon(const std::string& remote, const std::string& local, bool ask) {
    auto attempt = [&] {
      // Empty remembered values are passed as null, which takes the defaults of the logged-on
      // user.
      const char* user = session_.user.empty() ? nullptr : session_.user.c_str();
      const char* password = session_.password.empty() ? nullptr : session_.password.c_str();
      return Network().Connect(hwnd, remote, local, user, password) == NO_ERROR;
    };
    if (attempt()) return true;
    if (!ask) return false;
    LogonDialog dialog(this, remote, &session_);
    // Cancelling the logon dialog gives up without another attempt.
    if (!dialog.Create() || dialog.result != IDOK) return false;
    return attempt();
  }

  void MapToDrive() {
    if (Cursor() >= session_.list.Count()) return;
    const net_res::Node node = session_.list.At(Cursor());
    // Only disk shares can be mapped to a drive letter.
    if (node.type != net_res::kTypeDisk) {
      Report(this, "ローカルドライブに割り当てできません\n\n%s", node.remoteName);
      return;
    }
    char letter = 0;
    // Offers only the free drive letters.
    if (!AskDrive(this, "ローカルドライブ指定", &letter, DriveListing::kFree)) return;
    const char local[] = {letter, ':', '\0'};
    // Connecting with a local name such as X: is what performs the mapping.
    if (!Logon(node.remoteName, local, true)) {
      Report(this, "ローカルドライブに割り当てできません\n\n%s", node.remoteName);
      return;
    }
    char text[1400];
    const char drive[] = {letter, ':', '\\', '\0'};
    sjis::FormatBounded(text, sizeof text, "ネットワークドライブ %s を %s に割り当てました", node.remoteName.c_str(), drive);
    W_MessageBox(hwnd, text, "Information", MB_OK | MB_ICONINFORMATION);
    // A device-change message tells the main window, when there is one, that the drives have
    // changed.
    if (TovakMainWin* main = OwnMainWin()) PostMessageA(main->hwnd, WM_DEVICECHANGE, 0, 0);
  }

  void LookUpComputer() {
    // Zero-filled, so a prompt left untouched gives an empty name, which returns quietly.
    char name[kComputerNameBytes + 1] = {};
    W_GetStringDlg prompt(this, "ネットワーク上の PC を検索", "検索 PC 名（ex. \\\\RemotePC）", name, sizeof name);
    if (!prompt.Create() || prompt.result != IDOK || !name[0]) return;
    if (!net_res::IsNetworkName(name)) return Report(this, "%s はネットワークリソースではありません", name);
    // Find returns Count() when the name is not in the tree.
    const size_t known = session_.list.Find(name);
    if (known < session_.list.Count()) {
      session_.cursor = known;
      Show();
      return Report(this, "ネットワークリソースは既に検出されています\n\n%s", name, MB_ICONINFORMATION);
    }
    net_res::Node computer;
    computer.remoteName = name;
    computer.usage = RESOURCEUSAGE_CONTAINER;
    // A trial open checks that the computer can be enumerated before it is added; the handle is
    // closed at once.
    HANDLE test = nullptr;
    if (Network().Open(&computer, &test) != NO_ERROR)
      return Report(this, "ネットワークリソースは見つかりません\n\n%s", name);
    Network().Close(test);
    // Added at the end, then opened with its first level of resources.
    session_.list.Append(computer);
    session_.cursor = session_.list.Count() - 1;
    Expand(session_.cursor);
  }

  // Whichever button closes the dialog, the tree is written whole and the place kept.
  void Leave() {
    ConfigFileStore store;
    store.WriteAll(FilePath(), net_res::Format(session_.list));
    KeepDialogPlace(hwnd, DialogPlace::kNetRes, settings_.NetResPos != 0);
  }

  // Copy of the settings in force when the dialog was built.
  Settings settings_;
  Session& session_;
  std::string* chosen_;
  HFONT font_ = nullptr;
  // Default width until SetupDialog reads the font metrics.
  int charWidth_ = 8;
  std::unique_ptr<W_StatusDlg> status_;
  // Set when the user confirms a stop; checked by every enumeration loop.
  bool ended_ = false;
};

}  // namespace

// Also false when OK left an empty remote name.
bool ChooseNetworkResource(W_Win* owner, std::string* chosen) {
  NetResDialog dialog(owner, chosen);
  return dialog.Create() && dialog.result == IDOK && !chosen->empty();
}

// Assigning a default-built Session clears loaded together with the tree, cursor and credentials.
void ForgetNetworkSession() { TheSession() = Session(); }
