#include "core/key_translate.h"

#include "core/key_layout.h"

namespace {

constexpr uint32_t kRepeatBit = 1u << 30;

bool EndsSearchAndMoves(uint32_t vk) {
  switch (vk) {
    case kVkLeft: case kVkRight: case kVkUp: case kVkDown: case kVkPageUp: case kVkPageDown:
      return true;
    default:
      return false;
  }
}

// Looks the key up in the map and posts its command; keys outside the map are not handled.
void TranslateThroughMap(const KeyMap& map, const KeyInput& input, KeyTranslation* out) {
  int slot = SlotOfKey(input.code, PlaneOf(input.shift, input.ctrl));
  if (slot < 0) return;
  out->handled = true;
  out->Add(map.Command(slot), (input.lParam & kRepeatBit) ? 1 : 0, false);
}

// While the incremental search is on, characters feed it and only a few keys leave it.
void TranslateDuringSearch(const KeyMap& map, const KeyInput& input, const SearchState& search,
                           KeyTranslation* out) {
  out->handled = true;
  if (input.event == KeyEvent::kChar) {
    if (input.code == ' ' && !search.hasText) return;
    out->Add(kCmdSearchChar, static_cast<uint16_t>(input.code), true);
    return;
  }
  if (input.code == kVkEscape || input.code == kVkReturn) {
    out->Add(kCmdSearchEnd, 0, true);
  } else if (EndsSearchAndMoves(input.code)) {
    out->Add(kCmdSearchEnd, 0, true);
    TranslateThroughMap(map, input, out);
  } else if (input.code == kVkSlash) {
    out->Add(kCmdSearchEnd, 0, true);
    if (search.canRestart) out->Add(kCmdSearchStart, 0, true);
  }
}

}  // namespace

KeyTranslation TranslateKeyInput(const KeyMap& map, const KeyInput& input, bool keyLocked,
                                 const SearchState& search) {
  KeyTranslation out;
  if (keyLocked) {
    out.handled = true;
  } else if (search.active) {
    TranslateDuringSearch(map, input, search, &out);
  } else if (input.event == KeyEvent::kKeyDown) {
    TranslateThroughMap(map, input, &out);
  }
  return out;
}
