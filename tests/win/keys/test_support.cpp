/*
 * Implements the key tests' helpers. The message-box hook and the timer callback are plain
 * functions with no context argument, so BoxRecorder and ModalScript publish their live instance
 * through a file-scope pointer. That means only one of each can be active at a time, and recorders
 * must be destroyed in reverse order for each previous hook to come back. ScratchDir empties its
 * folder with RemoveTree. The dialog helpers find windows by system class name and change
 * controls, then send the notification a user's action would.
 */
#include "test_support.h"

#include <cstdlib>
#include <cstring>

namespace keys_test {

namespace {
BoxRecorder* g_recorder = nullptr;

// Deletes depth first, children before their folder. Read-only attributes are cleared because
// DeleteFileA fails on read-only files; every failure is ignored.
void RemoveTree(const std::string& dir) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::string name = fd.cFileName;
      if (name == "." || name == "..") continue;
      std::string path = dir + "\\" + name;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  RemoveDirectoryA(dir.c_str());
}
}  // namespace

BoxRecorder::BoxRecorder(std::vector<int> answers) : answers_(std::move(answers)) {
  g_recorder = this;
  // The hook that was installed before is kept so the destructor can put it back.
  previous_ = W_SetMessageBoxFn(Answer);
}

BoxRecorder::~BoxRecorder() {
  W_SetMessageBoxFn(previous_);
  g_recorder = nullptr;
}

int BoxRecorder::Answer(HWND, const char* text, const char* caption, UINT flags) {
  BoxRecorder* r = g_recorder;
  r->boxes.push_back({text, caption, flags});
  // Answers come from the script in order, then IDOK: with {IDNO}, the first box gets IDNO and
  // every later one IDOK.
  return r->next_ < r->answers_.size() ? r->answers_[r->next_++] : IDOK;
}

std::string ScratchDir(const char* name) {
  const char* drive = getenv("TOVAK_TEST_DRIVE");
  // The drive letter comes from TOVAK_TEST_DRIVE, or "T" when it is unset or empty; "D" gives
  // D:\keys.
  std::string root = std::string(drive && *drive ? drive : "T") + ":\\keys";
  CreateDirectoryA(root.c_str(), nullptr);
  std::string dir = root + "\\" + name;
  // Removes whatever a previous run left, so each test starts from an empty folder.
  RemoveTree(dir);
  CreateDirectoryA(dir.c_str(), nullptr);
  return dir;
}

std::string ReadFileBytes(const std::string& path, bool* exists) {
  std::string bytes;
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  // Reports only whether the open worked: a file locked by another handle also reports false.
  if (exists) *exists = h != INVALID_HANDLE_VALUE;
  if (h == INVALID_HANDLE_VALUE) return bytes;
  char buf[4096];
  DWORD got;
  while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0) bytes.append(buf, got);
  CloseHandle(h);
  return bytes;
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  // CREATE_ALWAYS truncates an existing file; an empty string leaves a zero-length file, and any
  // failure is ignored.
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  if (h != INVALID_HANDLE_VALUE) {
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
  }
}

}  // namespace keys_test

namespace keys_test {

namespace {
ModalScript* g_script = nullptr;

struct DialogSearch {
  HWND exclude;
  const char* className;
  HWND found;
};

// Stops the enumeration at the first visible window of the wanted class other than the excluded
// one.
BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<DialogSearch*>(param);
  char name[32] = {};
  GetClassNameA(hwnd, name, sizeof name);
  if (hwnd != search->exclude && IsWindowVisible(hwnd) && strcmp(name, search->className) == 0) {
    search->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

// Ends every dialog of the thread that is still open, the innermost first.
void CancelOpenDialogs() {
  // At most ten rounds. Each ends the dialog and also posts IDCANCEL so its own handler runs.
  // EndMenu then closes any open menu.
  for (int i = 0; i < 10; ++i) {
    HWND dialog = FindDialog();
    if (!dialog) break;
    EndDialog(dialog, IDCANCEL);
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  }
  EndMenu();
}
}  // namespace

ModalScript& ModalScript::Then(Step step) {
  steps_.push_back(std::move(step));
  return *this;
}

void CALLBACK ModalScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
  ModalScript* s = g_script;
  // busy_ blocks re-entry: a step that pumps messages lets the timer fire again inside it.
  if (!s || s->busy_) return;
  s->busy_ = true;
  // Unsigned subtraction keeps the elapsed time right even when the tick count wraps.
  if (GetTickCount() - s->start_ > s->limit_) {
    if (!s->timedOut_) CancelOpenDialogs();
    s->timedOut_ = true;
  } else if (!s->Finished() && s->steps_[s->next_]()) {
    ++s->next_;
  }
  s->busy_ = false;
}

bool ModalScript::Run(const std::function<void()>& modal, DWORD limitMs) {
  g_script = this;
  start_ = GetTickCount();
  limit_ = limitMs;
  // A thread timer with no window fires from whatever loop pumps this thread, including the modal
  // loop inside modal().
  UINT_PTR timer = SetTimer(nullptr, 0, 30, Tick);
  modal();
  KillTimer(nullptr, timer);
  g_script = nullptr;
  return !timedOut_ && Finished();
}

HWND FindDialog(HWND exclude) {
  DialogSearch search{exclude, "#32770", nullptr};
  EnumThreadWindows(GetCurrentThreadId(), MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND FindMenuWindow() {
  HWND menu = FindWindowA("#32768", nullptr);
  return menu && IsWindowVisible(menu) ? menu : nullptr;
}

void ChooseListItem(HWND dialog, int id, int index) {
  SendDlgItemMessageA(dialog, id, LB_SETCURSEL, index, 0);
  // Setting the selection by message does not notify the parent, so the change notification is
  // sent by hand.
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void ChooseComboItem(HWND dialog, int id, int index) {
  SendDlgItemMessageA(dialog, id, CB_SETCURSEL, index, 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

int FindListLine(HWND dialog, int id, const std::string& prefix) {
  int count = static_cast<int>(SendDlgItemMessageA(dialog, id, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i)
    if (ListLine(dialog, id, i).compare(0, prefix.size(), prefix) == 0) return i;
  return -1;
}

std::string ListLine(HWND dialog, int id, int index) {
  char line[512] = {};
  LRESULT length = SendDlgItemMessageA(dialog, id, LB_GETTEXTLEN, index, 0);
  // Gives "" for LB_ERR or for a line too long for the 512-byte buffer.
  if (length < 0 || length >= static_cast<LRESULT>(sizeof line)) return "";
  SendDlgItemMessageA(dialog, id, LB_GETTEXT, index, reinterpret_cast<LPARAM>(line));
  return line;
}

bool AcceptFileDialog(HWND fileDialog, const std::string& name) {
  // The explorer-style dialogs keep the name in a combo box (cmb13), older ones in an edit (edt1).
  HWND field = GetDlgItem(fileDialog, 0x47C);
  if (!field) field = GetDlgItem(fileDialog, 0x480);
  if (!field) return false;
  SetWindowTextA(field, name.c_str());
  // Posted, so the dialog handles OK inside its own loop after the text is set.
  PostMessageA(fileDialog, WM_COMMAND, IDOK, 0);
  return true;
}

}  // namespace keys_test
