/*
 * Binds the ISH library's two command entry points beside the common ones and sends each command
 * to the right one. IshPath makes paths acceptable to the library before decoding (Extract) or
 * encoding (Pack). Other binding operations keep their common behaviour.
 */
#include "filer/archive/ish_binding.h"

#include "core/archive_command_line.h"
#include "core/sjis.h"
#include "framework/w_msgbox.h"
#include "framework/w_exact.h"

namespace archivers {

std::string IshPath(const char* path) {
  const std::string_view p(path);
  // A path without a blank is passed unchanged and no notice appears.
  if (sjis::Find(p, ' ') == std::string_view::npos) return std::string(p);
  char text[1024];
  sjis::FormatBounded(text, sizeof text,
                      "Ish32.DLL では空白を含む名前は扱えないため、短いファイル名で処理します\n\n%s", path);
  W_MessageBox(OwnerWindow(), text, "Message!", MB_OK | MB_ICONINFORMATION);
  char shortPath[MAX_PATH];
  const DWORD n = ExactGetShortPathName(path, shortPath, sizeof shortPath);
  // A result of 0 (failure) or one at least the buffer size (too small) falls back to the long
  // path.
  return n > 0 && n < sizeof shortPath ? std::string(shortPath, n) : std::string(p);
}

// The two command functions are bound before the common ones, which may unload the library.
void IshBinding::BindEntryPoints() {
  ish_ = reinterpret_cast<IshFn>(reinterpret_cast<void*>(GetProcAddress(module_, "Ish")));
  ishEx_ = reinterpret_cast<IshExFn>(reinterpret_cast<void*>(GetProcAddress(module_, "IshEx")));
  ArchiverBinding::BindEntryPoints();
}

// The own entry points are cleared before the module goes, so CallCommand gives -1 afterwards
// rather than calling into an unloaded library.
void IshBinding::Unload() {
  ish_ = nullptr;
  ishEx_ = nullptr;
  ArchiverBinding::Unload();
}

int IshBinding::CallCommand(HWND owner, const char* commandLine, char* output, DWORD size) {
  // Only the output-less "Ish" gets the owner window; "IshEx" takes none. Either one missing gives
  // -1.
  if (!output) return ish_ ? ish_(owner, commandLine) : -1;
  return ishEx_ ? ishEx_(commandLine, output, size) : -1;
}

bool IshBinding::Extract(const char* ishFile, const char* destination, const std::vector<std::string>&, int,
                         unsigned, const char*) {
  // The file list, method, flags and extra text are ignored; a file that CheckArchive rejects, or
  // a missing CheckArchive entry point, ends with an error box.
  if (!CheckArchive(ishFile, 0)) {
    char text[1024];
    sjis::FormatBounded(text, sizeof text, "ファイル %s は\nISH ファイルでないか、データが破壊されています", ishFile);
    W_MessageBox(OwnerWindow(), text, "Error!", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  const std::string file = IshPath(ishFile), directory = IshPath(destination);
  return RunReported(archive_cmd::IshDecode(file, directory));
}

bool IshBinding::Pack(const char*, const char* outputDirectory, const std::vector<std::string>& files, int, int,
                      unsigned, const char*) {
  // The archive argument is ignored and only the first listed file is encoded, into
  // outputDirectory.
  if (files.empty()) return false;
  const std::string file = IshPath(files[0].c_str()), directory = IshPath(outputDirectory);
  if (setBackGroundMode_) setBackGroundMode_(FALSE);
  // Runs RunCommand directly, not RunReported, so any nonzero result gives one general message
  // instead of the code's own text.
  if (RunCommand(archive_cmd::IshEncode(file, directory).c_str()) == 0) return true;
  W_MessageBox(OwnerWindow(), "ファイル変換でエラーが発生しました", "Message!", MB_OK | MB_ICONEXCLAMATION);
  return false;
}

}  // namespace archivers
