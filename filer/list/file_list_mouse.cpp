// Mouse selection of the file list, its popup menu and files dropped on it from the shell.
#include <windows.h>
#include <shellapi.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/sjis.h"
#include "filer/list/file_drop_data.h"
#include "filer/list/file_list_window.h"
#include "filer/ops/archive_commands.h"
#include "filer/ops/copy_commands.h"
#include "framework/w_msgbox.h"
#include "framework/w_exact.h"

namespace {

constexpr char kDropCaption[] = "ドラッグ＆ドロップ";

}  // namespace

int FileListControl::OnMouse(UINT message, int x, int y, WPARAM keyFlags) {
  if (busyDepth_ != 0) return 1;
  const int index = view_.IndexAt(x, y, leftMargin_, topMargin_, lineHeight_, charWidth_);
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      SetFocus(hwnd);
      OnButtonDown(message, index, keyFlags);
      if (message == WM_LBUTTONDOWN) {
        dragArmed_ = index != 0;
        dragStart_ = {x, y};
      } else if (!dragging_) {
        TrackFileMenu(x, y);
      }
      return 1;
    case WM_LBUTTONUP:
      dragArmed_ = false;
      OnLeftButtonUp(index, keyFlags);
      return 1;
    case WM_MOUSEMOVE:
      // A drag starts once the mouse moves far enough with the button still down.
      if (dragArmed_ && !dragging_ && (keyFlags & MK_LBUTTON) &&
          (std::abs(x - dragStart_.x) > GetSystemMetrics(SM_CXDRAG) ||
           std::abs(y - dragStart_.y) > GetSystemMetrics(SM_CYDRAG)))
        StartDrag();
      return 1;
    case WM_LBUTTONDBLCLK:
      if (index != 0) PostMessageA(hwnd, WM_COMMAND, (keyFlags & MK_SHIFT) ? 0xB182 : 0xB181, 0);
      return 1;
    default:
      return 0;
  }
}

void FileListControl::OnButtonDown(UINT, int index, WPARAM keyFlags) {
  const FileEntry* e = EntryAt(index);
  if (!e) return;
  const bool ctrl = (keyFlags & MK_CONTROL) != 0, shift = (keyFlags & MK_SHIFT) != 0;
  if (marks_.markedCount > 1 && e->markSeq != 0 && !ctrl && !shift && !dragging_) {
    MoveCursor(index);  // keep the group so that it can be dragged
  } else if (!ctrl && !shift) {
    if (marks_.markedCount != 0) ClearAllMarks();
    MoveCursor(index);
  }
}

void FileListControl::OnLeftButtonUp(int index, WPARAM keyFlags) {
  if (!EntryAt(index)) return;
  if (keyFlags & MK_CONTROL) {
    MoveCursor(index);
    ToggleMarkAt(index);
  } else if (keyFlags & MK_SHIFT) {
    // The old cursor entry is the anchor: it ends marked, and the entries after it up to the
    // clicked one change their marks.
    const int anchor = view_.cursor;
    const FileEntry* a = EntryAt(anchor);
    if (a && a->markSeq == 0) ToggleMarkAt(anchor);
    if (index > anchor)
      MarkRange(anchor + 1, index);
    else if (index < anchor)
      MarkRange(index, anchor - 1);
    MoveCursor(index);
  } else {
    Notify(kNotifyCursorMoved);
  }
}

std::vector<std::string> FileListControl::DragPaths() {
  if (Listing().mode == ListingMode::Archive) {
    // The library's progress window pumps messages: what arrives meanwhile (another
    // instance's reload, which may unload the library) waits as for any running command.
    BusyHold busy(this);
    return ExtractForDrag(MakeRequest());
  }
  FileEntryList targets;
  CollectTargets(targets, true);
  std::vector<std::string> paths;
  for (const FileEntry& e : targets.Entries())
    if (!e.IsParent()) paths.emplace_back(e.Name());
  return paths;
}

