/*
 * Turns the archive tool dialogs into results for their callers, and drives the self-extracting
 * conversions and the typed command line through a bound library. The conversion and command flows
 * first pick a binding with BindingFor or BindingByFile. They report a refusal in a message box
 * and stop, and only then call the binding. Neither conversion replaces an existing file of the
 * name it would make. The command dialog remembers its last library in a static member shared by
 * every instance. MakeSelfExtractingArchive puts the current directory back after the library
 * call, while RunArchiverCommand leaves the directory it set current.
 */
#include "filer/archive/archive_tools.h"

#include <string>

#include "core/archive_members.h"
#include "core/sjis.h"
#include "filer/archive/archive_dialog_ids.h"
#include "filer/archive/archiver_binding.h"
#include "filer/archive/archivers.h"
#include "filer/ops/copy_log_dialog.h"
#include "framework/w_dlg.h"
#include "framework/w_msgbox.h"
#include "framework/w_path.h"
#include "framework/w_exact.h"

namespace archivers {

namespace {

// Radio buttons of the program type dialog, each paired with the code it yields; SetupDialog
// starts focus on the fourth button, the one with code 5.
constexpr W_RadioValue kExeTypes[] = {{IDC_EXETYPE_FIRST, 1},     {IDC_EXETYPE_FIRST + 1, 2}, {IDC_EXETYPE_FIRST + 2, 3},
                                      {IDC_EXETYPE_FIRST + 3, 5}, {IDC_EXETYPE_FIRST + 4, 6}};
// The libraries of "DialogGetArchiveCmd" in the order of its buttons (InfoZIP is the ZIP
// packing library the ZIP binding owns).
constexpr const char* kCommandLibraries[] = {"UNLHA32.DLL", "UNZIP32.DLL", "ZIP32J.DLL", "UNARJ32J.DLL",
                                             "TAR32.DLL",   "CAB32.DLL",   "UNRAR32.DLL", "ISH32.DLL"};
constexpr int kLibraryCount = sizeof kCommandLibraries / sizeof kCommandLibraries[0];
// Bytes offered to the library for its output; after the call the last one is forced to zero so
// the text always ends.
constexpr DWORD kCommandOutputSize = 20480;

// Formats one path into a message bounded to 1024 bytes and shows it with an exclamation icon; the
// title defaults to Error!.
void Report(HWND owner, const char* format, const char* path, const char* title = "Error!") {
  char text[1024];
  sjis::FormatBounded(text, sizeof text, format, path);
  W_MessageBox(owner, text, title, MB_OK | MB_ICONEXCLAMATION);
}

bool Exists(const std::string& path) { return FileExists(path.c_str()); }

// The choice of a radio group that starts at first, as an index; -1 when none is checked.
int CheckedIndex(HWND dialog, int first, int count) {
  // The first checked button wins, so a group with two checked buttons yields the lower index.
  for (int i = 0; i < count; ++i)
    if (IsDlgButtonChecked(dialog, first + i) == BST_CHECKED) return i;
  return -1;
}

class ExeTypeDialog : public W_ModalDlg {
 public:
  explicit ExeTypeDialog(W_Win* owner) : W_ModalDlg("DialogPackToExeType", owner) {}
  void SetupDialog() override {
    W_CheckRadioValue(hwnd, kExeTypes, 5);
    startFocusId = IDC_EXETYPE_FIRST + 3;
  }
  void TransferOut() override {
    W_ModalDlg::TransferOut();
    type = W_CheckedRadioValue(hwnd, kExeTypes, 0);
  }
  int type = 0;
};

class ArchiverCommandDialog : public W_ModalDlg {
 public:
  explicit ArchiverCommandDialog(W_Win* owner) : W_ModalDlg("DialogGetArchiveCmd", owner) {}
  void SetupDialog() override {
    // The last library used, else the first one that is loaded.
    int chosen = last_;
    // Example: on first use last_ is -1; if UNLHA32.DLL is not usable but UNZIP32.DLL is, the loop
    // stops at index 1 and that button is checked; with no usable library the first button is
    // checked.
    for (int i = 0; chosen < 0 && i < kLibraryCount; ++i) {
      const ArchiverBinding* b = BindingByFile(kCommandLibraries[i]);
      if (b && b->IsUsable()) chosen = i;
    }
    CheckRadioButton(hwnd, IDC_ARCCMD_FIRST, IDC_ARCCMD_FIRST + kLibraryCount - 1, IDC_ARCCMD_FIRST + (chosen < 0 ? 0 : chosen));
    // Limits typed text to one byte less than line so GetDlgItemTextA always has room for the
    // terminator.
    SendDlgItemMessageA(hwnd, IDC_ARCCMD_LINE, EM_LIMITTEXT, sizeof line - 1, 0);
    startFocusId = IDC_ARCCMD_LINE;
  }
  void TransferOut() override {
    W_ModalDlg::TransferOut();
    library = CheckedIndex(hwnd, IDC_ARCCMD_FIRST, kLibraryCount);
    // Only a real choice replaces the remembered library; last_ is static, so the choice carries
    // over to the next dialog in this process.
    if (library >= 0) last_ = library;
    GetDlgItemTextA(hwnd, IDC_ARCCMD_LINE, line, sizeof line);
  }
  int library = -1;
  char line[1024] = {};

