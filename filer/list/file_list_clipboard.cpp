// The clipboard commands of the file list: full paths and names of the targets, and the whole
// listing as one line per entry.
#include "filer/list/file_list_clipboard.h"

#include <cstring>
#include <string>

#include "core/list_row_format.h"
#include "filer/list/file_list_window.h"
#include "framework/w_exact.h"
#include "framework/w_msgbox.h"

const char kClipboardUnavailable[] = "クリップボードが使用できません";

namespace {

constexpr int kCopyFullPaths = 0xB720;
constexpr int kCopyNames = 0xB721;
constexpr char kLineBreak[] = "\r\n";

// A global memory block freed unless it was handed over.
class GlobalBlock {
 public:
  explicit GlobalBlock(size_t size) : block_(GlobalAlloc(GMEM_MOVEABLE, size)) {}
  ~GlobalBlock() {
    if (block_) GlobalFree(block_);
  }
  GlobalBlock(const GlobalBlock&) = delete;
  GlobalBlock& operator=(const GlobalBlock&) = delete;
  HGLOBAL get() const { return block_; }
  HGLOBAL Release() {
    HGLOBAL b = block_;
    block_ = nullptr;
    return b;
  }

 private:
  HGLOBAL block_;
};

void AppendLine(std::string* text, std::string_view line) {
  if (!text->empty()) *text += kLineBreak;
  *text += line;
}

}  // namespace

ClipboardSession::ClipboardSession(HWND owner) : open_(false) {
  constexpr int kTries = 10;
  constexpr DWORD kPauseMs = 20;
  for (int i = 0; i < kTries && !open_; ++i) {
    if (i) Sleep(kPauseMs);
    open_ = OpenClipboard(owner) != 0;
  }
}

bool ClipboardSession::PutText(std::string_view text) {
  if (!Put(CF_TEXT, {text, std::string_view("", 1)})) return false;
  if (!HasInexactName(text)) return true;
  // Names the code page cannot hold go along as their exact wide text for the programs that
  // take it; the code page text keeps them in their written form.
  const std::wstring wide = WideFromExact(text);
  const std::string_view bytes(reinterpret_cast<const char*>(wide.c_str()), (wide.size() + 1) * sizeof(wchar_t));
  return Put(CF_UNICODETEXT, {bytes}, false);
}

bool ClipboardSession::Put(UINT format, std::initializer_list<std::string_view> parts, bool emptyFirst) {
  if (!open_) return false;
  size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  GlobalBlock block(size);
  if (!block.get()) return false;
  char* bytes = static_cast<char*>(GlobalLock(block.get()));
  if (!bytes) return false;
  for (std::string_view part : parts) {
    std::memcpy(bytes, part.data(), part.size());
    bytes += part.size();
  }
  GlobalUnlock(block.get());
  if (emptyFirst && !EmptyClipboard()) return false;
  if (!SetClipboardData(format, block.get())) return false;
  block.Release();  // the clipboard owns it now
  return true;
}

bool CopyTextToClipboard(HWND owner, std::string_view text) {
  ClipboardSession session(owner);
  if (session.IsOpen() && session.PutText(text)) return true;
  W_MessageBox(owner, kClipboardUnavailable, "Message!", MB_OK | MB_ICONEXCLAMATION);
  return false;
}

void FileListControl::CmdClipboard(int id, int) {
  std::string text;
  if (id == kCopyFullPaths || id == kCopyNames) {
    FileEntryList targets;
    CollectTargets(targets, false);
    for (const FileEntry& e : targets.Entries()) {
      if (e.IsParent()) continue;  // ".." is never a name to paste
      AppendLine(&text, id == kCopyFullPaths ? FullPathOf(e) : std::string(e.NamePart()));
    }
    if (text.empty()) {
      MessageBeep(0);
      return;
    }
  } else {
    text = ShownLocationText();
    for (int i = 1; i <= Count(); ++i) {
      const std::string row = RowText(i, true);
      text += kLineBreak;
      text += list_row::TrimRight(row);
    }
  }
  CopyTextToClipboard(hwnd, text);
}
