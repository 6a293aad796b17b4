// Shift-JIS (code page 932) scanning. Every scan of a name or path for '\', '/', '.' or a
// character position goes through here, because the trail byte of a double-byte character
// can equal those bytes (0x5C is the trail byte of "表", "ソ" and "能").
#pragma once
#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

namespace sjis {

// Lead bytes of double-byte characters: 0x81-0x9F and 0xE0-0xFC.
constexpr bool IsLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
constexpr bool IsLead(char c) { return IsLead(static_cast<unsigned char>(c)); }
// Bytes that may follow a lead byte as the second half of a character: 0x40-0x7E, 0x80-0xFC.
constexpr bool IsTrail(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

// Length in bytes of the character at s[i] (1 or 2; 1 for a lead byte at the very end).
size_t CharLen(std::string_view s, size_t i);

// Whether position i starts a character (is not the trail byte of a double-byte character).
bool IsCharStart(std::string_view s, size_t i);

// Position of the first / last character c (a single-byte character) that is not a trail
// byte, or npos.
size_t Find(std::string_view s, char c, size_t from = 0);
size_t FindLast(std::string_view s, char c);

// Position of the last '\' or '/' that is not a trail byte, or npos.
size_t FindLastSeparator(std::string_view s);

// s with every character from (a single-byte one, never the trail byte of a double-byte
// character) made into to: how separators are swapped in a name.
std::string Replaced(std::string_view s, char from, char to);

// Length of the longest prefix of s no longer than maxBytes that does not split a
// double-byte character.
size_t CutLength(std::string_view s, size_t maxBytes);

// Upper-cases single-byte letters a-z only; double-byte characters are left alone.
char ToUpperAscii(char c);
// Compares without regard to the case of single-byte letters; the bytes of double-byte
// characters are compared as they are. Returns <0, 0 or >0.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualNoCase(std::string_view a, std::string_view b);

// Copies src into dst[size], cut on a character boundary, always terminated (when size > 0).
// Returns the number of bytes copied, without the terminator.
size_t CopyBounded(char* dst, size_t size, std::string_view src);
// Appends src to the text already in dst[size], bounded the same way.
size_t AppendBounded(char* dst, size_t size, std::string_view src);

// printf into dst[size]; a text that does not fit is cut on a character boundary.
size_t FormatBounded(char* dst, size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
size_t FormatBoundedV(char* dst, size_t size, const char* format, va_list args);

}  // namespace sjis
