/*
 * Runs the packing dialog, in which the user names an archive, a target directory and a format.
 * The dialog turns the chosen format's option controls into the flags and level of a PackRequest.
 * kFormats and kFormatControls describe the formats and the controls that belong to only one of
 * them, and ShowFormatOptions uses both tables to enable the right controls whenever a format
 * button is clicked. OK runs Accept, which builds the archive path and then calls TakeOptions; the
 * base closes the dialog only when both succeed. g_last keeps the format, LHA method, CAB method
 * and subdirectory choice for the next dialog in the same process.
 */
#include "filer/archive/pack_dialog.h"

#include <cstdlib>

#include "core/archive_command_line.h"
#include "core/dir_path.h"
#include "core/history.h"
#include "core/sjis.h"
#include "filer/app/jump_list.h"
#include "filer/archive/archive_dialog_ids.h"
#include "filer/archive/archivers.h"
#include "filer/ops/choosers.h"
#include "filer/ops/dir_prompt.h"
#include "framework/w_dlg.h"
#include "framework/w_msgbox.h"

namespace archivers {

namespace {

// Buffer size of the name, directory and extra fields. The edit limits are one less, which leaves
// room for the terminating zero, and Accept refuses a built path of this length or more.
constexpr size_t kFieldSize = 304;

// The formats in the order of their buttons, with what each offers.
struct Format {
  int button;
  int type;
  const char* extension;
  bool level;      // a level field
  bool dosNames;   // "DO&S形式(8.3字)で収納" and "圧縮後に元ﾌｧｲﾙ削除(&M)"
  // Text set on IDC_PACK_LEVEL_LABEL while this format is chosen.
  const char* levelLabel;
};
// Order matters: SetupDialog takes the first available format unless g_last names another
// available one, and ChosenFormat returns the first checked button.
constexpr Format kFormats[] = {
    {IDC_PACK_LZH, kLha, ".lzh", false, true, "ﾚﾍﾞﾙ(&V) :"},
    {IDC_PACK_ZIP, kZip, ".zip", true, true, "圧縮 ﾚﾍﾞﾙ(&V) :"},
    {IDC_PACK_TAR, kTar, ".tar", true, false, "ﾚﾍﾞﾙ(&V) :"},
    {IDC_PACK_CAB, kCab, ".cab", true, false, "ﾚﾍﾞﾙ(&V) :"},
};

// The controls that belong to one format only.
struct FormatControl {
  int id;
  int type;
};
constexpr FormatControl kFormatControls[] = {
    {IDC_PACK_LH5, kLha},    {IDC_PACK_LH6, kLha},   {IDC_PACK_LH7, kLha},       {IDC_PACK_ENCRYPT, kZip},
    {IDC_PACK_GZIP, kTar},   {IDC_PACK_MSZIP, kCab}, {IDC_PACK_LZX, kCab},       {IDC_PACK_QUANTUM, kCab},
};

// The last choices of this process, offered again.
struct LastChoice {
  int type = kLha;
  int lhaMethod = IDC_PACK_LH5;
  int cabMethod = IDC_PACK_MSZIP;
  bool subdirs = true;
};
// File scope, so choices survive between dialogs of one run; it is written only while an OK is
// being accepted.
LastChoice g_last;

// Looks for a '.' only in the last component. For example, 'dir.v2\pack' has none, while 'a\b.lzh'
// gives the part 'b.lzh' and returns true.
bool HasExtension(std::string_view name) {
  const size_t sep = sjis::FindLastSeparator(name);
  const std::string_view part = sep == std::string_view::npos ? name : name.substr(sep + 1);
  return sjis::FindLast(part, '.') != std::string_view::npos;
}

class PackDialog : public W_ModalDlg {
 public:
  PackDialog(W_Win* owner, const PackDialogRequest& dialogRequest, PackRequest* request)
      : W_ModalDlg("DialogGetPackFileMulti", owner), in_(dialogRequest), out_(request) {}

