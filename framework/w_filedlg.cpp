#include "framework/w_filedlg.h"

#include <cstring>
#include <string>

#include "core/sjis.h"
#include "framework/w_msgbox.h"
#include "framework/w_exact.h"

namespace {

// A filter list is made of NUL-separated strings, so it is spelled with its NULs.
constexpr char kAnyFileFilter[] = "Any File (*.*)\0*.*\0";

constexpr DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
constexpr DWORD kSaveFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;

// Existence is asked of the file system directly: OpenFile(OF_EXIST) cannot take paths of more
// than 128 bytes, and a long path would then be overwritten without a question.
bool IsExistingFile(const char* path) {
  DWORD attributes = ExactGetFileAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Code page text that may hold NULs (a filter list) as UTF-16, NULs kept.
std::wstring WideBlock(const char* text, size_t length) {
  if (!text || length == 0) return std::wstring();
  const int n = MultiByteToWideChar(CP_ACP, 0, text, int(length), nullptr, 0);
  std::wstring out(size_t(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, text, int(length), &out[0], n);
  return out;
}

// The length of a list of strings each ended by a NUL, the list by an empty one.
size_t FilterLength(const char* filter) {
  size_t n = 0;
  while (filter[n]) n += std::strlen(filter + n) + 1;
  return n + 1;
}

}  // namespace

bool W_FileDlg::RunWide(bool save) {
  // Asked wide: the ANSI answer for a name the code page cannot hold is another file's name.
  const std::wstring filter = WideBlock(record_.lpstrFilter, record_.lpstrFilter ? FilterLength(record_.lpstrFilter) : 0);
  const std::wstring title = record_.lpstrTitle ? WideBlock(record_.lpstrTitle, std::strlen(record_.lpstrTitle)) : L"";
  const std::wstring initial = record_.lpstrInitialDir ? WideFromExact(record_.lpstrInitialDir) : L"";
  std::wstring name = WideFromExact(std::string_view(name_, strnlen(name_, sizeof name_)));
  name.resize(kNameSize, L'\0');
  OPENFILENAMEW wide = {};
  wide.lStructSize = sizeof wide;
  wide.hwndOwner = record_.hwndOwner;
  wide.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
  wide.nFilterIndex = record_.nFilterIndex;
  wide.lpstrFile = &name[0];
  wide.nMaxFile = DWORD(name.size());
  wide.lpstrTitle = record_.lpstrTitle ? title.c_str() : nullptr;
  wide.lpstrInitialDir = record_.lpstrInitialDir ? initial.c_str() : nullptr;
  wide.Flags = record_.Flags;
  if (!(save ? GetSaveFileNameW(&wide) : GetOpenFileNameW(&wide))) return false;
  record_.nFilterIndex = wide.nFilterIndex;
  const std::string chosen = ExactFromWide(name.c_str(), wcsnlen(name.c_str(), name.size()));
  if (chosen.size() >= sizeof name_) return false;
  sjis::CopyBounded(name_, sizeof name_, chosen);
  return true;
}

bool W_ConfirmOverwrite(HWND owner, const char* path) {
  if (!IsExistingFile(path)) return true;
  std::string text = "同名のファイルが存在します。上書きで保存しますか？\n";
  text += path;
  return W_MessageBox(owner, text.c_str(), "ファイルの上書き確認", MB_YESNO) == IDYES;
}

W_FileDlg::W_FileDlg(HWND owner, const char* filter, const char* title, DWORD flags)
    : record_(), name_() {
  record_.lStructSize = sizeof record_;
  record_.hwndOwner = owner;
  record_.lpstrFilter = filter ? filter : kAnyFileFilter;
  record_.nFilterIndex = 1;
  record_.lpstrFile = name_;
  record_.nMaxFile = sizeof name_;
  record_.lpstrTitle = title;
  record_.Flags = flags;
}

void W_FileDlg::Preset(const char* path) { sjis::CopyBounded(name_, sizeof name_, path ? path : ""); }

bool W_FileDlg::CopyOut(char* path, size_t size) const {
  size_t length = strnlen(name_, sizeof name_);
  if (!path || length >= size) return false;
  sjis::CopyBounded(path, size, std::string_view(name_, length));
  return true;
}

W_OpenDlg::W_OpenDlg(HWND owner, const char* filter, const char* title, bool mustExist)
    : W_FileDlg(owner, filter, title, mustExist ? kOpenFlags : kSaveFlags) {}

bool W_OpenDlg::Execute(char* path, size_t size) {
  Preset(path);
  return RunWide(false) && CopyOut(path, size);
}

W_SaveDlg::W_SaveDlg(HWND owner, const char* filter, const char* title)
    : W_FileDlg(owner, filter, title, kSaveFlags) {}

bool W_SaveDlg::Execute(char* path, size_t size) {
  Preset(path);
  for (;;) {
    if (!RunWide(true)) return false;
    if (W_ConfirmOverwrite(record_.hwndOwner, name_)) break;
  }
  return CopyOut(path, size);
}

W_PrintDlg::W_PrintDlg(HWND owner, DWORD flags) : record_() {
  record_.lStructSize = sizeof record_;
  record_.hwndOwner = owner;
  record_.Flags = flags;
}

W_PrintDlg::~W_PrintDlg() {
  if (record_.hDevMode) GlobalFree(record_.hDevMode);
  if (record_.hDevNames) GlobalFree(record_.hDevNames);
  if (record_.hDC) DeleteDC(record_.hDC);
}

bool W_PrintDlg::Execute() {
  // A printer DC of an earlier run would be lost when the dialog returns a new one.
  if (record_.hDC) {
    DeleteDC(record_.hDC);
    record_.hDC = nullptr;
  }
  return PrintDlgA(&record_) != 0;
}
