// The viewer's frame window (class "TovViewMainWin"): its constructor is the start-up of the
// program (program directory, settings, the view, the command line); it keeps the window
// rectangle in the settings, shows the view's status in its title and saves the settings when
// it closes.
#pragma once
#include <windows.h>

#include <string>

#include "core/viewer_settings.h"
#include "framework/w_unkanj.h"
#include "framework/w_win.h"
#include "viewer/spi_manager.h"

class TextView;

class ViewerFrame : public W_FrameWin {
 public:
  // programDir: where TovView.exe and its Config directory are; commandLine as given.
  ViewerFrame(const std::string& programDir, const char* commandLine);
  ~ViewerFrame() override;

  int OnCommand(int id, int notifyCode, LRESULT* result) override;
  int OnSetFocus(W_Win* previous) override;
  int OnSize(const RECT& clientRect, int sizeType) override;
  int OnMove(int x, int y) override;
  int OnClose() override;
  int OnOtherMessage(W_Msg& m) override;

  TextView* view() { return view_; }
  SpiManager& plugins() { return spi_; }
  ViewerSettings& settings() { return settings_; }
  std::string SettingsPath() const;
  // Writes Config\TovView.ini; false when it cannot be written.
  bool SaveSettings();

 private:
  void TakeWindowRect();
  void Find();
  void Jump();
  void SelectFile();
  void EditSettings();
  void UpdateTitle();
  // Gives the settings to the view and loads or unloads the picture plug-ins after them.
  void ApplySettings();
  void CheckZoomEntry(HMENU menu);

  std::string programDir_;
  ViewerSettings settings_ = {};
  W_Unkanj unkanj_;
  SpiManager spi_;
  // "/G" turns picture recognition and plug-ins on for this run only: the file keeps these.
  bool picturesForRun_ = false;
  uint8_t savedAutoGraph_ = 0;
  int32_t savedUseSpi_ = 0;
  TextView* view_ = nullptr;
};

// The directory of the running program ("C:" gets its backslash), or the current directory.
std::string ViewerProgramDirectory();
