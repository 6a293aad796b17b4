// The common file dialogs (open, save with an overwrite question) and the print dialog.
#pragma once
#include <windows.h>
#include <commdlg.h>

#include <cstddef>

// Shared set-up of the open and save dialogs: owner, filter ("Any File (*.*)" when none is
// given; a Windows filter list of NUL-separated pairs ended by an empty string), filter
// index 1 and a 261-byte name buffer.
class W_FileDlg {
 public:
  static constexpr size_t kNameSize = 261;
  W_FileDlg(const W_FileDlg&) = delete;
  W_FileDlg& operator=(const W_FileDlg&) = delete;
  // The folder the dialog starts in (kept by the caller until the dialog ends).
  void SetInitialDirectory(const char* directory) { record_.lpstrInitialDir = directory; }

 protected:
  W_FileDlg(HWND owner, const char* filter, const char* title, DWORD flags);
  // Presets the name buffer from path (cut on a character boundary).
  void Preset(const char* path);
  // Copies the chosen name to path[size]; false when it does not fit whole.
  bool CopyOut(char* path, size_t size) const;

  // Runs the open or save dialog on record_ through its wide form; the answer in name_.
  bool RunWide(bool save);
  OPENFILENAMEA record_;
  char name_[kNameSize];
};

class W_OpenDlg : public W_FileDlg {
 public:
  // mustExist false: a name that does not exist yet is taken too (its folder must exist).
  explicit W_OpenDlg(HWND owner, const char* filter = nullptr, const char* title = nullptr, bool mustExist = true);
  // path holds the preset name and receives the chosen one. False on Cancel.
  bool Execute(char* path, size_t size);
};

class W_SaveDlg : public W_FileDlg {
 public:
  explicit W_SaveDlg(HWND owner, const char* filter = nullptr, const char* title = nullptr);
  // As W_OpenDlg; an existing file is only taken after "上書きで保存しますか？" is answered Yes,
  // No shows the dialog again.
  bool Execute(char* path, size_t size);
};

// True when no file is at path or the user answers Yes to "上書きで保存しますか？" about it:
// the save dialog's question, for a name the caller completes after the dialog.
bool W_ConfirmOverwrite(HWND owner, const char* path);

// PrintDlg with its device-mode and device-names blocks and the printer DC owned by the
// object and released on destruction.
class W_PrintDlg {
 public:
  explicit W_PrintDlg(HWND owner, DWORD flags = PD_RETURNDC);
  ~W_PrintDlg();
  W_PrintDlg(const W_PrintDlg&) = delete;
  W_PrintDlg& operator=(const W_PrintDlg&) = delete;

  bool Execute();
  HDC PrinterDc() const { return record_.hDC; }
  PRINTDLGA& Record() { return record_; }

 private:
  PRINTDLGA record_;
};
