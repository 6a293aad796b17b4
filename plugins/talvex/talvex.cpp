// Talvex.fpp: counts the lines of the marked files (or of the cursor file) and shows them in a
// report that can be saved as a text file.
#include <windows.h>

#include <memory>
#include <string>

#include "core/line_count_report.h"
#include "fpp/fpp_plugin.h"
#include "framework/w_file_replace.h"
#include "plugins/talvex/talvex_ids.h"

const FppPluginInfo kFppPluginInfo = {2, "ﾌｧｲﾙの行数をｶｳﾝﾄ", "行数カウント FPP ライブラリ"};

namespace {

constexpr char kTitle[] = "ファイルの行数をカウント";
// Large blocks: the count is the same for any size, and a read costs the same for 256 bytes
// as for a megabyte.
constexpr DWORD kBlockSize = 1 << 20;

// The directory of the current run: where the save dialog starts.
std::string g_directory;

// The lines of one file; false when it is a directory or cannot be read.
bool CountLines(const char* name, unsigned long* lines) {
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA(name, &found);
  if (find == INVALID_HANDLE_VALUE) return false;
  FindClose(find);
  if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  unsigned long count = 0;
  std::unique_ptr<char[]> block(new char[kBlockSize]);
  DWORD read = 0;
  while (ReadFile(file, block.get(), kBlockSize, &read, nullptr)) {
    count += line_count::LineFeeds(block.get(), read);
    if (read < kBlockSize) break;
  }
  CloseHandle(file);
  *lines = count;
  return true;
}

std::string CountLineOf(const char* name, unsigned long* total) {
  unsigned long lines = 0;
  if (!CountLines(name, &lines)) return line_count::ErrorLine(name);
  *total += lines;
  return line_count::CountLine(name, lines);
}

void SaveAs(HWND dialog, const std::string& report) {
  const FppHostServices* services = FppServices();
  if (!services || !services->BrowseFile) return;
  char path[kFppBrowseResultSize] = {};
  if (!services->BrowseFile(dialog, path, g_directory.c_str(), "lines.txt", "保存ﾌｧｲﾙ名入力")) return;
  if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES &&
      FppMessageBox(dialog, "ﾌｧｲﾙは既に存在します\n上書きしますか？", kTitle, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if (ReplaceFileContent(path, report))
    FppMessageBox(dialog, "保存終了", kTitle, MB_OK | MB_ICONINFORMATION);
  else
    FppMessageBox(dialog, "保存に失敗しました", kTitle, MB_OK | MB_ICONEXCLAMATION);
}

INT_PTR CALLBACK ReportProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      SetDlgItemTextA(dialog, IDC_TALVEX_REPORT, reinterpret_cast<const std::string*>(lParam)->c_str());
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_TALVEX_SAVE:
          SaveAs(dialog, *reinterpret_cast<const std::string*>(GetWindowLongPtrA(dialog, DWLP_USER)));
          return TRUE;
        case IDOK:
        case IDCANCEL:
          EndDialog(dialog, LOWORD(wParam));
          return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

extern "C" int WINAPI FppRun(HWND owner, const char* directory, const char* cursorName, const char* markedNames,
                             const char*) {
  g_directory = directory ? directory : "";
  std::string report;
  if (!SetCurrentDirectoryA(g_directory.c_str())) {
    report = line_count::DirectoryErrorText(g_directory);
  } else if (markedNames && *markedNames) {
    unsigned long total = 0;
    for (const char* name = markedNames; *name; name += lstrlenA(name) + 1) report += CountLineOf(name, &total);
    report += line_count::TotalLines(total);
  } else {
    unsigned long total = 0;
    report = CountLineOf(cursorName ? cursorName : "", &total);
  }
  FppDialog("DialogShowInfo", owner, ReportProc, reinterpret_cast<LPARAM>(&report));
  return 1;
}
