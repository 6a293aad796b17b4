// Text in the Unicode forms of today's programs, told apart from the kanji codes: UTF-8 with or
// without its byte order mark, UTF-16 with its mark. The viewer converts such text to its
// display code page piece by piece; this tells the form and where a piece may end.
#pragma once
#include <cstddef>
#include <cstdint>

namespace unicode_text {

enum class Form { kNone, kUtf8, kUtf16Le, kUtf16Be };

// The form of a text from its first bytes: a byte order mark (EF BB BF, FF FE, FE FF, whose
// length goes to *markBytes), else UTF-8 when the bytes hold at least one multi-byte sequence and
// every sequence is well formed (one cut by the end of a `cut` sample counts as well formed).
// Shift-JIS, EUC and JIS text fail that test at their first double-byte character.
Form Detect(const uint8_t* data, size_t size, bool cut, size_t* markBytes);

// The length of the longest start of data that ends between whole characters: after a whole
// UTF-8 sequence, or after whole UTF-16 code units and not after a high surrogate.
size_t WholePrefix(Form form, const uint8_t* data, size_t size);

}  // namespace unicode_text
