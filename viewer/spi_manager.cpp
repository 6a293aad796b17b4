/*
 * Loads each non-directory *.spi library found in a directory and keeps the modules in plugins_,
 * looking up their entry points by name when needed. Recognise tries the plug-in that matched last
 * (current_ and calls_) before resolving and testing each library in turn. Decode relies on the
 * calls_ Recognise leaves behind, passes the bytes in memory to GetPicture with an SpiProgress as
 * call-back context, and hands the returned handles to Picture. Unload frees every module and
 * forgets the remembered plug-in together with its entry points.
 */
#include "viewer/spi_manager.h"

#include "core/dir_path.h"
#include "viewer/picture.h"
#include "viewer/spi_progress.h"
#include "framework/w_exact.h"

namespace {

// Passed as the flag of GetPicture together with the bytes and their length.
constexpr unsigned kFromMemory = 1;
// Buffer size for information number 1, the format name shown in Decode's progress window.
constexpr int kFormatNameBytes = 64;
constexpr int kInfoBytes = 250;
// A plug-in that never ends its list of patterns is cut off here.
constexpr int kMaxInfoNumber = 200;

// Goes through void* to turn the address into the wanted function type; a name the library does
// not export gives nullptr.
template <typename Fn>
Fn EntryPoint(HMODULE module, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The text a GetPluginInfo call writes, or false.
template <typename Call>
bool Info(Call call, int number, int size, std::string* text) {
  // One byte beyond size, so the terminator set below stays inside the string even when the
  // plug-in fills all size bytes; assign then stops at the first zero.
  std::string buffer(size_t(size) + 1, '\0');
  // A zero return is failure, for example a number past the plug-in's last entry; text is left as
  // it was.
  if (call(number, &buffer[0], size) == 0) return false;
  buffer[size_t(size)] = '\0';
  text->assign(buffer.c_str());
  return true;
}

}  // namespace

// loaded_ is set even when no library was found, so an empty directory is not searched again until
// dir changes.
void SpiManager::Apply(const std::string& dir, int useSpi) {
  if (useSpi == 0) return Unload();
  if (loaded_ && dir == dir_) return;
  Unload();
  WIN32_FIND_DATAA found;
  HANDLE search = ExactFindFirstFile(dirpath::Join(dir, "*.spi").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      // A library that cannot be loaded is passed over without the system's error box.
      UINT oldMode = SetErrorMode(SEM_NOOPENFILEERRORBOX);
      HMODULE module = LoadLibraryA(dirpath::Join(dir, found.cFileName).c_str());
      SetErrorMode(oldMode);
      // A library that failed to load is dropped silently; the bare file name is kept for
      // InfoText.
      if (module) plugins_.push_back({module, found.cFileName});
    } while (ExactFindNextFile(search, &found));
    FindClose(search);
  }
  loaded_ = true;
  dir_ = dir;
}

// calls_ and current_ are cleared with the modules, since calls_ would otherwise point into freed
// libraries on the next Recognise.
void SpiManager::Unload() {
  for (const Plugin& p : plugins_) FreeLibrary(p.module);
  plugins_.clear();
  loaded_ = false;
  dir_.clear();
  current_ = -1;
  calls_ = Calls();
}

bool SpiManager::Resolve(HMODULE module, Calls* calls) {
  calls->getPluginInfo = EntryPoint<GetPluginInfoCall>(module, "GetPluginInfo");
  calls->isSupported = EntryPoint<IsSupportedCall>(module, "IsSupported");
  calls->getPictureInfo = EntryPoint<GetPictureInfoCall>(module, "GetPictureInfo");
  calls->getPicture = EntryPoint<GetPictureCall>(module, "GetPicture");
  // All four must be exported; one missing rejects the library.
  if (!calls->getPluginInfo || !calls->isSupported || !calls->getPictureInfo || !calls->getPicture) return false;
  std::string version;
  // Information number 0 read into 6 bytes; a version shorter than 4 characters also fails.
  return Info(calls->getPluginInfo, 0, 6, &version) && version.size() >= 4 && version[2] == 'I' && version[3] == 'N';
}

bool SpiManager::Accepts(const Calls& calls, const std::string& fileName, const uint8_t* data) {
  std::string name = fileName;
  // The name is copied because the call takes a non-const string; the data pointer travels in the
  // DWORD argument.
  return calls.isSupported(&name[0], static_cast<DWORD>(reinterpret_cast<uintptr_t>(data))) != 0;
}

bool SpiManager::Recognise(const std::string& fileName, const uint8_t* data) {
  if (current_ >= 0 && Accepts(calls_, fileName, data)) return true;
  for (size_t i = 0; i < plugins_.size(); ++i) {
    Calls calls;
    // Entry points are resolved again for each library on every full search; the first that
    // accepts becomes the remembered one.
    if (!Resolve(plugins_[i].module, &calls) || !Accepts(calls, fileName, data)) continue;
    current_ = int(i);
    calls_ = calls;
    return true;
  }
  return false;
}

bool SpiManager::Decode(const std::string& fileName, const uint8_t* data, uint32_t length, W_Win* owner,
                        Picture* picture) {
  if (!Recognise(fileName, data)) return false;
  std::string format;
  // A failure leaves format empty and decoding goes on.
  Info(calls_.getPluginInfo, 1, kFormatNameBytes, &format);
  SpiProgress progress(owner, format, fileName);
  HANDLE info = nullptr, bits = nullptr;
  // The user value is the address of progress, which Callback turns back into the object; progress
  // lives on this stack frame until GetPicture returns.
  int result = calls_.getPicture(reinterpret_cast<LPSTR>(const_cast<uint8_t*>(data)), long(length), kFromMemory,
                                 &info, &bits, SpiProgress::Callback, long(reinterpret_cast<intptr_t>(&progress)));
  if (result != 0) {
    // Whatever handle the plug-in allocated before failing or being stopped is freed here.
    if (info) LocalFree(info);
    if (bits) LocalFree(bits);
    return false;
  }
  return picture->FromPlugin(info, bits, format);
}

std::string SpiManager::InfoText() const {
  std::string text;
  text.reserve(2048);
  for (const Plugin& p : plugins_) {
    auto call = EntryPoint<GetPluginInfoCall>(p.module, "GetPluginInfo");
    std::string version, name;
    // Any library exporting GetPluginInfo is listed, even one Resolve would reject.
    if (!call || !Info(call, 0, 6, &version) || !Info(call, 1, kInfoBytes, &name)) continue;
    text += "【 " + p.fileName + " 】\r\n [" + name + " / " + version + "]\r\n";
    std::string pattern, description;
    // Patterns and descriptions come in pairs from number 2; with two patterns, numbers 2 to 5 are
    // read and 6 fails.
    for (int n = 2; n < kMaxInfoNumber && Info(call, n, kInfoBytes, &pattern) &&
                    Info(call, n + 1, kInfoBytes, &description);
         n += 2)
      text += "  (" + pattern + ")=「" + description + "」\r\n";
    text += "\r\n";
  }
  return text.empty() ? "利用可能な SPI ファイルはありません" : text;
}
