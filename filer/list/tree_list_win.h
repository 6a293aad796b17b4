// The directory tree window ("TreeListWin"): draws the tree of one drive in the tree font and
// works it with the keys of the tree (open, close, parent, drive, rename, new directory,
// refresh, sort, the number jumps and incremental search). Every cursor move is told to the
// parent window with the command 0xB131.
#pragma once
#include <windows.h>

#include <string>

#include "core/dir_tree.h"
#include "core/incremental_search.h"
#include "core/settings_record.h"
#include "framework/w_win.h"

constexpr int kTreeCursorMoved = 0xB131;

class TreeListWin : public W_Win {
 public:
  TreeListWin(W_Win* parent, int id, const Settings& settings);
  ~TreeListWin() override;
  bool Create() override;

  // The tree of path's drive opened down to path; a drive that is not ready is reported and
  // the tree stays as it was.
  void BuildFor(const std::string& path);
  // The cursor node's path, "No Dir." when there is none.
  std::string SelectedPath() const { return tree_.SelectedPath(); }
  const dir_tree::Tree& Model() const { return tree_; }
  bool Searching() const { return search_.IsOn(); }

  // The operations of the keys and of the dialog's buttons.
  void ExpandCursor();
  void CollapseOrToParent();
  void ToParent();
  void SortByName();
  void Refresh();
  void ChangeDrive();
  void RenameDirectory();
  void MakeDirectory();
  void MoveCursor(size_t index);

  int OnPaint() override;
  int OnKey(W_Msg& m) override;
  int OnMouse(UINT message, int x, int y, WPARAM keyFlags) override;
  int OnScroll(int code, int barId, int position) override;
  int OnSize(const RECT& clientRect, int sizeType) override;
  int OnSetFocus(W_Win* previous) override;
  int OnKillFocus(W_Win* next) override;
  int OnOtherMessage(W_Msg& m) override;

 private:
  void MakeFont();
  int Rows() const;
  // Keeps the cursor in view, sets the scroll bar, redraws and tells the parent.
  void AfterChange();
  bool CursorKey(WPARAM key);
  void SearchChar(char c, bool backward);

  Settings settings_;
  dir_tree::Tree tree_;
  incremental_search::Search search_;
  HFONT font_ = nullptr;
  int lineHeight_ = 12, charWidth_ = 6;
  size_t top_ = 0;
};
