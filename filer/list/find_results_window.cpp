#include "filer/list/find_results_window.h"

#include <windows.h>

#include <memory>
#include <vector>

#include "core/dir_path.h"
#include "core/list_file.h"
#include "core/sjis.h"
#include "filer/app/process_state.h"
#include "filer/list/file_list_window.h"
#include "filer/ops/find_dialog_ids.h"
#include "framework/w_dlg.h"
#include "framework/w_file_replace.h"
#include "framework/w_msgbox.h"

namespace {

constexpr int kAutoOpen = 0xB181;                        // Enter
constexpr int kQuit = 0xB905;                            // Esc in the key map
constexpr int kSortDialog = 0xB500, kSaveList = 0xBF00;  // what the two buttons send the list
constexpr int kFirstFrameCommand = 0xB800;

bool Entered(const FileEntry& e) { return e.IsDirectory() || (e.classFlags & (ClassPacked | ClassLog)) != 0; }

class ResultsWindow : public W_ModalDlg {
 public:
  ResultsWindow(W_Win* owner, const std::string& listFile, FoundHit* hit)
      : W_ModalDlg("DialogListUpWin", owner), settings_(SettingsInForce()), listFile_(listFile), hit_(hit) {}

  void SetupDialog() override {
    RECT area = {};
    if (HWND placeholder = GetDlgItem(hwnd, IDC_LISTUP_LIST)) {
      GetWindowRect(placeholder, &area);
      MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&area), 2);
      DestroyWindow(placeholder);
    }
    list_ = std::make_unique<FileListControl>(this, dirpath::ParentOf(listFile_).c_str(), &settings_, IDC_LISTUP_LIST);
    list_->SetCommandFilter([this](int id, int) { return FilterCommand(id); });
    // Kept results may name files gone since: they are shown without them, unreported.
    const bool created = list_->Create();
    if (created) list_->Navigator().Options().reportMissingListed = false;
    // Without its list (no search kept, or a file that cannot be read) the window has nothing
    // to show.
    if (!created || !list_->ReadDirectory(listFile_.c_str())) {
      PostMessageA(hwnd, WM_COMMAND, IDCANCEL, 0);
      return;
    }
    MoveWindow(list_->hwnd, area.left, area.top, area.right - area.left, area.bottom - area.top, FALSE);
    ShowCursorHit();
    startFocusId = IDC_LISTUP_LIST;
  }

  int OnCommand(int id, int notifyCode, LRESULT* result) override {
    if (id == kNotifyMarksChanged || id == kNotifyCursorMoved || id == kNotifyListingRead) {
      ShowCursorHit();
      return 1;
    }
    if (id == IDC_LISTUP_SORT || id == IDC_LISTUP_SAVE) {
      SendMessageA(list_->hwnd, WM_COMMAND, id == IDC_LISTUP_SORT ? kSortDialog : kSaveList, 0);
      SetFocus(list_->hwnd);
      ShowCursorHit();
      return 1;
    }
    if (id == IDOK) TakeCursorHit();
    if (id == IDOK || id == IDCANCEL) KeepHits();
    return W_ModalDlg::OnCommand(id, notifyCode, result);
  }

 private:
  // Enter on a hit that is entered asks first and then hands it back; Esc closes the window;
  // the main window's own commands are not for this list.
  bool FilterCommand(int id) {
    const FileEntry* cursor = list_->CursorEntry();
    if (id == kAutoOpen && cursor && !cursor->IsParent() && Entered(*cursor)) {
      const std::string path = list_->FullPathOf(*cursor);
      char text[FileEntry::kNameSize + 96];
      sjis::FormatBounded(text, sizeof text, "指定のディレクトリ／圧縮ファイルに移ります\n\n%s", path.c_str());
      if (W_MessageBox(hwnd, text, "カレントディレクトリ変更確認", MB_OKCANCEL | MB_ICONQUESTION) == IDOK)
        PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
      return true;
    }
    if (id == kQuit) {
      PostMessageA(hwnd, WM_COMMAND, IDCANCEL, 0);
      return true;
    }
    // Saving is the list's own command, although its number lies among the main window's.
    return id >= kFirstFrameCommand && id != kSaveList;
  }

  void TakeCursorHit() {
    const FileEntry* cursor = list_ ? list_->CursorEntry() : nullptr;
    if (!cursor || cursor->IsParent() || !hit_) return;
    hit_->path = list_->FullPathOf(*cursor);
    hit_->enter = Entered(*cursor);
  }

  // The hits as shown (sorted, some perhaps dropped) go back to the list file.
  void KeepHits() {
    if (!list_) return;
    const FileEntryList& listing = list_->Listing();
    if (listing.mode != ListingMode::ListFile) return;
    std::vector<std::string> lines;
    for (const FileEntry& e : listing.Entries())
      if (!e.IsParent()) lines.emplace_back(e.Name());
    ReplaceFileContent(listFile_.c_str(), FormatListFile(listing.listBase, lines));
  }

  // "Dir : " and "File: " with the cursor hit's directory and name, and its size or "<DIR>".
  void ShowCursorHit() {
    const FileEntry* cursor = list_ ? list_->CursorEntry() : nullptr;
    std::string dir = "Dir : ", file = "File: ";
    char info[64] = {};
    if (cursor && !cursor->IsParent()) {
      const std::string path = list_->FullPathOf(*cursor);
      dir += dirpath::ParentOf(path);
      file += dirpath::LastComponent(path);
      if (cursor->IsDirectory())
        sjis::CopyBounded(info, sizeof info, "<DIR>");
      else
        sjis::FormatBounded(info, sizeof info, "%10.0lf byte", cursor->size);
    }
    SetDlgItemTextA(hwnd, IDC_LISTUP_DIR_NAME, dir.c_str());
    SetDlgItemTextA(hwnd, IDC_LISTUP_FILE_NAME, file.c_str());
    SetDlgItemTextA(hwnd, IDC_LISTUP_FILE_INFO, info);
  }

  Settings settings_;
  std::string listFile_;
  FoundHit* hit_;
  std::unique_ptr<FileListControl> list_;
};

}  // namespace

bool ShowFindResults(W_Win* owner, const std::string& listFile, FoundHit* hit) {
  ResultsWindow window(owner, listFile, hit);
  return window.Create() && window.result == IDOK && !hit->path.empty();
}
