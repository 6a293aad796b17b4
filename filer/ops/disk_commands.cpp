/*
 * Runs the disk tools on the current directory's drive through g_calls, a table of function
 * pointers. The table starts with wrappers of the framework's tools. SetDiskToolCalls swaps it and
 * returns the old table, so a caller can put it back.
 */
#include "filer/ops/disk_commands.h"

#include "core/dir_path.h"
#include "core/sjis.h"
#include "framework/w_drive.h"

namespace {

constexpr int kEject = 0xB701, kFormat = 0xB702, kCopyDisk = 0xB703;

// The framework's tools take an owner argument with a default: wrapped to fit the seam.
bool RealEject(int driveNumber, HWND owner) { return EjectMedia(driveNumber, owner); }
bool RealFormat(int driveNumber, HWND owner) { return FormatDrive(driveNumber, owner); }
bool RealCopyDisk(int driveNumber, HWND owner) { return CopyDisk(driveNumber, owner); }

DiskToolCalls g_calls = {RealEject, RealFormat, RealCopyDisk};

}  // namespace

const DiskToolCalls& CurrentDiskToolCalls() { return g_calls; }

DiskToolCalls SetDiskToolCalls(const DiskToolCalls& calls) {
  const DiskToolCalls previous = g_calls;
  g_calls = calls;
  return previous;
}

OperationOutcome RunDiskCommand(const OperationRequest& request, int id) {
  OperationOutcome outcome;
  // Lower-case letters are raised first, so 'c' becomes 'C' and drive number 2. Anything outside
  // A-Z, such as a path without a drive, does nothing.
  const char letter = sjis::ToUpperAscii(dirpath::DriveLetter(request.directory));
  if (letter < 'A' || letter > 'Z') return outcome;
  const int drive = letter - 'A';
  HWND owner = GetAncestor(request.owner, GA_ROOT);
  if (id == kEject) g_calls.eject(drive, owner);
  if (id == kCopyDisk) g_calls.copyDisk(drive, owner);
  // Only a successful format asks for a reread; the results of eject and disk copy are ignored.
  if (id == kFormat && g_calls.format(drive, owner)) outcome.refresh = OperationOutcome::Refresh::Reread;
  return outcome;
}
