/*
 * Reads the fault drive's letters and its control file from environment variables set by the test
 * script. It builds folders and path patterns on that drive, and it arms faults by rewriting the
 * control file. A FaultRules object writes all its rules when it is made and empties the file when
 * it ends, so rules from overlapping objects replace one another rather than add up.
 */
#include "tests/support/fault_drive.h"

#include <windows.h>

#include <cstdlib>

#include "tests/support/scratch.h"

namespace test_support {

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The control file takes the rules in UTF-8, as the file system sees names.
std::string Utf8(const std::string& text) {
  // Goes through UTF-16 because the narrow text is in the ANSI code page; a failed conversion
  // yields "".
  const int wideSize = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  if (wideSize <= 0) return std::string();
  std::wstring wide(wideSize, L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], wideSize);
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return std::string();
  std::string out(size, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, &out[0], size, nullptr, nullptr);
  out.resize(size - 1);
  return out;
}

// Replaces the armed rules in one write, which the file system takes as the whole set.
bool WriteControl(const std::string& text) {
  const std::string control = Env("TOVAK_FAULT_CONTROL");
  if (control.empty()) return false;
  HANDLE file = CreateFileA(control.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // Empty text only truncates the file, which clears every rule; a short write counts as failure.
  const bool ok = text.empty() || (WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                                   written == text.size());
  CloseHandle(file);
  return ok;
}

}  // namespace

bool FaultDriveReady(std::string* reason) {
  if (!Env("TOVAK_FAULT_DRIVE").empty() && !Env("TOVAK_FAULT_CONTROL").empty()) return true;
  const std::string refused = Env("TOVAK_FAULT_REFUSED");
  *reason = "no fault drive in this run: " + (refused.empty() ? std::string("not mounted by the test script") : refused);
  return false;
}

std::string FaultDriveDir(const std::string& name) {
  const std::string drive = Env("TOVAK_FAULT_DRIVE");
  if (drive.empty()) return std::string();
  const std::string dir = drive + ":\\" + name;
  // Removing first makes the folder empty even when an earlier run left it behind; a failed create
  // still returns the path.
  RemoveTree(dir);
  CreateDirectoryA(dir.c_str(), nullptr);
  return dir;
}

std::string OnFaultNetworkDrive(const std::string& path) {
  const std::string drive = Env("TOVAK_FAULT_NETWORK_DRIVE");
  if (drive.empty() || path.size() < 2) return std::string();
  // Keeps everything after the drive letter: "F:\a" with drive "G" gives "G:\a".
  return drive + path.substr(1);
}

std::string FaultPattern(const std::string& path, const std::string& tail) {
  std::string pattern = Utf8(path.size() > 2 ? path.substr(2) + tail : tail);
  for (char& c : pattern)
    if (c == '\\') c = '/';
  return pattern;
}

FaultRules::FaultRules(const std::vector<std::string>& rules) {
  std::string text;
  for (const std::string& rule : rules) text += rule + "\n";
  armed_ = WriteControl(text);
}

FaultRules::~FaultRules() { WriteControl(std::string()); }

}  // namespace test_support
