// Exact names. The system's ANSI functions hand a program a look-alike for a name that code
// page 932 cannot hold (a yen sign becomes '\', "é" becomes "e"), and the look-alike can be
// another file's name. Here directories are read wide and every name is written in the code
// page where it comes back unchanged, and with "<U+XXXX>" pieces (core/exact_name.h) where it
// does not. The file functions below take such text: plain code page text goes to the ANSI
// function as before; text with a piece, or a path too long for the ANSI functions, goes to
// the wide function with the exact name. Every file function of the filer and the viewer goes
// through here, so that no look-alike ever reaches the file system.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

// The written form of a wide name.
std::string ExactFromWide(const wchar_t* wide, size_t length);
inline std::string ExactFromWide(const std::wstring& wide) { return ExactFromWide(wide.data(), wide.size()); }
// The wide name a written form stands for.
std::wstring WideFromExact(std::string_view text);
// Whether the text holds a name the code page cannot hold.
bool HasInexactName(std::string_view text);

// The wide path for a written path: long absolute paths get the "\\?\" form, which has no
// length limit.
std::wstring WidePathFor(const char* path);

// A path for an interface that takes code page text only (an archiver library, a plug-in,
// another program's command line): the path itself when it holds no piece, else its 8.3 short
// form when the volume keeps one that is plain code page text. False when neither exists: the
// caller refuses the file with kInexactNameRefusal.
bool CodePagePath(const std::string& path, std::string* out);
// "%s" is the path as written.
extern const char kInexactNameRefusal[];

// The file functions, in the shape of their ANSI forms.
HANDLE ExactCreateFile(const char* path, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security,
                       DWORD disposition, DWORD flags, HANDLE templateFile);
DWORD ExactGetFileAttributes(const char* path);
BOOL ExactGetFileAttributesEx(const char* path, GET_FILEEX_INFO_LEVELS level, void* info);
BOOL ExactSetFileAttributes(const char* path, DWORD attributes);
BOOL ExactDeleteFile(const char* path);
BOOL ExactRemoveDirectory(const char* path);
BOOL ExactCreateDirectory(const char* path, SECURITY_ATTRIBUTES* security);
BOOL ExactMoveFile(const char* from, const char* to);
BOOL ExactMoveFileEx(const char* from, const char* to, DWORD flags);
BOOL ExactCopyFile(const char* from, const char* to, BOOL failIfExists);
BOOL ExactSetCurrentDirectory(const char* path);
// The current directory, written exactly; the ANSI function's return convention.
DWORD ExactGetCurrentDirectory(DWORD size, char* buffer);
DWORD ExactGetFullPathName(const char* path, DWORD size, char* buffer, char** filePart);
DWORD ExactGetShortPathName(const char* path, char* buffer, DWORD size);
// Makes an empty file under a new name in directory (GetTempFileName with a prefix of up to
// three characters) and returns its path in the written form; empty when none could be made.
std::string ExactTempFileIn(const std::string& directory, const char* prefix);
BOOL ExactGetDiskFreeSpaceEx(const char* path, ULARGE_INTEGER* available, ULARGE_INTEGER* total,
                             ULARGE_INTEGER* free);
// Finding files: always wide, the found names written exactly. A name whose written form does
// not fit cFileName comes as its short name, or else as a text that reaches no file.
HANDLE ExactFindFirstFile(const char* pattern, WIN32_FIND_DATAA* data);
BOOL ExactFindNextFile(HANDLE find, WIN32_FIND_DATAA* data);

// The program's command line after the program's own name, as WinMain's text but with every
// name written exactly (the ANSI command line holds look-alikes).
std::string ExactCommandLineTail();

// The shell's delete (FO_DELETE) over a list of names each ended by a zero, the list by an
// empty name; wide when any name needs it. True when the shell reported success and nothing
// was aborted.
bool ExactShellDelete(HWND window, const std::string& list, FILEOP_FLAGS flags);

// The names of a dropped file list, written exactly (DragQueryFileW); empty for a name that
// cannot be read.
std::vector<std::string> ExactDroppedNames(HDROP drop);

// The first name in a command line (a quoted text, else a run without blanks) that holds a
// piece the code page cannot hold; empty when there is none.
std::string InexactNameIn(std::string_view commandLine);
