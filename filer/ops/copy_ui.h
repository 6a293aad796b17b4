// What the copy engine shows and asks while it works, behind small interfaces: the real ones
// are the progress dialog and the modal dialogs; tests put in their own.
#pragma once
#include <windows.h>

#include <cstddef>
#include <memory>

// The progress of one job.
class CopyProgress {
 public:
  virtual ~CopyProgress() = default;
  virtual void SetNames(const char* source, const char* target) = 0;
  virtual void SetFileProgress(double size, double done) = 0;
  // Shows the overall bar once total is above 0.
  virtual void SetOverall(double total, double done) = 0;
  virtual void SetDiskUsage(double freeBytes, double capacity) = 0;
  // One more entry handled ("%4d /%4d").
  virtual void CountOne() = 0;
  // Replaces the text of the information box.
  virtual void SetInfo(const char* text) = 0;
  // Lets pending messages run; true while an abort is requested.
  virtual bool PollAbort() = 0;
  virtual void ClearAbort() = 0;
  // Writes the buffers to the screen at once instead of at the next timer tick.
  virtual void RedrawNow() {}
  // The clock the copy paces its chunks by, in milliseconds.
  virtual DWORD Milliseconds() { return GetTickCount(); }
};

// The choice in the overwrite dialog; candidate is null when there is none.
struct OverwriteQuestion {
  const char* source;
  const char* target;
  const char* candidate;
  int method;         // in: preselected, out: chosen
  bool applyToRest;   // in: preselected, out: chosen
};

class CopyAsker {
 public:
  virtual ~CopyAsker() = default;
  // verb: "コピー" or "移動"; total: the number of entries of the job.
  virtual std::unique_ptr<CopyProgress> OpenProgress(HWND owner, const char* verb, int total) = 0;
  // False for Cancel.
  virtual bool AskOverwrite(HWND owner, OverwriteQuestion& question) = 0;
  // name holds the proposed name and gets the answer; false for Cancel.
  virtual bool AskFileName(HWND owner, const char* title, const char* label, char* name, size_t size) = 0;
  virtual void ShowLog(HWND owner, const char* text) = 0;
};

// The dialogs of the program.
CopyAsker& DialogCopyAsker();