  void SetupDialog() override {
    SetDlgItemTextA(hwnd, IDC_PACK_FILES, in_.targetText);
    SendDlgItemMessageA(hwnd, IDC_PACK_NAME, CB_LIMITTEXT, kFieldSize - 1, 0);
    SendDlgItemMessageA(hwnd, IDC_PACK_DIRECTORY, EM_LIMITTEXT, kFieldSize - 1, 0);
    SendDlgItemMessageA(hwnd, IDC_PACK_EXTRA, EM_LIMITTEXT, kFieldSize - 1, 0);
    SendDlgItemMessageA(hwnd, IDC_PACK_LEVEL, EM_LIMITTEXT, 2, 0);
    if (in_.history)
      for (size_t i = 0; i < in_.history->Count(); ++i)
        SendDlgItemMessageA(hwnd, IDC_PACK_NAME, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(in_.history->At(i).c_str()));
    SetDlgItemTextA(hwnd, IDC_PACK_NAME, in_.initialName);
    SetDlgItemTextA(hwnd, IDC_PACK_DIRECTORY, in_.currentDir);
    for (const std::string& line : RunningDirectories(in_.currentDir))
      SendDlgItemMessageA(hwnd, IDC_PACK_RUNNING, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    // The jump menu needs the main window's list.
    EnableWindow(GetDlgItem(hwnd, IDC_PACK_JUMP), JumpMenuAvailable());

    int chosen = 0;
    for (const Format& f : kFormats) {
      // A format is available when its binding is loaded. For example, with LHA unloaded and
      // g_last.type equal to kLha, ZIP is taken as the first available format and no later format
      // replaces it.
      const bool available = BindingFor(f.type) != nullptr;
      EnableWindow(GetDlgItem(hwnd, f.button), available);
      if (available && (chosen == 0 || f.type == g_last.type)) chosen = f.button;
    }
    // With no library loaded, no button is checked, and Accept then refuses with its error
    // message.
    if (chosen) CheckDlgButton(hwnd, chosen, BST_CHECKED);
    // The LHA and CAB method radios are set even while disabled, so switching formats shows the
    // remembered choice.
    CheckRadioButton(hwnd, IDC_PACK_LH5, IDC_PACK_LH7, g_last.lhaMethod);
    CheckRadioButton(hwnd, IDC_PACK_MSZIP, IDC_PACK_QUANTUM, g_last.cabMethod);
    CheckDlgButton(hwnd, IDC_PACK_SUBDIRS, g_last.subdirs ? BST_CHECKED : BST_UNCHECKED);
    ShowFormatOptions();
    startFocusId = IDC_PACK_NAME;
  }

  int OnCommand(int id, int notifyCode, LRESULT* result) override {
    if (id == IDC_PACK_BROWSE) {
      if (in_.choosers) in_.choosers->BrowseIntoField(this, IDC_PACK_DIRECTORY, in_.currentDir);
      return 1;
    }
    if (id == IDC_PACK_TREE) {
      if (in_.choosers) in_.choosers->ChooseIntoField(this, IDC_PACK_DIRECTORY, in_.currentDir);
      return 1;
    }
    if (id == IDC_PACK_JUMP) {
      ChooseJumpIntoField(hwnd, IDC_PACK_DIRECTORY);
      return 1;
    }
    for (const Format& f : kFormats) {
      if (id == f.button && notifyCode == BN_CLICKED) {
        ShowFormatOptions();
        return 1;
      }
    }
    if (id == IDC_PACK_RUNNING && notifyCode == LBN_SELCHANGE) {
      TakeRunningLine();
      return 1;
    }
    // OK closes the dialog only when Accept returns true; otherwise the click is consumed and the
    // dialog stays open.
    if (id == IDOK) return Accept() ? W_ModalDlg::OnCommand(id, notifyCode, result) : 1;
    return W_ModalDlg::OnCommand(id, notifyCode, result);
  }

 private:
  const Format* ChosenFormat() const {
    for (const Format& f : kFormats)
      if (IsDlgButtonChecked(hwnd, f.button) == BST_CHECKED) return &f;
    return nullptr;
  }
  bool Checked(int id) const { return IsDlgButtonChecked(hwnd, id) == BST_CHECKED; }

  void ShowFormatOptions() {
    const Format* format = ChosenFormat();
    const int type = format ? format->type : kNoType;
    for (const FormatControl& c : kFormatControls) EnableWindow(GetDlgItem(hwnd, c.id), c.type == type);
    const bool level = format && format->level;
    EnableWindow(GetDlgItem(hwnd, IDC_PACK_LEVEL), level);
    EnableWindow(GetDlgItem(hwnd, IDC_PACK_LEVEL_LABEL), level);
    if (format) SetDlgItemTextA(hwnd, IDC_PACK_LEVEL_LABEL, format->levelLabel);
    const bool dos = format && format->dosNames;
    EnableWindow(GetDlgItem(hwnd, IDC_PACK_DOS_NAMES), dos);
    EnableWindow(GetDlgItem(hwnd, IDC_PACK_DELETE_AFTER), dos);
  }

  void TakeRunningLine() {
    HWND list = GetDlgItem(hwnd, IDC_PACK_RUNNING);
    const LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR) return;
    const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, index, 0);
    // A line of kFieldSize characters or more is ignored rather than cut, because line must hold
    // the text plus its zero.
    if (length == LB_ERR || static_cast<size_t>(length) >= kFieldSize) return;
    char line[kFieldSize] = {};
    SendMessageA(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(line));
    SetDlgItemTextA(hwnd, IDC_PACK_DIRECTORY, line);
  }