 private:
  static int last_;
};
int ArchiverCommandDialog::last_ = -1;

// Every line break of the library's output as CR LF.
std::string WithCrLf(const char* text) {
  std::string out;
  // A CR, an LF or a CR LF pair each becomes one CR LF: "a\rb\r\nc\n" gives "a\r\nb\r\nc\r\n".
  for (const char* p = text; *p; ++p) {
    if (*p == '\r') {
      out += "\r\n";
      // Skips the LF of a CR LF pair so the pair is not doubled.
      if (p[1] == '\n') ++p;
    } else if (*p == '\n') {
      out += "\r\n";
    } else {
      out += *p;
    }
  }
  return out;
}

class EditPackedDialog : public W_ModalDlg {
 public:
  explicit EditPackedDialog(W_Win* owner) : W_ModalDlg("DialogConfirmEditPacked", owner) {}
  void SetupDialog() override { startFocusId = IDOK; }
  void TransferOut() override {
    W_ModalDlg::TransferOut();
    noMore = IsDlgButtonChecked(hwnd, IDC_EDITPACKED_NOMORE) == BST_CHECKED;
  }
  bool noMore = false;
};

class ViewPackedDialog : public W_ModalDlg {
 public:
  ViewPackedDialog(W_Win* owner, const char* program) : W_ModalDlg("DialogConfirmViewPacked", owner), program_(program) {}
  void SetupDialog() override {
    SetDlgItemTextA(hwnd, IDC_VIEWPACKED_NAME, program_);
    startFocusId = IDC_VIEWPACKED_VIEW;
  }
  // The three choice buttons close the dialog at once with their id as the result; any other
  // command, such as Cancel, goes to the base handler.
  int OnCommand(int id, int notifyCode, LRESULT* messageResult) override {
    if (id == IDC_VIEWPACKED_VIEW || id == IDC_VIEWPACKED_RUN || id == IDC_VIEWPACKED_CONVERT) {
      result = id;
      Destroy();
      return 1;
    }
    return W_ModalDlg::OnCommand(id, notifyCode, messageResult);
  }

