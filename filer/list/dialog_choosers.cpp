/*
 * Adapts the list layer's modal dialogs to the DirectoryChooser interface that operations call.
 * Each override forwards straight to one dialog function, and DialogChoosers hands out one
 * function-local static instance, made on first call and shared by all callers.
 */
#include "filer/list/dialog_choosers.h"

#include "filer/list/browse_dialog.h"
#include "filer/list/drive_choice_dialog.h"
#include "filer/list/find_results_window.h"
#include "filer/list/net_res_dialog.h"
#include "filer/list/tree_dialog.h"

namespace {

class Dialogs : public DirectoryChooser {
 public:
  bool Browse(W_Win* owner, const BrowseRequest& request, std::string* chosen) override {
    return ::Browse(owner, request, chosen);
  }
  bool ChooseByTree(W_Win* owner, const std::string& start, std::string* chosen) override {
    return ChooseDirectoryByTree(owner, start, chosen);
  }
  // Only present drives are offered, since AskDrive's listing argument is left at its default.
  bool ChooseDrive(W_Win* owner, const char* caption, char* letter) override {
    return AskDrive(owner, caption, letter);
  }
  bool ChooseNetworkResource(W_Win* owner, std::string* chosen) override {
    return ::ChooseNetworkResource(owner, chosen);
  }
  bool ChooseFoundHit(W_Win* owner, const std::string& listFile, FoundHit* hit) override {
    return ShowFindResults(owner, listFile, hit);
  }
};

}  // namespace

DirectoryChooser& DialogChoosers() {
  static Dialogs dialogs;
  return dialogs;
}
