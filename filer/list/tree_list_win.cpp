/*
 * Implements the directory tree window. A dir_tree::Tree model is filled through DiskSource and
 * drawn one node per row, starting at top_, and keys, mouse and scroll bar drive it. Each
 * operation changes the model and then calls AfterChange, which clamps top_ so the cursor stays
 * visible, sets the scroll bar, repaints and sends kTreeCursorMoved to the parent. A DiskSource is
 * made fresh for each build or expansion from the window's copy of the settings. While the
 * incremental search is on, OnKey gives keys to it before the tree's own keys.
 */
#include "filer/list/tree_list_win.h"

#include <algorithm>
#include <cstring>

#include "core/dir_path.h"
#include "core/sjis.h"
#include "filer/archive/archive_listing.h"
#include "filer/list/drive_choice_dialog.h"
#include "framework/w_dlg.h"
#include "framework/w_gdi.h"
#include "framework/w_msgbox.h"
#include "framework/w_exact.h"

namespace {

constexpr size_t kNameSize = 262;

// The directories as the tree shows them: system and hidden ones by the list's switches, and
// archive files of a loaded format as leaves when asked for.
class DiskSource : public dir_tree::Source {
 public:
  // Each switch is on when its settings value is nonzero; archives_ lets archive files appear
  // among a directory's children beside its subdirectories.
  explicit DiskSource(const Settings& s)
      : showSystem_(s.FileSystem != 0), showHidden_(s.FileHidden != 0), archives_(s.TreeLZH != 0) {}

