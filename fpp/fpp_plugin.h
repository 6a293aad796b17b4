// What the delivered plug-ins share: the exports other than FppRun (from each plug-in's
// FppPluginInfo), the module and the host's services, and running their modal dialogs.
#pragma once
#include <windows.h>

#include <string>

#include "fpp/fpp.h"

struct FppPluginInfo {
  int version;                  // FppGetVersion
  const char* libName;          // FppGetLibName's description
  const char* noConfigCaption;  // caption of the "no settings" box of FppSetConfig
};
// Each plug-in defines its own.
extern const FppPluginInfo kFppPluginInfo;

// The plug-in's module (its dialog templates live there).
HINSTANCE FppModule();
// The host's services from FppInit; null before it and after FppUninit.
const FppHostServices* FppServices();

// Runs a modal dialog of the plug-in's resources. When it cannot be created the box
// "ダイアログボックスを開けませんでした" is shown and -1 returned.
INT_PTR FppDialog(const char* templateName, HWND owner, DLGPROC proc, LPARAM param);

// Every box of a plug-in.
int FppMessageBox(HWND owner, const char* text, const char* caption, UINT flags);

// The text of a dialog item, at most size - 1 bytes.
std::string FppItemText(HWND dialog, int id, size_t size);
