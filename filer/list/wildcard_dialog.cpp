/*
 * Runs the wildcard prompt as a modal dialog. Its combo box lists the process's wildcard history
 * and starts with the preset text, all of it selected. TransferOut copies the combo's text, cut to
 * the field size, into the caller's string. AskWildcard clears that string first, so only an OK
 * with text counts, and then records that text in the history.
 */
#include "filer/list/wildcard_dialog.h"

#include <windows.h>

#include "core/file_entry.h"
#include "core/history.h"
#include "core/sjis.h"
#include "filer/app/main_window.h"
#include "filer/list/wildcard_dialog_ids.h"
#include "framework/w_dlg.h"

namespace {

constexpr size_t kFieldSize = FileEntry::kNameSize;

class WildcardDialog : public W_ModalDlg {
 public:
  WildcardDialog(W_Win* owner, const WildcardPrompt& prompt, std::string* wildcard)
      : W_ModalDlg("DialogGetWildCard", owner), prompt_(prompt), wildcard_(wildcard) {}

  void SetupDialog() override {
    SetWindowTextA(hwnd, prompt_.title);
    SetDlgItemTextA(hwnd, IDC_WILDCARD_PROMPT, prompt_.prompt);
    // Typing is limited to kFieldSize - 1 bytes, so the terminator still fits in TransferOut's
    // buffer.
    SendDlgItemMessageA(hwnd, IDC_WILDCARD_PATTERN, CB_LIMITTEXT, kFieldSize - 1, 0);
    if (const HistoryList* history = OwnHistory(settings_io::kWildcardHistory))
      for (size_t i = 0; i < history->Count(); ++i)
        SendDlgItemMessageA(hwnd, IDC_WILDCARD_PATTERN, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(history->At(i).c_str()));
    SetDlgItemTextA(hwnd, IDC_WILDCARD_PATTERN, prompt_.preset);
    startFocusId = IDC_WILDCARD_PATTERN;
  }

  // Typing replaces the preset.
  void TransferIn() override {
    W_ModalDlg::TransferIn();
    SendDlgItemMessageA(hwnd, IDC_WILDCARD_PATTERN, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
  }

  // A history line may be longer than the field: it is cut on a character boundary.
  void TransferOut() override {
    W_ModalDlg::TransferOut();
    HWND combo = GetDlgItem(hwnd, IDC_WILDCARD_PATTERN);
    // The text is first read at its full length, because CB_LIMITTEXT limits only typing, not an
    // entry picked from the list.
    std::string whole(static_cast<size_t>(GetWindowTextLengthA(combo)) + 1, '\0');
    whole.resize(static_cast<size_t>(GetWindowTextA(combo, &whole[0], static_cast<int>(whole.size()))));
    char text[kFieldSize];
    sjis::CopyBounded(text, sizeof text, whole);
    *wildcard_ = text;
  }

 private:
  // prompt_ is a reference, so the caller's WildcardPrompt must outlive the dialog; AskWildcard
  // keeps that order by running the dialog within its own call.
  const WildcardPrompt& prompt_;
  std::string* wildcard_;
};

}  // namespace

bool AskWildcard(W_Win* owner, const WildcardPrompt& prompt, std::string* wildcard) {
  wildcard->clear();
  WildcardDialog dialog(owner, prompt, wildcard);
  // wildcard was cleared above, so a failed dialog, Cancel and an empty text all return false, and
  // nothing is recorded.
  if (!dialog.Create() || dialog.result != IDOK || wildcard->empty()) return false;
  RecordInOwnHistory(settings_io::kWildcardHistory, *wildcard);
  return true;
}
