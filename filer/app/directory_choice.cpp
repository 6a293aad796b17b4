#include "filer/app/directory_choice.h"

#include <shlobj.h>

#include <cstring>

#include "core/sjis.h"

namespace {

// The browser opens on the directory given in lpData.
int CALLBACK SelectStart(HWND browser, UINT message, LPARAM, LPARAM start) {
  if (message == BFFM_INITIALIZED && *reinterpret_cast<const char*>(start))
    SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, start);
  return 0;
}

}  // namespace

bool ChooseDirectory(HWND owner, const char* title, char* path, size_t size) {
  if (!path || size == 0) return false;
  char start[MAX_PATH];
  sjis::CopyBounded(start, sizeof start, path);
  char display[MAX_PATH] = {};
  BROWSEINFOA info = {};
  info.hwndOwner = owner;
  info.pszDisplayName = display;
  info.lpszTitle = title;
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  info.lpfn = SelectStart;
  info.lParam = reinterpret_cast<LPARAM>(start);
  LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
  if (!chosen) return false;
  char full[MAX_PATH] = {};
  const bool named = SHGetPathFromIDListA(chosen, full) && full[0];
  CoTaskMemFree(chosen);
  if (!named || strnlen(full, sizeof full) >= size) return false;
  sjis::CopyBounded(path, size, full);
  return true;
}
