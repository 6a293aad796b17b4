/*
 * Keeps the process's key map and moves it between memory and its file. Reads go through
 * ReadKeyMapBytes and ParseKeyMap, and failures are reported in message boxes. Writes hand the
 * map's raw image to ReplaceFileContent. TranslateKey passes each keyboard message, with the
 * current Shift and Ctrl state, to TranslateKeyInput and delivers the resulting commands to the
 * file list as WM_COMMAND.
 */
#include "filer/app/keymap.h"

#include <string>

#include "core/sjis.h"
#include "framework/w_file_replace.h"
#include "framework/w_msgbox.h"
#include "framework/w_exact.h"

namespace {

const char kErrorCaption[] = "Error!";

// A file handle closed on every way out.
class FileHandle {
 public:
  // Takes ownership of h. INVALID_HANDLE_VALUE stands for no file, so a failed open needs no
  // separate path.
  explicit FileHandle(HANDLE h) : h_(h) {}
  ~FileHandle() {
    if (IsOpen()) CloseHandle(h_);
  }
  // Copying is disabled so that only one object ever closes the handle.
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool IsOpen() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return h_; }

 private:
  HANDLE h_;
};

void ShowWithPath(HWND owner, const char* format, const char* path, const char* caption, UINT flags) {
  char text[1024];
  sjis::FormatBounded(text, sizeof text, format, path);
  W_MessageBox(owner, text, caption, flags);
}

// Up to one byte more than a key map, so that a longer file is seen as such.
bool ReadKeyMapBytes(const char* path, std::string* bytes) {
  // Another instance may save the file meanwhile: it replaces it by a rename.
  FileHandle file(ExactCreateFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsOpen()) return false;
  // One byte beyond kKeyMapSize: a file that fills the whole buffer is longer than a key map, and
  // ParseKeyMap receives enough bytes to see that.
  char buffer[kKeyMapSize + 1];
  DWORD total = 0;
  // ReadFile may return fewer bytes than asked, so reading repeats until the buffer is full or a
  // read returns nothing at end of file.
  while (total < sizeof buffer) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), buffer + total, sizeof buffer - total, &got, nullptr)) return false;
    if (got == 0) break;
    total += got;
  }
  bytes->assign(buffer, total);
  return true;
}

bool ModifierDown(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

}  // namespace

KeyMap& ActiveKeyMap() {
  // Built from DefaultKeyMap on the first call only; later calls return the same object.
  static KeyMap active = DefaultKeyMap();
  return active;
}

bool LoadKeyMap(KeyMap* map, const char* path, bool report, HWND owner) {
  std::string bytes;
  // A file that cannot be opened or read is treated like a short one, so the user gets the message
  // that the file cannot be opened.
  KeyMapParse result = ReadKeyMapBytes(path, &bytes) ? ParseKeyMap(bytes, map) : KeyMapParse::kTooShort;
  if (result == KeyMapParse::kOk) return true;
  if (report) {
    const char* format = result == KeyMapParse::kTooShort
                             ? "キーマップファイルが開けません\n%s"
                             : "キーマップファイルは破損しているか古いバージョンです\n%s";
    ShowWithPath(owner, format, path, kErrorCaption, MB_ICONEXCLAMATION);
  }
  return false;
}

bool SaveKeyMap(const KeyMap& map, const char* path, HWND owner) {
  if (ReplaceFileContent(path, std::string_view(reinterpret_cast<const char*>(map.image), kKeyMapSize))) return true;
  W_MessageBox(owner, "キーマップファイルが開けません", "Message!", MB_ICONEXCLAMATION);
  return false;
}

bool ReloadKeyMap(KeyMap* map, const char* programDir, const char* path, HWND owner) {
  // The path may be relative, so the program directory is made current first. A null or empty
  // programDir leaves the current directory as it is.
  if (programDir && *programDir) ExactSetCurrentDirectory(programDir);
  if (LoadKeyMap(map, path, false, owner)) return true;
  char question[1024];
  sjis::FormatBounded(question, sizeof question,
                      "キーマップファイルが開けません\n新規キーマップファイルを作成します\n\n%s", path);
  // Only Yes writes the file; No and Cancel both leave it absent. The result is false in every
  // case because nothing was loaded.
  if (W_MessageBox(owner, question, "Tovak ｷｰﾏｯﾌﾟ読込み", MB_YESNOCANCEL | MB_ICONINFORMATION) == IDYES)
    SaveKeyMap(*map, path, owner);
  return false;
}

bool TranslateKey(HWND fileList, UINT message, WPARAM wParam, LPARAM lParam, bool keyLocked,
                  const SearchState& search, const KeyMap& map) {
  // F10 arrives as a system key (with or without Alt); it is a key of the map like the others.
  if (message == WM_SYSKEYDOWN && wParam == VK_F10) message = WM_KEYDOWN;
  if (message != WM_KEYDOWN && message != WM_CHAR) return false;
  KeyInput input{message == WM_KEYDOWN ? KeyEvent::kKeyDown : KeyEvent::kChar,
                 static_cast<uint32_t>(wParam), static_cast<uint32_t>(lParam), false, false};
  // Modifier state is read only for key-down; character messages go on with both flags false.
  if (input.event == KeyEvent::kKeyDown) {
    input.shift = ModifierDown(VK_SHIFT);
    input.ctrl = ModifierDown(VK_CONTROL);
  }
  KeyTranslation t = TranslateKeyInput(map, input, keyLocked, search);
  for (size_t i = 0; i < t.count; ++i) {
    WPARAM command = MAKEWPARAM(t.commands[i].id, t.commands[i].high);
    // A command marked send is handled by the file list before SendMessageA returns. The rest are
    // queued and run after this handler has returned.
    if (t.commands[i].send) {
      SendMessageA(fileList, WM_COMMAND, command, reinterpret_cast<LPARAM>(fileList));
    } else {
      PostMessageA(fileList, WM_COMMAND, command, reinterpret_cast<LPARAM>(fileList));
    }
  }
  return t.handled;
}
