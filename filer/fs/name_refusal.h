// The one box that refuses a file whose name the code page cannot hold, where the interface at
// hand takes code page names only and the file has no short name to go by.
#pragma once
#include <windows.h>

#include <string>

void RefuseInexactName(HWND owner, const std::string& name);
