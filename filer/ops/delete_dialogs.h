// The questions and the progress window of deleting: "DialogConfirmDelete",
// "DialogConfirmDeleteLog", "DialogConfirmDeleteSys" and the modeless "DialogDeleteStatus".
#pragma once
#include <windows.h>

#include <memory>

// The delete question of a directory window (beeps first). The recycle button is disabled
// unless recycleOffered; delDefKey chooses the default button (see delete_rules::DefaultAnswer).
// Returns 241 (recycle bin), 242 (delete) or 0.
int ConfirmDelete(HWND owner, const char* text, bool recycleOffered, int delDefKey);

// The delete question of a list window: 244 (list only), 241, 242, or 0 for "削除しない" and
// Cancel. The recycle choice is disabled unless recycleOffered.
int ConfirmDeleteInList(HWND owner, const char* text, bool recycleOffered);

// The question before a protected file (or, with directory, a directory) is deleted. deleteIt
// and applyToRest are preselected from their values and take the choice on OK. Returns 1 for
// OK, 0 for Cancel (the values then stay as they were).
int ConfirmDeleteProtected(HWND owner, bool* deleteIt, bool* applyToRest, const char* path, bool directory);

// The progress window of a deletion by the filer itself.
class DeleteStatus {
 public:
  virtual ~DeleteStatus() = default;
  virtual HWND Window() const = 0;
  virtual void SetPath(const char* path) = 0;
  // Replaces the text of the information box (the error log so far).
  virtual void SetInfo(const char* text) = 0;
  // Lets pending messages run; true while "中断" has been pressed and not cleared.
  virtual bool PollAbort() = 0;
  virtual void ClearAbort() = 0;
};

// Opens "DialogDeleteStatus"; null when the template could not be made.
std::unique_ptr<DeleteStatus> OpenDeleteStatus(HWND owner);
