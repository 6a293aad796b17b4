// Command lines for the archiver libraries: the quoting of paths and the order of the pieces,
// and the switches of the formats whose commands are built here.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace archive_cmd {

// Option flags of extract and pack requests.
enum Flags : unsigned {
  kMoveIntoArchive = 0x0002,
  kNoPaths = 0x0004,       // extract without paths
  kNoDirectories = 0x0008, // pack without directory paths
  kShowProgress = 0x0010,
  kHideProgress = 0x0020,
  kFormatSwitch1 = 0x0200,
  kFormatSwitch2 = 0x0400,
  kFormatSwitch3 = 0x0800,
};

// Overwrite methods.
enum Overwrite { kKeepExisting = 4, kReplaceWhenNewer = 5, kAlwaysReplace = 6 };

// Appends a path: enclosed in double quotes when it contains a blank , + = [ ] or ; and does
// not already start with a double quote. With zipBrackets each "[" is written "[[]".
void AppendPath(std::string* out, std::string_view path, bool zipBrackets = false);

// A destination or base directory as passed on: longer than 3 characters it ends in '\'.
std::string DirectoryArgument(std::string_view directory);

// The pieces in the order they are joined: command and switches, progress switch, extra
// switches and a blank, archive, blank, directory, blank, file list.
struct Pieces {
  std::string command, progress, extra, archive, directory, files;
};
std::string Join(const Pieces& pieces);

// The file list: each path by AppendPath, separated by blanks.
std::string FileList(const std::vector<std::string>& files, bool zipBrackets = false);

// TAR extraction with method 5 or 6 (the caller refuses method 4).
std::string TarExtract(std::string_view archive, std::string_view destination,
                       const std::vector<std::string>& files, unsigned flags, std::string_view extra);
// TAR packing: files relative to the current directory. Libraries from version 2.00 create
// with "c", which would rebuild an existing archive without its members, so an existing archive
// is always appended to with "rv".
std::string TarPack(int libraryVersion, bool archiveExists, std::string_view archive,
                    const std::vector<std::string>& files, int level, unsigned flags, std::string_view extra);

// LHA commands. Pack's method 5, 6 or 7 selects lh5, lh6 or lh7 (others: the library's default).
std::string LhaExtract(std::string_view archive, std::string_view destination,
                       const std::vector<std::string>& files, int overwrite, unsigned flags, std::string_view extra);
std::string LhaPack(std::string_view archive, std::string_view baseDirectory, const std::vector<std::string>& files,
                    int overwrite, int method, unsigned flags, std::string_view extra);
std::string LhaDelete(std::string_view archive, const std::vector<std::string>& files);
std::string LhaRename(std::string_view archive, std::string_view renameRule);
std::string LhaSelfExtracting(std::string_view archive, int type);
// A self-extracting program turned back into the archive newArchive.
std::string LhaUnpackSelfExtracting(std::string_view newArchive, std::string_view program);

// ZIP: extraction (method 5 or 6) through the unpacking library; packing, with a level 0-9
// (others: the library's default), and self-extracting output through the packing library.
std::string ZipExtract(std::string_view archive, std::string_view destination,
                       const std::vector<std::string>& files, int overwrite, unsigned flags, std::string_view extra);
std::string ZipPack(std::string_view archive, std::string_view baseDirectory, const std::vector<std::string>& files,
                    int level, unsigned flags, std::string_view extra);
std::string ZipSelfExtracting(std::string_view archive);

// ARJ extraction (method 5 or 6).
std::string ArjExtract(std::string_view archive, std::string_view destination,
                       const std::vector<std::string>& files, int overwrite, unsigned flags, std::string_view extra);

// CAB: extraction (method 5 or 6); packing of files relative to the current directory, the
// compression chosen by the format switches (MSZIP, LZX with a level 15-21, Quantum with a
// level 1-7); self-extracting output.
std::string CabExtract(std::string_view archive, std::string_view destination,
                       const std::vector<std::string>& files, int overwrite, unsigned flags, std::string_view extra);
std::string CabPack(std::string_view archive, const std::vector<std::string>& files, int level, unsigned flags,
                    std::string_view extra);
std::string CabSelfExtracting(std::string_view archive);

// RAR extraction (method 4, 5 or 6).
std::string RarExtract(std::string_view archive, std::string_view destination,
                       const std::vector<std::string>& files, int overwrite, std::string_view extra);

// ISH: decoding an ISH file into a directory, encoding a file into ISH text in a directory.
// The paths hold no blanks (the caller passes short names).
std::string IshDecode(std::string_view ishFile, std::string_view destination);
std::string IshEncode(std::string_view file, std::string_view directory);

}  // namespace archive_cmd
