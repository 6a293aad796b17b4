// Difrex.fpp: tells whether two files have the same contents. The files come from the marked
// names (or the cursor name) and can be changed or browsed for in its dialog.
#include <windows.h>

#include <memory>
#include <new>
#include <string>

#include "core/compare_report.h"
#include "core/sjis.h"
#include "fpp/fpp_plugin.h"
#include "plugins/difrex/difrex_ids.h"

const FppPluginInfo kFppPluginInfo = {1, "２つのファイルの中身の一致／不一致を判別", "ファイル比較用 FPP"};

namespace {

constexpr size_t kPathField = 260;  // 259 characters and the terminator
// Large reads: under the system's file layer each read costs a round trip, so the comparison
// reads a megabyte at a time, and falls back to small reads when that much memory is not to be had.
constexpr DWORD kBlock = 1 << 20;
constexpr DWORD kSmallBlock = 32768;

// A path made full; empty when it cannot be.
std::string FullPath(const char* name) {
  char full[kPathField] = {};
  char* part = nullptr;
  const DWORD n = GetFullPathNameA(name, sizeof full, full, &part);
  return n > 0 && n < sizeof full ? std::string(full) : std::string();
}

// The size of a file; false (the side's bit) when it is missing or a directory.
bool SizeOf(const std::string& path, ULONGLONG* size) {
  if (path.empty()) return false;
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA(path.c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return false;
  FindClose(find);
  if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  *size = (ULONGLONG(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
  return true;
}

class ReadHandle {
 public:
  explicit ReadHandle(const std::string& path)
      : h_(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~ReadHandle() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  bool Open() const { return h_ != INVALID_HANDLE_VALUE; }
  bool Read(char* buffer, DWORD bytes, DWORD* read) { return ReadFile(h_, buffer, bytes, read, nullptr) != 0; }

 private:
  HANDLE h_;
};

unsigned Compare(const std::string& file1, const std::string& file2) {
  using namespace compare_report;
  ULONGLONG size1 = 0, size2 = 0;
  unsigned bits = 0;
  if (!SizeOf(file1, &size1)) bits |= kFile1Unreadable;
  if (!SizeOf(file2, &size2)) bits |= kFile2Unreadable;
  if (bits) return bits;
  if (size1 != size2) return kDiffer;
  ReadHandle one(file1), two(file2);
  if (!one.Open()) return kFile1Unreadable;
  if (!two.Open()) return kFile2Unreadable;
  DWORD block = kBlock;
  std::unique_ptr<char[]> a(new (std::nothrow) char[block]), b(new (std::nothrow) char[block]);
  if (!a || !b) {
    block = kSmallBlock;
    a.reset(new (std::nothrow) char[block]);
    b.reset(new (std::nothrow) char[block]);
    if (!a || !b) return kFile1Unreadable | kFile2Unreadable;
  }
  for (;;) {
    DWORD n1 = 0, n2 = 0;
    if (!one.Read(a.get(), block, &n1)) bits |= kFile1Unreadable;
    if (!two.Read(b.get(), block, &n2)) bits |= kFile2Unreadable;
    if (bits) return bits;
    if (n1 != n2) return kDiffer;
    if (n1 == 0) return 0;
    if (memcmp(a.get(), b.get(), n1) != 0) return kDiffer;
  }
}

void ShowComparison(HWND dialog) {
  const std::string file1 = FppItemText(dialog, IDC_DIFREX_FILE1, kPathField);
  const std::string file2 = FppItemText(dialog, IDC_DIFREX_FILE2, kPathField);
  const std::string text = compare_report::Text(file1, file2, Compare(file1, file2));
  SetDlgItemTextA(dialog, IDC_DIFREX_RESULT, text.c_str());
}

void Browse(HWND dialog, int field) {
  const FppHostServices* services = FppServices();
  if (!services || !services->BrowseFile) return;
  char path[kFppBrowseResultSize] = {};
  const std::string current = FppItemText(dialog, field, kPathField);
  sjis::CopyBounded(path, sizeof path, current);
  if (services->BrowseFile(dialog, path, "", current.c_str(), "比較ﾌｧｲﾙ名入力")) SetDlgItemTextA(dialog, field, path);
}

struct Files {
  std::string file1, file2;
};

INT_PTR CALLBACK DifrexProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const Files* files = reinterpret_cast<const Files*>(lParam);
      SendDlgItemMessageA(dialog, IDC_DIFREX_FILE1, EM_LIMITTEXT, kPathField - 1, 0);
      SendDlgItemMessageA(dialog, IDC_DIFREX_FILE2, EM_LIMITTEXT, kPathField - 1, 0);
      SetDlgItemTextA(dialog, IDC_DIFREX_FILE1, files->file1.c_str());
      SetDlgItemTextA(dialog, IDC_DIFREX_FILE2, files->file2.c_str());
      if (!files->file2.empty()) ShowComparison(dialog);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_DIFREX_COMPARE: ShowComparison(dialog); return TRUE;
        case IDC_DIFREX_BROWSE1: Browse(dialog, IDC_DIFREX_FILE1); return TRUE;
        case IDC_DIFREX_BROWSE2: Browse(dialog, IDC_DIFREX_FILE2); return TRUE;
        case IDOK:
        case IDCANCEL: EndDialog(dialog, LOWORD(wParam)); return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

extern "C" int WINAPI FppRun(HWND owner, const char* directory, const char* cursorName, const char* markedNames,
                             const char*) {
  if (directory) SetCurrentDirectoryA(directory);  // a failure leaves names to the current directory
  Files files;
  if (!markedNames || !*markedNames) {
    files.file1 = FullPath(cursorName ? cursorName : "");
  } else {
    files.file1 = FullPath(markedNames);
    const char* second = markedNames + lstrlenA(markedNames) + 1;
    if (*second) files.file2 = FullPath(second);
  }
  FppDialog("DialogDifrex", owner, DifrexProc, reinterpret_cast<LPARAM>(&files));
  return 1;
}
