// The text view: JIS and EUC text converted through the kanji conversion library.
#include "viewer/text_view.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/display_row.h"
#include "core/text_sample.h"
#include "framework/w_msgbox.h"
#include "framework/w_unkanj.h"
#include "framework/w_exact.h"

void TextView::ConvertOnOpening(const std::string& name, kanji_code::Code forced) {
  bool libraryUsable = unkanj_ && unkanj_->Usable();
  if (forced == kanji_code::kJis || forced == kanji_code::kEuc) {
    if (!libraryUsable || !ConvertWhole(name, forced)) ReportConversionFailure();
  } else if (forced == kanji_code::kUnknown && settings_->AutoKanji && ConvertUnicodeOnOpening(name)) {
    return;
  } else if (forced == kanji_code::kUnknown && settings_->AutoKanji && libraryUsable) {
    int code = unkanj_->DetectType(name);
    if ((code == kanji_code::kJis || code == kanji_code::kEuc) && SampleConverts(name))
      ConvertWhole(name, kanji_code::Code(code));
  }
}

// A sample of ChkKnjLen converted bytes must read as text.
bool TextView::SampleConverts(const std::string& name) {
  HANDLE conversion = unkanj_->Open(hwnd, "t -s -CR \"" + name + "\" ");
  if (!conversion) return false;
  std::string sample(size_t(std::max(settings_->ChkKnjLen, 5120)), '\0');
  DWORD got = unkanj_->Read(conversion, &sample[0], DWORD(sample.size()));
  unkanj_->Close(conversion);
  return got > 0 && text_sample::LooksLikeText(reinterpret_cast<const uint8_t*>(sample.data()), got);
}

// Reads the whole conversion into a buffer of the file size + 4096 and a tenth, growing it by
// that tenth at most 20 times and never beyond the buffer's bound.
bool TextView::ConvertWhole(const std::string& name, kanji_code::Code from) {
  WIN32_FILE_ATTRIBUTE_DATA info = {};
  if (!ExactGetFileAttributesEx(name.c_str(), GetFileExInfoStandard, &info)) return false;
  ConversionBuffer text;
  if (!text.Start((uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow)) return false;
  std::string command = std::string("t -s -CR ") + (from == kanji_code::kJis ? "-J " : "-E ") + "\"" + name + "\" ";
  HANDLE conversion = unkanj_->Open(hwnd, command);
  if (!conversion) return false;
  bool ended = false;
  do {
    text.Used(unkanj_->Read(conversion, text.Free(), DWORD(text.FreeBytes())));
    ended = unkanj_->IsEnd(conversion);
  } while (!ended && text.Grow());
  unkanj_->Close(conversion);
  if (!ended || text.Empty() || !text_sample::LooksLikeText(text.Data(), text.Size())) return false;
  converted_.Swap(text);
  convertedFrom_ = from;
  showConverted_ = true;
  return true;
}

void TextView::ReportConversionFailure() {
  W_MessageBox(hwnd, "ファイルの漢字コードを変換できません", nullptr, MB_OK | MB_ICONEXCLAMATION);
}

void TextView::SwitchKanji() {
  if (mode_ == kNoData) return (void)MessageBeep(0);
  if (!converted_.Empty()) {
    showConverted_ = !showConverted_;
  } else if (!ConvertUnicodeOnOpening(name_)) {
    int code = unkanj_ && unkanj_->Usable() ? unkanj_->DetectType(name_) : 0;
    if ((code != kanji_code::kJis && code != kanji_code::kEuc) || !ConvertWhole(name_, kanji_code::Code(code)))
      ReportConversionFailure();
  }
  mode_ = kText;
  IndexAgain(0);
}

void TextView::ShowAs(kanji_code::Code code) {
  if (name_.empty()) return (void)MessageBeep(0);
  std::string name = name_;
  Open(name, code);
  if (mode_ != kNoData) mode_ = kText;
  if (!showConverted_) IndexAgain(0);
  Notify(kCmdStatusChanged);
}

void TextView::DecideMode() {
  mode_ = text_sample::LooksLikeText(FirstChunk(), loaded_) ? kText : kBinary;
  if (mode_ != kText) index_.Clear();
  if (mode_ == kBinary && settings_->AutoGraph && PictureRecognised()) EnterImageMode();
}

RowLayout TextView::CurrentLayout() const {
  RowLayout layout;
  layout.tabWidth = tabWidth_;
  layout.wrap = autoRet_ || manuRet_;
  layout.wrapColumns = autoRet_ ? display_row::EdgeWrapColumns(TextColumns()) : uint32_t(std::clamp(settings_->RetLen, 1, 65536));
  return layout;
}

void TextView::ExtendIndex() {
  // A streamed index keeps the layout it began with; a new one starts it again.
  if (index_.Count() == 0) indexedLayout_ = CurrentLayout();
  const RowLayout layout = windowed_ && !showConverted_ ? indexedLayout_ : CurrentLayout();
  if (showConverted_) {
    ExtendRowIndex(converted_.Data(), uint32_t(converted_.Size()), false, layout, &index_, &widest_);
  } else if (!windowed_) {
    ExtendRowIndex(data_.get(), loaded_, !TextComplete(), layout, &index_, &widest_);
  } else if (index_.Full() || index_.ResumeOffset() >= stream_->Base()) {
    ExtendRowIndex(stream_->Data(), stream_->Base(), loaded_, !TextComplete(), layout, &index_, &widest_);
  } else if (!restreaming_) {
    // What the index needs has gone by: the file is read again for it.
    Restream();
  }
  if (autoRet_) firstColumn_ = 1;
}

// Rebuilds after a change of the tab width, the wrapping or the window width; the byte at the
// top of the window stays in view.
void TextView::RebuildIndex() {
  if (mode_ != kText || !HasData()) return;
  // Reading a windowed file again is worth it only for rows of another layout.
  const RowLayout layout = CurrentLayout();
  if (windowed_ && !showConverted_ && index_.Count() > 0 && layout.wrap == indexedLayout_.wrap &&
      layout.wrapColumns == indexedLayout_.wrapColumns && layout.tabWidth == indexedLayout_.tabWidth)
    return;
  // A rebuild while an earlier one is still on its way keeps the byte that one keeps.
  const uint32_t offset = keepTopOffset_ >= 0 ? uint32_t(keepTopOffset_) : index_.Count() >= top_ ? index_.At(top_).offset : 0;
  IndexAgain(offset);
}