IDataObject* FileListControl::MakeDragData() {
  const std::vector<std::string> paths = DragPaths();
  if (paths.empty()) return nullptr;
  return CreateFileDropObject(MakeDropBlock(paths));
}

void FileListControl::StartDrag() {
  dragArmed_ = false;
  const FileEntry* e = CursorEntry();
  if (marks_.markedCount == 0 && (!e || e->IsParent())) return;
  const bool archive = Listing().mode == ListingMode::Archive;
  const std::vector<std::string> paths = DragPaths();
  if (paths.empty()) return;  // an archive view has said why
  IDataObject* data = CreateFileDropObject(MakeDropBlock(paths));
  IDropSource* source = SharedDropSource();
  if (!data || !source) {
    if (data) data->Release();
    if (source) source->Release();
    W_MessageBox(hwnd, "ﾒﾓﾘｰ不足です", "Error!", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  dragging_ = true;
  DWORD effect = DROPEFFECT_NONE;
  const HRESULT result = DoDragDrop(data, source, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
  dragging_ = false;
  data->Release();
  source->Release();
  if (result != DRAGDROP_S_DROP || effect != DROPEFFECT_MOVE) return;
  // Out of an archive a move took only the temporary copies: the members stay where they are.
  if (archive)
    InvalidateRect(hwnd, nullptr, TRUE);
  else
    Reread();
}

void FileListControl::TrackFileMenu(int x, int y) {
  HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), "FileMenu");
  if (!menu) return;
  HMENU popup = GetSubMenu(menu, 0);
  POINT p = {x, y};
  ClientToScreen(hwnd, &p);
  const int id = popup ? TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                        p.x, p.y, 0, hwnd, nullptr)
                       : 0;
  DestroyMenu(menu);
  // Like every menu command it goes through the main window, which runs its own commands and
  // hands the others back to the list.
  HWND top = GetAncestor(hwnd, GA_ROOT);
  if (id != 0) PostMessageA(top ? top : hwnd, WM_COMMAND, id, 0);
}

void FileListControl::OnDropFiles(HDROP drop) {
  if (busyDepth_ != 0) {
    // Files dropped while an operation runs are not taken: the running one works on this list.
    DragFinish(drop);
    MessageBeep(0);
    return;
  }
  BusyHold busy(this);
  std::vector<std::string> paths;
  for (const std::string& path : ExactDroppedNames(drop))
    if (!path.empty() && ExactGetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES) paths.push_back(path);
  DragFinish(drop);
  if (paths.empty()) return;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
  const bool move = shift && !ctrl;  // Ctrl or no modifier copies
  HWND top = GetAncestor(hwnd, GA_ROOT);
  if (top) SetForegroundWindow(top);
  char text[1024];
  switch (Listing().mode) {
    case ListingMode::Archive:
      sjis::FormatBounded(text, sizeof text, "ドロップされたファイルを %s に圧縮します", Listing().path);
      break;
    case ListingMode::ListFile:
      if (Listing().listBase[0]) {
        W_MessageBox(hwnd, "相対ディレクトリ方式のリストモードにはファイルを追加できません", "Information!",
                     MB_OK | MB_ICONINFORMATION);
        return;
      }
      sjis::CopyBounded(text, sizeof text, "ドロップされたファイルをリストに加えます");
      break;
    default:
      sjis::FormatBounded(text, sizeof text, "ドロップされたファイルを %s に%sします", CurrentDirectory(),
                          move ? "移動" : "コピー");
      break;
  }
  if (W_MessageBox(hwnd, text, kDropCaption, MB_OKCANCEL | MB_ICONINFORMATION) == IDOK) {
    if (Listing().mode == ListingMode::Archive)
      Apply(PackDroppedFiles(MakeRequest(), paths, move));
    else if (Listing().mode == ListingMode::ListFile)
      AppendToList(paths);
    else
      Apply(CopyDroppedFiles(MakeRequest(), paths, move));
  }
}
