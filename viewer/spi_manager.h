// The picture plug-ins of the viewer: the *.spi libraries of the configured directory, loaded
// in the order the directory search gives them, the one that recognised a picture last, the
// decoding of a picture in memory, and the list of what they can read.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class Picture;
class W_Win;

class SpiManager {
 public:
  SpiManager() = default;
  SpiManager(const SpiManager&) = delete;
  SpiManager& operator=(const SpiManager&) = delete;
  ~SpiManager() { Unload(); }

  // Follows the settings: useSpi 0 unloads; otherwise the libraries of dir are loaded unless
  // those of the same directory are loaded already.
  void Apply(const std::string& dir, int useSpi);
  void Unload();
  size_t Count() const { return plugins_.size(); }

  // Whether a plug-in reads the picture whose first bytes are at data (at least 2048 readable
  // bytes): the last one that matched first, then each in turn.
  bool Recognise(const std::string& fileName, const uint8_t* data);
  // Recognises and decodes data[0, length) into the picture, showing the progress window over
  // owner when it takes long. False when no plug-in reads it, it failed or it was stopped.
  bool Decode(const std::string& fileName, const uint8_t* data, uint32_t length, W_Win* owner, Picture* picture);

  // The text of the plug-in information box.
  std::string InfoText() const;

 private:
  typedef int(WINAPI* GetPluginInfoCall)(int number, LPSTR buffer, int size);
  typedef int(WINAPI* IsSupportedCall)(LPSTR fileName, DWORD data);
  typedef int(WINAPI* GetPictureInfoCall)(LPSTR buffer, long length, unsigned flag, void* info);
  typedef int(WINAPI* ProgressCall)(int done, int total, long user);
  typedef int(WINAPI* GetPictureCall)(LPSTR buffer, long length, unsigned flag, HANDLE* info, HANDLE* bits,
                                      ProgressCall progress, long user);
  struct Calls {
    GetPluginInfoCall getPluginInfo = nullptr;
    IsSupportedCall isSupported = nullptr;
    GetPictureInfoCall getPictureInfo = nullptr;
    GetPictureCall getPicture = nullptr;
  };
  struct Plugin {
    HMODULE module;
    std::string fileName;
  };
  // The four entry points of a picture plug-in ("IN" as the 3rd and 4th character of its
  // interface version).
  static bool Resolve(HMODULE module, Calls* calls);
  static bool Accepts(const Calls& calls, const std::string& fileName, const uint8_t* data);

  std::vector<Plugin> plugins_;
  bool loaded_ = false;
  std::string dir_;
  int current_ = -1;
  Calls calls_;
};
