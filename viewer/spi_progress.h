// The progress of a picture plug-in's decoding: after 200 ms with less than a third done, the
// status window "Susie Plug-In 画像展開中" shows the percentage and a bar, and its "中止" button
// asks the plug-in to stop. Its messages are handled while the plug-in works; the viewer's
// window takes no input meanwhile, since opening another file would free the data the plug-in
// is reading.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

class W_Win;
class ExtractStatusDialog;

class SpiProgress {
 public:
  using Clock = std::function<DWORD()>;
  SpiProgress(W_Win* owner, std::string pluginName, std::string fileName, Clock clock = nullptr);
  ~SpiProgress();
  SpiProgress(const SpiProgress&) = delete;
  SpiProgress& operator=(const SpiProgress&) = delete;

  // One call of the plug-in; true asks it to stop.
  bool Step(int done, int total);
  // The status window while it is open.
  HWND Dialog() const;

  // The call-back handed to the plug-in; user is the SpiProgress.
  static int WINAPI Callback(int done, int total, long user);

 private:
  void Open(int done, int total);
  void Show(int done, int total);
  void Close();

  W_Win* owner_;
  HWND disabledFrame_ = nullptr;
  std::string pluginName_;
  std::string fileName_;
  Clock clock_;
  DWORD start_ = 0;
  int shownStep_ = -1;
  std::unique_ptr<ExtractStatusDialog> dialog_;
};
