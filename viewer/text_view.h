// The viewer's view window (class "TextBoxWindow", child of the frame): the file list, the
// file buffer filled in timer steps, the choice between text and binary display, and the
// text display with its row index, line numbers, marks, scrolling, tab width and wrapping.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/row_index.h"
#include "core/viewer_settings.h"
#include "framework/w_win.h"
#include "viewer/file_list.h"

class TextView : public W_Win {
 public:
  enum Mode { kNoData, kText, kBinary };
  // Commands the view sends its parent.
  static constexpr int kCmdStatusChanged = 0x6001;
  static constexpr int kCmdQuit = 0x6002;

  TextView(W_Win* parent, int id, const ViewerSettings* settings);
  ~TextView() override;

  // Takes the flags, colours, font, tab width and wrap state of the settings.
  void ApplySettings();

  // Adds the files a name stands for; the first file added to an empty list is opened once the
  // message loop runs.
  void AddName(const std::string& name);
  // Empties the list; the next name added is opened.
  void ClearList();
  // Opens the file of the list at index (from 1), going on in direction (+1 / -1) past files
  // that cannot be opened. False when none opened.
  bool OpenListEntry(size_t index, int direction);
  void StepFile(int direction);
  // Opens a file in place of the one shown; the list stays as it is.
  bool OpenName(const std::string& name);

  // The status text ("(no data)", "name [  top/  rows]", ...).
  std::string StatusText() const;

  Mode mode() const { return mode_; }
  bool Loading() const { return file_ != INVALID_HANDLE_VALUE; }
  uint32_t RowCount() const { return index_.Count(); }
  uint32_t TopRow() const { return top_; }
  uint32_t FirstColumn() const { return firstColumn_; }
  uint32_t TabWidth() const { return tabWidth_; }
  bool AutoRet() const { return autoRet_; }
  bool ManuRet() const { return manuRet_; }
  uint32_t VisibleRows() const;
  const RowIndex& Index() const { return index_; }
  const ViewerFileList& Files() const { return files_; }

  // The commands of keys and menu entries.
  void ScrollRows(int64_t delta);
  void ScrollColumns(int64_t delta);
  void ScrollPage(int direction);
  void ToFirstRow();
  void ToLastRow();
  void SwitchTabWidth();
  void SwitchAutoRet();
  void SwitchManuRet();
  void SwitchMode(Mode mode);
  // Starts the editor of the mode on the file shown; true when it started.
  bool StartEditor();

  int OnPaint() override;
  int OnKey(W_Msg& m) override;
  int OnSize(const RECT& clientRect, int sizeType) override;
  int OnTimer(UINT_PTR timerId) override;
  int OnScroll(int code, int barId, int position) override;
  int OnCommand(int id, int notifyCode, LRESULT* result) override;
  int OnOtherMessage(W_Msg& m) override;
  int OnMouse(UINT message, int x, int y, WPARAM keyFlags) override;

 private:
  bool Open(const std::string& name);
  void CloseFile();
  void Reset();
  void LoadStep();
  void DecideMode();
  void ExtendIndex();
  void RebuildIndex();
  void SetTop(int64_t row);
  void UpdateScrollBars();
  void Notify(int command);
  void MakeFont();
  uint32_t TextColumns() const;
  uint32_t LastTop() const;
  void PaintText(HDC dc);

  const ViewerSettings* settings_;
  ViewerFileList files_;
  Mode mode_ = kNoData;
  std::string name_;
  HANDLE file_ = INVALID_HANDLE_VALUE;
  std::unique_ptr<uint8_t[]> data_;
  uint32_t size_ = 0;
  uint32_t loaded_ = 0;
  RowIndex index_;
  int32_t widest_ = 0;
  uint32_t top_ = 1;
  uint32_t firstColumn_ = 1;
  uint32_t tabWidth_ = 8;
  bool autoRet_ = true;
  bool manuRet_ = false;
  HFONT font_ = nullptr;
  int cellWidth_ = 8;
  int cellHeight_ = 16;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
};