  bool DriveExists(char letter) override {
    // Bit n of GetLogicalDrives stands for drive 'A' + n, so 'C' tests the mask 1u << 2; letters
    // outside A to Z are refused before the shift.
    return letter >= 'A' && letter <= 'Z' && (GetLogicalDrives() & (1u << (letter - 'A'))) != 0;
  }
  bool DirectoryExists(const std::string& path) override {
    const std::string probe = dirpath::IsRoot(path) ? dirpath::WithSeparator(path) : std::string(path);
    const DWORD a = ExactGetFileAttributes(probe.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
  }
  std::vector<std::string> Children(const std::string& path) override {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    // Every entry under path is read with the *.* pattern; a search that cannot start gives an
    // empty child list rather than an error.
    HANDLE find = ExactFindFirstFile(dirpath::Join(path, "*.*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
      const char* name = found.cFileName;
      // The . and .. entries are skipped so a node never lists itself or its parent as a child.
      if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
      const DWORD a = found.dwFileAttributes;
      if (a & FILE_ATTRIBUTE_DIRECTORY) {
        // A directory that is both system and hidden needs both switches on to appear.
        if ((a & FILE_ATTRIBUTE_SYSTEM) && !showSystem_) continue;
        if ((a & FILE_ATTRIBUTE_HIDDEN) && !showHidden_) continue;
        names.emplace_back(name);
      } else if (archives_ && IsUsableArchive(dirpath::Join(path, name).c_str())) {
        names.emplace_back(name);
      }
    } while (ExactFindNextFile(find, &found));
    FindClose(find);
    return names;
  }

 private:
  bool showSystem_, showHidden_, archives_;
};

// The node names for the incremental search.
class NodeNames : public incremental_search::NameList {
 public:
  explicit NodeNames(const dir_tree::Tree& tree) : tree_(tree) {}
  size_t Count() const override { return tree_.Count(); }
  // Indices here run from 1, so index 1 is the first node; SearchChar passes the cursor plus one
  // and subtracts one from the result.
  std::string_view NamePart(size_t index) const override { return tree_.Nodes()[index - 1].Name(); }

 private:
  const dir_tree::Tree& tree_;
};

// One line of input on the framework's prompt; false on Cancel or an empty answer.
bool AskName(W_Win* owner, const char* caption, const std::string& prompt, char* name, size_t size) {
  W_GetStringDlg dialog(owner, caption, prompt.c_str(), name, size);
  // An answer whose first byte is zero counts as a refusal, just like Cancel.
  return dialog.Create() && dialog.result == IDOK && name[0];
}

}  // namespace

TreeListWin::TreeListWin(W_Win* parent, int id, const Settings& settings)
    : W_Win("TreeListWin", parent, id), settings_(settings) {
  // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to reach OnMouse, and with no background brush all
  // erasing is left to OnPaint.
  W_CreateBlock.style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP;
  W_CreateBlock.exStyle = WS_EX_CLIENTEDGE;
  W_CreateBlock.wc.style |= CS_DBLCLKS;
  W_CreateBlock.wc.hbrBackground = nullptr;
  W_CreateBlock.wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
}

TreeListWin::~TreeListWin() {
  // font_ belongs to the window: MakeFont replaces it, and the destructor frees the last one.
  if (font_) DeleteObject(font_);
}

bool TreeListWin::Create() {
  // The font is made only after the window exists, because W_FontMetrics measures it on hwnd.
  if (!W_Win::Create()) return false;
  MakeFont();
  return true;
}

void TreeListWin::MakeFont() {
  if (font_) DeleteObject(font_);
  font_ = W_CreateFixedFont(settings_.TreeFontName, settings_.TreeFontSize, settings_.TreeFontBold != 0);
  // lineHeight_ and charWidth_ start at 12 and 6 and are replaced here by the font's metrics.
  W_FontMetrics(hwnd, font_, &lineHeight_, &charWidth_);
}

int TreeListWin::Rows() const {
  RECT client = {};
  if (hwnd) GetClientRect(hwnd, &client);
  // A third of a line is left as top margin, the same offset OnPaint and OnMouse use. With a
  // client height of 200 and lineHeight_ 16 this gives (200 - 5) / 16 = 12 rows; at least one row
  // is always reported, even before hwnd exists.
  return std::max(1, static_cast<int>(client.bottom - lineHeight_ / 3) / std::max(1, lineHeight_));
}

void TreeListWin::BuildFor(const std::string& path) {
  // The wait cursor covers only the disk reading done by the model's build.
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  DiskSource source(settings_);
  const dir_tree::Tree::Build result = tree_.BuildFor(source, path);
  SetCursor(previous);
  // On kNotReady the message names the root the model could not read, and the view is left as it
  // was; any result other than kDone changes nothing either.
  if (result == dir_tree::Tree::Build::kNotReady) {
    char text[kNameSize + 64];
    sjis::FormatBounded(text, sizeof text, "ドライブの準備が出来ていません\n\n%s", tree_.NotReadyRoot().c_str());
    W_MessageBox(hwnd, text, "Error!", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (result == dir_tree::Tree::Build::kDone) {
    // A new build starts the view at the top; AfterChange then scrolls just far enough to show the
    // cursor.
    top_ = 0;
    AfterChange();
  }
}

void TreeListWin::MoveCursor(size_t index) {
  if (tree_.Count() == 0) return;
  tree_.SetCursor(index);
  AfterChange();
}

void TreeListWin::ExpandCursor() {
  if (tree_.Count() == 0) return;
  DiskSource source(settings_);
  tree_.Expand(source, tree_.Cursor());
  AfterChange();
}

void TreeListWin::CollapseOrToParent() {
  if (tree_.Count() == 0) return;
  // Left closes an open node; on a node that is not expanded it moves to the parent instead.
  if (tree_.Nodes()[tree_.Cursor()].expanded) {
    tree_.Collapse(tree_.Cursor());
    AfterChange();
  } else {
    ToParent();
  }
}

void TreeListWin::ToParent() {
  if (tree_.Count() > 0) MoveCursor(tree_.ParentOf(tree_.Cursor()));
}

void TreeListWin::SortByName() {
  tree_.SortByName();
  AfterChange();
}

void TreeListWin::Refresh() {
  // The tree is read again from the cursor's path, so it reopens down to where the cursor was.
  if (tree_.Count() > 0) BuildFor(tree_.SelectedPath());
}

void TreeListWin::ChangeDrive() {
  char letter = 0;
  if (!AskDrive(this, "ﾄﾞﾗｲﾌﾞ 変更", &letter)) return;
  DiskSource source(settings_);
  const std::string root = std::string(1, letter) + ":\\";
  // An absent or unready drive is dropped silently here, before BuildFor could report it.
  if (!source.DriveExists(letter) || !source.DirectoryExists(root)) return;  // absent or not ready
  BuildFor(root);
}

void TreeListWin::RenameDirectory() {
  if (tree_.Count() == 0) return;
  const dir_tree::Node& node = tree_.Nodes()[tree_.Cursor()];
  // The node at depth 0 is never renamed; MakeDirectory's prompt treats that depth as a path that
  // already ends in a separator.
  if (node.depth == 0) return;
  // The old path is copied because Renamed changes the very node that node refers to.
  const std::string old = node.path;
  char name[kNameSize] = {};
  // The prompt starts with the current name, cut by sjis::CopyBounded to fit kNameSize bytes.
  sjis::CopyBounded(name, sizeof name, node.Name());
  if (!AskName(this, "ディレクトリ名変更", "ディレクトリ名入力 : " + old, name, sizeof name)) return;
  const std::string renamed = dirpath::Join(dirpath::ParentOf(old), name);
  // An unchanged name or a failed move leaves the tree as it was; after a successful move the node
  // is updated in place, without reading the disk.
  if (renamed == old || !ExactMoveFile(old.c_str(), renamed.c_str())) return;
  tree_.Renamed(tree_.Cursor(), renamed);
  AfterChange();
}

void TreeListWin::MakeDirectory() {
  if (tree_.Count() == 0) return;
  const dir_tree::Node& node = tree_.Nodes()[tree_.Cursor()];
  std::string upper = node.path;
  // Only bytes that start a character are upper-cased, stepping by sjis::CharLen, so a trail byte
  // of a double-byte character is never taken for an ASCII letter; a path such as C:\a.lzh\x then
  // matches .LZH.
  for (size_t i = 0; i < upper.size(); i += sjis::CharLen(upper, i)) upper[i] = sjis::ToUpperAscii(upper[i]);
  if (upper.find(".LZH") != std::string::npos) {
    W_MessageBox(hwnd, "圧縮ﾌｧｲﾙ中にはﾃﾞｨﾚｸﾄﾘは作成できません", "Message!", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const std::string parent = node.path;
  char prompt[kNameSize + 64];
  sjis::FormatBounded(prompt, sizeof prompt, "新規ディレクトリ名入力  : %s%s *.*", parent.c_str(),
                      node.depth == 0 ? "" : "\\");
  char name[kNameSize] = {};
  if (!AskName(this, "ディレクトリ作成", prompt, name, sizeof name)) return;
  const std::string made = dirpath::Join(parent, name);
  if (!ExactCreateDirectory(made.c_str(), nullptr)) return;
  // The tree is rebuilt for the new directory, so the cursor lands on it.
  BuildFor(made);
}

void TreeListWin::AfterChange() {
  if (!hwnd) return;
  const size_t rows = static_cast<size_t>(Rows());
  const size_t cursor = tree_.Cursor();
  // With 10 rows and 25 nodes, cursor 14 and top_ 0 give top_ 5, which puts the cursor on the last
  // row. The next line then keeps the view from running past the last node: 25 nodes with top_ 20
  // become top_ 15.
  if (tree_.Count() == 0) top_ = 0;
  else if (cursor < top_) top_ = cursor;
  else if (cursor >= top_ + rows) top_ = cursor - rows + 1;
  if (top_ + rows > tree_.Count()) top_ = tree_.Count() > rows ? tree_.Count() - rows : 0;
  SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL};
  info.nMin = 0;
  // nMax is the last index and nPage the visible rows, so the thumb covers rows out of count;
  // SIF_DISABLENOSCROLL greys the bar instead of hiding it when all nodes fit.
  info.nMax = tree_.Count() > 0 ? static_cast<int>(tree_.Count()) - 1 : 0;
  info.nPage = static_cast<UINT>(rows);
  info.nPos = static_cast<int>(top_);
  SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
  InvalidateRect(hwnd, nullptr, FALSE);
  // The parent hears every change as WM_COMMAND with kTreeCursorMoved and this window's handle;
  // the tree dialog updates its path line on it.
  if (HWND owner = GetParent(hwnd))
    SendMessageA(owner, WM_COMMAND, MAKEWPARAM(kTreeCursorMoved, 0), reinterpret_cast<LPARAM>(hwnd));
}

int TreeListWin::OnPaint() {
  W_PaintDc paint(hwnd);
  HDC dc = paint.Handle();
  RECT client;
  GetClientRect(hwnd, &client);
  // The whole client area is filled first, because WM_ERASEBKGND is claimed in OnOtherMessage
  // without erasing.
  HBRUSH back = CreateSolidBrush(settings_.ColorBack);
  FillRect(dc, &client, back);
  DeleteObject(back);
  // Without a font of its own the window draws with the stock fixed font.
  paint.Select(W_Dc::kFont, font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(SYSTEM_FIXED_FONT), false);
  SetBkMode(dc, OPAQUE);
  const int rows = Rows();
  const bool focused = GetFocus() == hwnd;
  for (int row = 0; row < rows && top_ + row < tree_.Count(); ++row) {
    const size_t index = top_ + static_cast<size_t>(row);
    const std::string line = tree_.Nodes()[index].Line();
    const bool atCursor = index == tree_.Cursor();
    // The cursor's row is drawn with the text and background colours swapped.
    SetTextColor(dc, atCursor ? settings_.ColorBack : settings_.ColorNormal);
    SetBkColor(dc, atCursor ? settings_.ColorNormal : settings_.ColorBack);
    // Row r starts at lineHeight_/3 + r*lineHeight_, and text begins one character width in;
    // OnMouse inverts the same formula.
    const int y = lineHeight_ / 3 + row * lineHeight_;
    TextOutA(dc, charWidth_, y, line.c_str(), static_cast<int>(line.size()));
    // The frame surrounds only the node's line and is drawn while the window has focus or a search
    // runs; the search text in brackets follows the line.
    if (atCursor && (focused || search_.IsOn())) {
      // The search text shows framed after the line while a search runs.
      SIZE extent = {};
      GetTextExtentPoint32A(dc, line.c_str(), static_cast<int>(line.size()), &extent);
      RECT mark = {charWidth_ - 1, y, charWidth_ + extent.cx + 1, y + lineHeight_};
      if (search_.IsOn()) {
        const std::string_view text = search_.Text();
        const std::string shown = "  [" + std::string(text) + "]";
        SetTextColor(dc, settings_.ColorNormal);
        SetBkColor(dc, settings_.ColorBack);
        TextOutA(dc, charWidth_ + extent.cx, y, shown.c_str(), static_cast<int>(shown.size()));
      }
      DrawFocusRect(dc, &mark);
    }
  }
  return 1;
}

bool TreeListWin::CursorKey(WPARAM key) {
  if (tree_.Count() == 0) return false;
  const size_t last = tree_.Count() - 1, cursor = tree_.Cursor();
  // A page is the visible rows, or half of them when TreeScrollHalf is set, and never less than
  // one; with 12 rows and the half setting, PageDown moves 6 nodes.
  const size_t page = std::max<size_t>(1, static_cast<size_t>(Rows()) / (settings_.TreeScrollHalf ? 2 : 1));
  switch (key) {
    case VK_UP: MoveCursor(cursor > 0 ? cursor - 1 : 0); return true;
    case VK_DOWN: MoveCursor(std::min(last, cursor + 1)); return true;
    // Moves are clamped at both ends: PageUp from node 3 with a page of 6 goes to node 0.
    case VK_PRIOR: MoveCursor(cursor > page ? cursor - page : 0); return true;
    case VK_NEXT: MoveCursor(std::min(last, cursor + page)); return true;
    case VK_HOME: MoveCursor(0); return true;
    case VK_END: MoveCursor(last); return true;
    default: return false;
  }
}

void TreeListWin::SearchChar(char c, bool backward) {
  NodeNames names(tree_);
  // The search works on 1-based positions: the cursor goes in plus one, and a found position comes
  // out minus one.
  size_t cursor = tree_.Cursor() + 1;
  switch (search_.Type(names, &cursor, c, backward)) {
    case incremental_search::Outcome::Moved: MoveCursor(cursor - 1); break;
    case incremental_search::Outcome::Changed: InvalidateRect(hwnd, nullptr, FALSE); break;
    case incremental_search::Outcome::Beep: MessageBeep(0); break;
    case incremental_search::Outcome::Ignored: break;
    case incremental_search::Outcome::Pending: break;  // the trail byte follows
  }
}

int TreeListWin::OnKey(W_Msg& m) {
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  // While a search runs it takes every key. Esc and Enter end it, the cursor keys end it and then
  // move the cursor, and other key-downs are swallowed because their characters arrive as WM_CHAR.
  if (search_.IsOn()) {
    if (m.message == WM_KEYDOWN) {
      switch (m.wParam) {
        case VK_ESCAPE: case VK_RETURN:
          search_.End();
          InvalidateRect(hwnd, nullptr, FALSE);
          return 1;
        case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END:
          search_.End();
          CursorKey(m.wParam);
          InvalidateRect(hwnd, nullptr, FALSE);
          return 1;
        default: return 1;  // typed text arrives as characters
      }
    }
    if (m.message == WM_CHAR) {
      const char c = static_cast<char>(m.wParam);
      // The characters of Enter and Esc were already handled at key-down, so they are not passed
      // to the search.
      if (c == '\r' || c == 0x1B) return 1;
      // Shift with the search's tab character searches backward.
      SearchChar(c, c == incremental_search::kTab && shift);
      return 1;
    }
    return 0;
  }
  if (m.message == WM_CHAR) {
    // '@' starts a search; other characters are not handled here.
    if (m.wParam == '@') {
      search_.Start();
      InvalidateRect(hwnd, nullptr, FALSE);
      return 1;
    }
    return 0;
  }
  if (m.message != WM_KEYDOWN) return 0;
  // Combinations with Ctrl or Alt are not handled here.
  if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return 0;
  const WPARAM key = m.wParam;
  switch (key) {
    case VK_RIGHT: ExpandCursor(); return 1;
    case VK_LEFT: CollapseOrToParent(); return 1;
    case VK_BACK: ToParent(); return 1;
    case 'K': MakeDirectory(); return 1;
    case 'L': ChangeDrive(); return 1;
    case 'N': RenameDirectory(); return 1;
    case 'R': case VK_NUMPAD0: Refresh(); return 1;
    case 'S': SortByName(); return 1;
    default: break;
  }
  // The digits 1 to 9 jump to NumDir1 to NumDir9; an empty entry does nothing but still consumes
  // the key.
  if (key >= '1' && key <= '9') {
    const char* const jumps[] = {settings_.NumDir1, settings_.NumDir2, settings_.NumDir3,
                                 settings_.NumDir4, settings_.NumDir5, settings_.NumDir6,
                                 settings_.NumDir7, settings_.NumDir8, settings_.NumDir9};
    const char* dir = jumps[key - '1'];
    if (dir[0]) BuildFor(dir);
    return 1;
  }
  return CursorKey(key) ? 1 : 0;
}

int TreeListWin::OnMouse(UINT message, int, int y, WPARAM) {
  if (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK) return 0;
  SetFocus(hwnd);
  // A click in the top margin, or with no line height, only takes the focus. With lineHeight_ 16,
  // a click at y 40 gives (40 - 5) / 16 = 2, which is node top_ + 2.
  if (lineHeight_ <= 0 || y < lineHeight_ / 3) return 1;
  const size_t index = top_ + static_cast<size_t>((y - lineHeight_ / 3) / lineHeight_);
  if (index >= tree_.Count()) return 1;
  MoveCursor(index);
  // A double-click opens or closes the node.
  if (message == WM_LBUTTONDBLCLK) {
    // MoveCursor has just made index the cursor, so ExpandCursor opens the clicked node.
    if (tree_.Nodes()[index].expanded) {
      tree_.Collapse(index);
      AfterChange();
    } else {
      ExpandCursor();
    }
  }
  return 1;
}

int TreeListWin::OnScroll(int code, int barId, int position) {
  if (barId != -1) return 0;
  const size_t rows = static_cast<size_t>(Rows());
  const size_t count = tree_.Count();
  size_t top = top_;
  switch (code) {
    case SB_LINEUP: top = top > 0 ? top - 1 : 0; break;
    case SB_LINEDOWN: ++top; break;
    case SB_PAGEUP: top = top > rows ? top - rows : 0; break;
    case SB_PAGEDOWN: top += rows; break;
    case SB_THUMBTRACK: case SB_THUMBPOSITION: top = static_cast<size_t>(std::max(0, position)); break;
    case SB_TOP: top = 0; break;
    // SB_BOTTOM sets top past the end and relies on the clamp below; line and page downs are
    // clamped there too.
    case SB_BOTTOM: top = count; break;
    default: return 1;
  }
  // With 25 nodes and 10 rows, top_ never goes past 15, and it is 0 when all nodes fit. Scrolling
  // moves only the view, never the cursor, and the parent is not told.
  top_ = count > rows ? std::min(top, count - rows) : 0;
  SetScrollPos(hwnd, SB_VERT, static_cast<int>(top_), TRUE);
  InvalidateRect(hwnd, nullptr, FALSE);
  return 1;
}

int TreeListWin::OnSize(const RECT&, int) {
  // A resize changes Rows(), so the view is clamped again and the scroll page is reset.
  AfterChange();
  return 0;
}

int TreeListWin::OnSetFocus(W_Win*) {
  // Focus changes repaint because the cursor's frame depends on focus.
  InvalidateRect(hwnd, nullptr, FALSE);
  return 0;
}

int TreeListWin::OnKillFocus(W_Win*) {
  InvalidateRect(hwnd, nullptr, FALSE);
  return 0;
}

int TreeListWin::OnOtherMessage(W_Msg& m) {
  switch (m.message) {
    case WM_GETDLGCODE:
      // Enter and Esc belong to the dialog, except while a search takes them.
      m.result = DLGC_WANTARROWS | DLGC_WANTCHARS | (search_.IsOn() ? DLGC_WANTALLKEYS : 0);
      return 1;
    case WM_ERASEBKGND:
      // The background is reported as erased here, because OnPaint fills it itself.
      m.result = 1;
      return 1;
    default:
      return 0;
  }
}