  // The flags and level of the chosen format; false when the user backs out of lh6/lh7.
  bool TakeOptions(const Format& format) {
    unsigned flags = 0;
    int level = -1;
    char levelText[8] = {};
    GetDlgItemTextA(hwnd, IDC_PACK_LEVEL, levelText, sizeof levelText);
    // The level stays -1 when the format has no level field or the field is empty; atoi turns
    // non-numeric text into 0.
    if (format.level && levelText[0]) level = std::atoi(levelText);
    switch (format.type) {
      case kLha:
        // For LHA the level field is not used: the checked method radio gives the level 5, 6 or 7.
        level = Checked(IDC_PACK_LH7) ? 7 : Checked(IDC_PACK_LH6) ? 6 : 5;
        // The warning defaults to No. Any answer but Yes returns false before out_ or g_last is
        // written, so the dialog stays open.
        if (level != 5 &&
            W_MessageBox(hwnd,
                         "lh6/lh7 形式は利用しないように強く推奨されています。\n（詳しくは UNLHA に添付の説明をお読み下さい。）\n\n圧縮を続行しますか？",
                         "圧縮確認", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
          return false;
        g_last.lhaMethod = level == 7 ? IDC_PACK_LH7 : level == 6 ? IDC_PACK_LH6 : IDC_PACK_LH5;
        break;
      case kZip:
        if (Checked(IDC_PACK_ENCRYPT)) flags |= archive_cmd::kFormatSwitch2;
        break;
      case kTar:
        if (Checked(IDC_PACK_GZIP)) flags |= archive_cmd::kFormatSwitch1;
        break;
      case kCab:
        // QUANTUM sets the literal bit 0x800, LZX sets kFormatSwitch2, and MSZIP, the remaining
        // case, sets kFormatSwitch1.
        flags |= Checked(IDC_PACK_QUANTUM) ? 0x800u : Checked(IDC_PACK_LZX) ? archive_cmd::kFormatSwitch2
                                                                            : archive_cmd::kFormatSwitch1;
        g_last.cabMethod = Checked(IDC_PACK_QUANTUM) ? IDC_PACK_QUANTUM : Checked(IDC_PACK_LZX) ? IDC_PACK_LZX : IDC_PACK_MSZIP;
        break;
    }
    // For ZIP, kFormatSwitch1 marks DOS names beside the encryption bit kFormatSwitch2.
    if (format.dosNames) {
      if (Checked(IDC_PACK_DOS_NAMES)) flags |= archive_cmd::kFormatSwitch1;
      if (Checked(IDC_PACK_DELETE_AFTER)) flags |= archive_cmd::kMoveIntoArchive;
    }
    g_last.subdirs = Checked(IDC_PACK_SUBDIRS);
    if (!g_last.subdirs) flags |= archive_cmd::kNoDirectories;
    out_->flags = flags;
    out_->level = level;
    return true;
  }

  bool Accept() {
    const Format* format = ChosenFormat();
    if (!format) {
      W_MessageBox(hwnd, "圧縮形式の指定が不適切です", "Error!", MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
    char name[kFieldSize] = {}, directory[kFieldSize] = {}, extra[kFieldSize] = {};
    GetDlgItemTextA(hwnd, IDC_PACK_NAME, name, sizeof name);
    GetDlgItemTextA(hwnd, IDC_PACK_DIRECTORY, directory, sizeof directory);
    GetDlgItemTextA(hwnd, IDC_PACK_EXTRA, extra, sizeof extra);
    if (!name[0]) {
      MessageBeep(0);
      return false;
    }
    // An empty directory field falls back to currentDir; any other text is resolved against
    // currentDir by CompleteDirectory.
    const std::string folder = directory[0] ? CompleteDirectory(directory, in_.currentDir) : std::string(in_.currentDir);
    std::string path = dirpath::IsAbsolute(name) ? std::string(name) : dirpath::Join(folder, name);
    // For example, the name 'backup' with TAR and gzip checked becomes '<folder>\backup.tgz',
    // while 'backup.old' is kept as typed.
    if (!HasExtension(name)) path += format->type == kTar && Checked(IDC_PACK_GZIP) ? ".tgz" : format->extension;
    // An empty folder, or a path too long for the fields, beeps and keeps the dialog open.
    if (folder.empty() || path.size() >= kFieldSize) {
      MessageBeep(0);
      return false;
    }
    // Options are read last, so a declined lh6/lh7 warning leaves out_ unchanged.
    if (!TakeOptions(*format)) return false;
    out_->archive = path;
    out_->type = format->type;
    out_->extra = extra;
    g_last.type = format->type;
    // The name as typed enters the history, not the completed path.
    if (in_.history) in_.history->Add(name);
    return true;
  }

  const PackDialogRequest& in_;
  PackRequest* out_;
};

}  // namespace

bool AskPackRequest(W_Win* owner, const PackDialogRequest& dialogRequest, PackRequest* request) {
  PackDialog dialog(owner, dialogRequest, request);
  // True only when Create succeeds and the dialog ended with OK, that is, after Accept has filled
  // *request.
  return dialog.Create() && dialog.result == IDOK;
}

}  // namespace archivers
