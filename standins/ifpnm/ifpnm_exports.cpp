// Stand-in picture plug-in: the four entry points of a picture plug-in library, decoding binary
// anymap pictures (P5 grey, P6 colour) from memory or from a file.
#include <windows.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "core/pnm_picture.h"

namespace {

constexpr int kSampleBytes = 2048;

// GetPluginInfo's number selects one of these entries, 0 to 3.
const char* const kInfo[] = {"00IN", "PNM reader 1.0", "*.pnm;*.ppm;*.pgm", "PNM picture"};

typedef int(WINAPI* ProgressCall)(int done, int total, long user);

#pragma pack(push, 1)
struct PictureInfo {
  long left, top;
  long width, height;
  WORD density;
  short colorDepth;
  HLOCAL text;
};
#pragma pack(pop)
// The layout of the picture plug-in interface (32-bit, packed).
static_assert(offsetof(PictureInfo, left) == 0, "picture info layout");
static_assert(offsetof(PictureInfo, top) == 4, "picture info layout");
static_assert(offsetof(PictureInfo, width) == 8, "picture info layout");
static_assert(offsetof(PictureInfo, height) == 12, "picture info layout");
static_assert(offsetof(PictureInfo, density) == 16, "picture info layout");
static_assert(offsetof(PictureInfo, colorDepth) == 18, "picture info layout");
static_assert(offsetof(PictureInfo, text) == 20, "picture info layout");
static_assert(sizeof(PictureInfo) == 24, "picture info layout");

// The bytes a call names: flag bits 0-2 = 0 give a file name with an offset, 1 data in memory.
bool Source(LPSTR buffer, long length, unsigned flag, std::string* bytes) {
  if ((flag & 7) == 1) {
    if (!buffer || length <= 0) return false;
    bytes->assign(buffer, size_t(length));
    return true;
  }
  HANDLE file = CreateFileA(buffer, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD high = 0, size = GetFileSize(file, &high);
  // Files of 4 GB or more (a non-zero high word), a failed size query and an offset past the end
  // are refused; an offset equal to the size gives empty bytes and skips the read.
  bool ok = !high && size != INVALID_FILE_SIZE && DWORD(length) <= size;
  if (ok) {
    bytes->resize(size - DWORD(length));
    DWORD got = 0;
    ok = SetFilePointer(file, length, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
         (bytes->empty() || (ReadFile(file, &(*bytes)[0], DWORD(bytes->size()), &got, nullptr) && got == bytes->size()));
  }
  // Once the file is open, the handle is closed whether the read succeeded or not.
  CloseHandle(file);
  return ok;
}

// A moveable block must be locked to get an address for the copy; null when allocation fails.
HLOCAL LocalCopy(const std::string& bytes) {
  HLOCAL block = LocalAlloc(LMEM_MOVEABLE, bytes.size());
  if (!block) return nullptr;
  void* p = LocalLock(block);
  memcpy(p, bytes.data(), bytes.size());
  LocalUnlock(block);
  return block;
}

}  // namespace

extern "C" {

__declspec(dllexport) int WINAPI GetPluginInfo(int number, LPSTR buffer, int size) {
  // Out of range, a null buffer or no room returns 0. lstrcpynA truncates to size-1 characters and
  // terminates, and the length actually copied is returned.
  if (number < 0 || number >= int(sizeof kInfo / sizeof kInfo[0]) || !buffer || size <= 0) return 0;
  lstrcpynA(buffer, kInfo[number], size);
  return lstrlenA(buffer);
}

// data is either a pointer to at least 2 KB of the file's first bytes or, with a high word of
// 0, a file handle to read them from.
__declspec(dllexport) int WINAPI IsSupported(LPSTR, DWORD data) {
  // A non-zero high word marks a pointer, checked over the full kSampleBytes. Otherwise the value
  // is a handle, and only the bytes actually read are checked, which is fewer for a short file; a
  // failed read returns 0.
  if (data & 0xFFFF0000u) return pnm_picture::LooksLikePnm(reinterpret_cast<const uint8_t*>(data), kSampleBytes);
  uint8_t sample[kSampleBytes] = {};
  DWORD got = 0;
  if (!ReadFile(reinterpret_cast<HANDLE>(data), sample, sizeof sample, &got, nullptr)) return 0;
  return pnm_picture::LooksLikePnm(sample, got);
}

__declspec(dllexport) int WINAPI GetPictureInfo(LPSTR buffer, long length, unsigned flag, PictureInfo* info) {
  std::string bytes;
  // 6 when there is no info to fill or the bytes cannot be obtained; decoder results other than
  // kDone are returned unchanged.
  if (!info || !Source(buffer, length, flag, &bytes)) return 6;
  pnm_picture::Picture picture;
  int result = pnm_picture::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &picture);
  if (result != pnm_picture::kDone) return result;
  // left, top, density and text stay zero; only the size and bit depth are set.
  memset(info, 0, sizeof *info);
  info->width = long(picture.width);
  info->height = long(picture.height);
  info->colorDepth = short(picture.bitCount);
  return 0;
}

__declspec(dllexport) int WINAPI GetPicture(LPSTR buffer, long length, unsigned flag, HANDLE* infoBlock,
                                            HANDLE* bitsBlock, ProgressCall progress, long user) {
  std::string bytes;
  if (!infoBlock || !bitsBlock || !Source(buffer, length, flag, &bytes)) return 6;
  pnm_picture::Picture picture;
  int result = pnm_picture::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &picture,
                                   [&](uint32_t done, uint32_t total) {
                                     // Without a progress callback this returns false; otherwise
                                     // it returns whether the callback returned non-zero, and
                                     // Decode acts on that.
                                     return progress && progress(int(done), int(total), user) != 0;
                                   });
  if (result != pnm_picture::kDone) return result;
  HLOCAL info = LocalCopy(picture.info);
  // The bits are copied only once the info block exists; if either allocation fails, the info
  // block is freed and 4 is returned, so the caller gets both handles or neither.
  HLOCAL bits = info ? LocalCopy(picture.bits) : nullptr;
  if (!bits) {
    if (info) LocalFree(info);
    return 4;
  }
  *infoBlock = info;
  *bitsBlock = bits;
  // On 0 the caller holds both LocalAlloc handles.
  return 0;
}

}  // extern "C"
