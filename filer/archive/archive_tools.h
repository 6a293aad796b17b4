// Converting archives to and from self-extracting programs, and sending a typed command line
// to a library as it is.
#pragma once
#include <windows.h>

namespace archivers {

// "通常圧縮ファイルから自己解凍形式作成": LHA, ZIP and CAB archives only; LHA asks the program
// type. The library runs in directory. True when the program was made.
bool MakeSelfExtractingArchive(HWND owner, const char* archive, const char* directory);

// "自己解凍を通常圧縮ファイルへ": an LHA self-extracting program becomes the archive of the same
// name with ".LZH". True when it was made.
bool UnpackSelfExtractingProgram(HWND owner, const char* program);

// "圧縮ツールコマンド実行": the command typed in "DialogGetArchiveCmd" goes to the chosen
// library with directory made current; its output (or its error code) is shown in a text box.
// False when nothing ran.
bool RunArchiverCommand(HWND owner, const char* directory);

// The program type of an LHA self-extracting program from "DialogPackToExeType": 1, 2, 3, 5
// or 6; 0 for Cancel.
int AskSelfExtractingType(HWND owner);

// "DialogConfirmEditPacked": the warning that edits of a member do not reach its archive. True
// on OK; *noMore tells whether the warning is to be left out from now on.
bool ConfirmEditPacked(HWND owner, bool* noMore);

// "DialogConfirmViewPacked": what to do with program, a self-extracting LHA archive that is
// being opened.
enum class SelfExtractingUse { Cancel, View, Run, Convert };
SelfExtractingUse AskSelfExtractingUse(HWND owner, const char* program);

}  // namespace archivers
