#include "filer/app/directory_choice.h"

#include <shlobj.h>

#include <cstring>

#include "core/sjis.h"
#include "framework/w_exact.h"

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
  // Read wide: the ANSI form of a name the code page cannot hold is another folder's name.
  wchar_t wide[MAX_PATH] = {};
  const bool named = SHGetPathFromIDListW(chosen, wide) && wide[0];
  CoTaskMemFree(chosen);
  const std::string full = named ? ExactFromWide(wide, wcslen(wide)) : std::string();
  if (!named || full.size() >= size) return false;
  sjis::CopyBounded(path, size, full);
  return true;
}
