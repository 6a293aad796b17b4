// The one way the programs write a file of the user's (settings, histories, status files, key
// maps, reports): the new content goes to a fresh file beside the old one, and only a complete,
// flushed and closed new file replaces it. Needs nothing but the Windows API, so a plug-in can
// build it in as well.
#pragma once
#include <string_view>

// Makes bytes the whole content of the file at path. False, with the old file (if any) byte for
// byte as it was and no temporary file left, when the new content could not be written whole
// (disk full, no access), when the old file is read-only or a directory, or when it could not be
// replaced. A file of the user's that happens to bear the temporary name is never touched.
bool ReplaceFileContent(const char* path, std::string_view bytes);
