// Saving the picture of a window as a 24-bit BMP under the build folder's screenshots\ (the
// build folder is named by TOVAK_BUILD_DIR), for people to look at after a test run.
#pragma once
#include <windows.h>

#include <cstdlib>
#include <string>

namespace test_screenshot {

// Returns the path written, or an empty string when there is no build folder or no file.
inline std::string Save(HWND window, const std::string& name) {
  const char* build = std::getenv("TOVAK_BUILD_DIR");
  if (!build || !*build) return std::string();
  const std::string dir = std::string(build) + "\\screenshots";
  CreateDirectoryA(dir.c_str(), nullptr);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  RECT r;
  GetWindowRect(window, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return std::string();
  HDC source = GetWindowDC(window);
  HDC memory = CreateCompatibleDC(source);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
  GdiFlush();
  SelectObject(memory, old);
  const DWORD imageSize = ((static_cast<DWORD>(width) * 3 + 3) / 4 * 4) * static_cast<DWORD>(height);
  BITMAPFILEHEADER file = {};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof info.bmiHeader;
  file.bfSize = file.bfOffBits + imageSize;
  const std::string path = dir + "\\" + name + ".bmp";
  bool written = false;
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f != INVALID_HANDLE_VALUE) {
    DWORD n;
    written = WriteFile(f, &file, sizeof file, &n, nullptr) &&
              WriteFile(f, &info.bmiHeader, sizeof info.bmiHeader, &n, nullptr) &&
              WriteFile(f, bits, imageSize, &n, nullptr);
    CloseHandle(f);
  }
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, source);
  return written ? path : std::string();
}

}  // namespace test_screenshot
