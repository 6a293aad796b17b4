/*
 * Gives the copy engine the program's real dialogs as its CopyAsker: each DialogAsker method
 * passes its arguments unchanged to one dialog function and returns that function's answer.
 */
#include "filer/ops/copy_ui.h"

#include "filer/ops/copy_log_dialog.h"
#include "filer/ops/copy_name_dialog.h"
#include "filer/ops/copy_overwrite_dialog.h"
#include "filer/ops/copy_status_dialog.h"

namespace {

class DialogAsker : public CopyAsker {
 public:
  std::unique_ptr<CopyProgress> OpenProgress(HWND owner, const char* verb, int total) override {
    return OpenCopyStatusDialog(owner, verb, total);
  }
  bool AskOverwrite(HWND owner, OverwriteQuestion& question) override { return AskOverwriteDialog(owner, question); }
  bool AskFileName(HWND owner, const char* title, const char* label, char* name, size_t size) override {
    return AskFileNameDialog(owner, title, label, name, size);
  }
  void ShowLog(HWND owner, const char* text) override { ShowTextDialog(owner, text); }
};

}  // namespace

CopyAsker& DialogCopyAsker() {
  // Made on the first call and kept until the program ends, so every caller gets the same object
  // and the reference stays valid.
  static DialogAsker asker;
  return asker;
}
