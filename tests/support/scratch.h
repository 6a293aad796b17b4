// Files and folders on the scratch drive of the test run (the letter in TOVAK_TEST_DRIVE,
// T when unset), and reading and writing whole files.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

// A file of the build beside the test programs: the Windows build folder + "\" + relative
// ("dist\fpp\Talvex.fpp", "tests\FppProbe.fpp", "standins\TAR32.DLL").
std::string BuildOutput(const std::string& relative);

// "<drive>:\" + relative on the scratch drive.
std::string ScratchPath(const std::string& relative = "");

// A fresh empty folder <drive>:\<group>\<name>; whatever was there before is removed.
std::string ScratchDir(const std::string& group, const std::string& name);

// The whole content of a file (empty when it cannot be read; *exists tells which).
std::string ReadFileBytes(const std::string& path, bool* exists = nullptr);
// Replaces the file's content; false when it cannot be written.
bool WriteFileBytes(const std::string& path, const std::string& bytes);

// A sparse file of `size` bytes (zero bytes where nothing is written, no disk blocks for them)
// with the texts at their offsets; false when the drive takes no such file.
bool WriteSparseFile(const std::string& path, uint64_t size,
                     const std::vector<std::pair<uint64_t, std::string>>& texts);

// Creates dir\name with size bytes of 'x' and then gives it the attributes (when not 0).
void MakeFile(const std::string& dir, const std::string& name, size_t size = 0, DWORD attributes = 0);
void MakeDir(const std::string& dir, const std::string& name);

// A Linux symbolic link at `link` leading to the directory `target` (Windows paths on a Wine
// drive). Only directory links: Wine shows a link to a file as the file itself, and deleting
// it there removes the file it leads to.
// Wine shows the link as a reparse point (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
// MoveFile on it moves the directory it leads to. False when it could not be made.
bool MakeLink(const std::string& link, const std::string& target);
// Whether the path is such a link (the link itself, not what it leads to).
bool IsLink(const std::string& path);

// A drive letter of its own whose root is the folder dir, as SUBST makes one (Wine's drive
// link in the prefix): "W:\" or the next free letter below it; empty when none could be made.
// UnmapDriveLetter takes it away again.
std::string MapDriveLetter(const std::string& dir);
void UnmapDriveLetter(const std::string& root);

// "<small drive>:\" + relative on the small volume of the test run (TOVAK_SMALL_DRIVE), a
// real file system of a few MiB for running out of space; empty when the run has none.
std::string SmallDrivePath(const std::string& relative = "");
// A fresh empty folder on the small volume; empty when the run has none.
std::string SmallDriveDir(const std::string& name);
// Removes a folder and everything below it; links are removed, never followed.
void RemoveTree(const std::string& dir);

// The Linux path of a Windows path on a Wine drive (Wine's own export); empty elsewhere.
std::string UnixPathOf(const std::string& path);
// Runs a Linux shell command (/bin/sh -c) that makes the file `made` (a Windows path) and waits
// at most 10 s for it to appear; false when it did not. The command should make the file
// under another name and rename it at the end, so that it appears whole.
bool RunUnixMaking(const std::string& shellCommand, const std::string& made);

// The names in a folder, sorted (empty when it has none or cannot be read).
std::vector<std::string> NamesIn(const std::string& dir);

bool IsFile(const std::string& path);
bool IsDirectory(const std::string& path);

}  // namespace test_support
