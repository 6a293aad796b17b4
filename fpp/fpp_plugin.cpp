/*
 * Implements the exports and helpers every plug-in shares. DllMain records the module handle that
 * FppModule returns and FppDialog passes to DialogBoxParamA. FppInit stores the host's services
 * and FppUninit clears them; FppServices reads them, so it gives null outside that span. The
 * version, name and settings exports read the plug-in's own kFppPluginInfo.
 */
#include "fpp/fpp_plugin.h"

#include "core/sjis.h"

namespace {

HINSTANCE g_module = nullptr;
const FppHostServices* g_services = nullptr;

}  // namespace

HINSTANCE FppModule() { return g_module; }
const FppHostServices* FppServices() { return g_services; }

INT_PTR FppDialog(const char* templateName, HWND owner, DLGPROC proc, LPARAM param) {
  const INT_PTR result = DialogBoxParamA(g_module, templateName, owner, proc, param);
  // DialogBoxParamA returns -1 when the dialog cannot be created; the warning box has no owner,
  // and the -1 still goes back to the caller.
  if (result == -1) FppMessageBox(nullptr, "ダイアログボックスを開けませんでした", nullptr, MB_OK | MB_ICONWARNING);
  return result;
}

int FppMessageBox(HWND owner, const char* text, const char* caption, UINT flags) {
  return MessageBoxA(owner, text, caption, flags);
}

std::string FppItemText(HWND dialog, int id, size_t size) {
  std::string text(size, '\0');
  // GetDlgItemTextA returns the bytes copied without the terminator, so the resize drops the
  // unused zero tail of the buffer.
  const UINT n = GetDlgItemTextA(dialog, id, &text[0], static_cast<int>(size));
  text.resize(n);
  return text;
}

extern "C" {

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) g_module = module;
  return TRUE;
}

int WINAPI FppIFVersion() { return kFppInterfaceVersion; }

int WINAPI FppGetVersion() { return kFppPluginInfo.version; }

int WINAPI FppInit(int, const FppHostServices* services) {
  g_services = services;
  return 1;
}

int WINAPI FppUninit() {
  g_services = nullptr;
  return 1;
}

int WINAPI FppGetLibName(char* buffer, unsigned size) {
  const std::string_view name(kFppPluginInfo.libName);
  // Writes nothing and returns 0 when there is no buffer or the name plus its terminator does not
  // fit: a size of 10 takes a name of at most 9 bytes.
  if (!buffer || name.size() >= size) return 0;
  sjis::CopyBounded(buffer, size, name);
  return 1;
}

int WINAPI FppSetConfig(HWND owner) {
  FppMessageBox(owner, "この FPP は環境設定項目がありません", kFppPluginInfo.noConfigCaption, MB_OK | MB_ICONINFORMATION);
  return 1;
}

}  // extern "C"
