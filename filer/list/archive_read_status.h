// The status window of a slow archive read ("圧縮ファイル調査中"): opened once the read has
// taken more than 2 seconds while less than 60 % of the archive has been read, refreshed every
// 16 members, and gone when the read ends.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

class W_ModelessDlg;

class ArchiveReadStatus {
 public:
  // enabled: an owner window exists and errors are to be reported.
  ArchiveReadStatus(HWND owner, bool enabled, const char* archive, double archiveSize);
  ~ArchiveReadStatus();
  // After each member, with the members and compressed bytes read so far.
  void Member(unsigned count, double packedSoFar);
  bool Shown() const { return dialog_ != nullptr; }

 private:
  void Refresh(unsigned count);
  HWND owner_;
  bool enabled_;
  std::string archive_;
  double archiveSize_;
  DWORD start_;
  bool opened_ = false;
  std::unique_ptr<W_ModelessDlg> dialog_;
};

// Control identifiers of "DialogStatus".
enum ArchiveReadStatusControl { kStatusLine1 = 621, kStatusLine2 = 622 };
