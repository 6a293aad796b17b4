// The ISH library's binding: conversions rather than archives. Decoding is its extraction
// (the archive is the ISH file), encoding its packing (the one file of the list into the base
// directory). Its command goes to "Ish" without an output buffer and to "IshEx" with one.
#pragma once
#include "filer/archive/archiver_binding.h"

namespace archivers {

class IshBinding : public ArchiverBinding {
 public:
  using ArchiverBinding::ArchiverBinding;
  void BindEntryPoints() override;
  void Unload() override;
  int CanBrowse() override { return 0; }
  bool Extract(const char* ishFile, const char* destination, const std::vector<std::string>& files, int method,
               unsigned flags, const char* extra) override;
  bool Pack(const char* archive, const char* outputDirectory, const std::vector<std::string>& files, int method,
            int level, unsigned flags, const char* extra) override;

 protected:
  int CallCommand(HWND owner, const char* commandLine, char* output, DWORD size) override;

 private:
  using IshFn = int(WINAPI*)(HWND, LPCSTR);
  using IshExFn = int(WINAPI*)(LPCSTR, LPSTR, DWORD);
  IshFn ish_ = nullptr;
  IshExFn ishEx_ = nullptr;
};

// The path the ISH library is given: one with a blank becomes its short form after a notice.
std::string IshPath(const char* path);

}  // namespace archivers