 private:
  const char* program_;
};

}  // namespace

// A failed Create and any result other than the three choice ids both map to Cancel.
SelfExtractingUse AskSelfExtractingUse(HWND owner, const char* program) {
  ViewPackedDialog dialog(W_Win::GetWin(owner), program);
  if (!dialog.Create()) return SelfExtractingUse::Cancel;
  switch (dialog.result) {
    case IDC_VIEWPACKED_VIEW: return SelfExtractingUse::View;
    case IDC_VIEWPACKED_RUN: return SelfExtractingUse::Run;
    case IDC_VIEWPACKED_CONVERT: return SelfExtractingUse::Convert;
    default: return SelfExtractingUse::Cancel;
  }
}

bool ConfirmEditPacked(HWND owner, bool* noMore) {
  // *noMore is cleared before the dialog runs, so a cancel or a failed dialog never leaves the
  // warning switched off.
  EditPackedDialog dialog(W_Win::GetWin(owner));
  *noMore = false;
  if (!dialog.Create() || dialog.result != IDOK) return false;
  *noMore = dialog.noMore;
  return true;
}

int AskSelfExtractingType(HWND owner) {
  ExeTypeDialog dialog(W_Win::GetWin(owner));
  // Returns 0 both when the dialog fails and on Cancel, which MakeSelfExtractingArchive reads as
  // stop.
  return dialog.Create() && dialog.result == IDOK ? dialog.type : 0;
}

bool MakeSelfExtractingArchive(HWND owner, const char* archive, const char* directory) {
  const int type = ArchiveTypeOf(archive, false);
  ArchiverBinding* binding = BindingFor(type);
  // Refuses before any question when no binding exists for the type or the type is not LHA, ZIP or
  // CAB.
  if (!binding || (type != kLha && type != kZip && type != kCab)) {
    Report(owner, "この形式は圧縮ファイルでないか、自己解凍形式に変換できません\n\n%s", archive);
    return false;
  }
  // ZIP asks first because its conversion removes the archive; anything but OK stops with nothing
  // changed.
  if (type == kZip) {
    char text[1024];
    sjis::FormatBounded(text, sizeof text, "ZIP 形式の自己解凍作成では、元ファイルは変換後に消去されます\n\n%s", archive);
    if (W_MessageBox(owner, text, "自己解凍形式作成", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return false;
  }
  // The program takes the archive's name with .exe; an existing file of that name stops the
  // conversion instead of being replaced.
  const std::string program = archive_members::WithExtension(archive, ".exe");
  if (Exists(program)) {
    Report(owner, "ファイル %s は既に存在します", program.c_str());
    return false;
  }
  int exeType = 0;
  // Only LHA asks for the program type; the other formats pass 0, and Cancel in the dialog stops
  // the conversion.
  if (type == kLha && (exeType = AskSelfExtractingType(owner)) == 0) return false;
  char previous[MAX_PATH];
  // The current directory is put back only when it fit in MAX_PATH; when n is 0 or too large,
  // nothing was saved and the library's directory stays current.
  const DWORD n = ExactGetCurrentDirectory(sizeof previous, previous);
  if (directory && *directory) ExactSetCurrentDirectory(directory);
  const bool ok = binding->MakeSelfExtracting(archive, exeType);
  if (n > 0 && n < sizeof previous) ExactSetCurrentDirectory(previous);
  if (!ok) Report(owner, "自己解凍形式に変換出来ませんでした\n\n%s", archive);
  return ok;
}

bool UnpackSelfExtractingProgram(HWND owner, const char* program) {
  ArchiverBinding* binding = BindingFor(kLha);
  // Needs the LHA binding, and ArchiveTypeOf must see the program as LHA.
  if (!binding || ArchiveTypeOf(program, true) != kLha) {
    Report(owner, "ファイル %s は\n圧縮ファイルでないか、データが破壊されています", program);
    return false;
  }
  // The archive takes the program's name with .LZH; an existing file of that name is never
  // replaced.
  const std::string archive = archive_members::WithExtension(program, ".LZH");
  if (Exists(archive)) {
    Report(owner, "圧縮ファイル %s は既に存在します", archive.c_str());
    return false;
  }
  const bool ok = binding->UnpackSelfExtracting(program, archive.c_str());
  if (!ok) Report(owner, "通常圧縮ファイルに変換出来ませんでした\n\n%s", program);
  return ok;
}

bool RunArchiverCommand(HWND owner, const char* directory) {
  ArchiverCommandDialog dialog(W_Win::GetWin(owner));
  // Nothing runs when the dialog fails, is not ended with OK, or has no library checked.
  if (!dialog.Create() || dialog.result != IDOK || dialog.library < 0) return false;
  // The directory is made current before the library is looked up, and it stays current
  // afterwards.
  if (!directory || !ExactSetCurrentDirectory(directory)) {
    W_MessageBox(owner, "ｶﾚﾝﾄﾃﾞｨﾚｸﾄﾘ が無効です", "Error!", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  ArchiverBinding* binding = BindingByFile(kCommandLibraries[dialog.library]);
  if (!binding || !binding->IsUsable()) {
    W_MessageBox(owner, "DLL が無効です", "Error!", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // The zero fill makes the output read as ended even when the library writes less than the
  // buffer.
  std::string output(kCommandOutputSize, '\0');
  const int code = binding->RunCommand(dialog.line, &output[0], kCommandOutputSize);
  output[kCommandOutputSize - 1] = '\0';
  // A nonzero code shows only the code and not the library's text; true is returned either way
  // because the command ran.
  if (code != 0) {
    char text[64];
    sjis::FormatBounded(text, sizeof text, "Error!! ---- Code : %d", code);
    ShowTextDialog(owner, text);
  } else {
    ShowTextDialog(owner, WithCrLf(output.c_str()).c_str());
  }
  return true;
}

}  // namespace archivers
