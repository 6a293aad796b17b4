// The plug-in slot table and its file fpp\FPP.ini: a header line and one line per slot,
// "[n]=<library path>|<option string>", eight slots, Shift-JIS text with CR LF line ends.
#pragma once
#include <string>
#include <string_view>

constexpr int kFppSlots = 8;
constexpr size_t kFppPathMax = 260;    // characters of a library path
constexpr size_t kFppOptionMax = 64;   // characters of an option string
extern const char kFppHeader[];        // "[TovakFpp 1.0]"

struct FppSlot {
  std::string path;     // as the user entered it; empty: no plug-in
  std::string options;  // handed to the plug-in's run call
  bool operator==(const FppSlot& o) const { return path == o.path && options == o.options; }
};

struct FppSlotTable {
  FppSlot slots[kFppSlots];
  bool operator==(const FppSlotTable& o) const;
};

// Slot 1 Difrex.fpp, slot 2 Talvex.fpp, slot 3 Rename.fpp below programDir\fpp; the rest empty.
FppSlotTable DefaultFppSlots(std::string_view programDir);

// Reads the file's bytes into *table. Every slot is emptied first; false (all slots empty)
// when the first line is not exactly the header. The n-th line after the header configures
// slot n: the path runs from the first '=' to the first '|', the option string is the rest of
// the line; a line without '=' leaves its slot empty. Lines are taken whole, whatever their
// length; the path is cut to kFppPathMax and the options to kFppOptionMax bytes on character
// boundaries.
bool ParseFppConfig(std::string_view bytes, FppSlotTable* table);

// The nine lines as written: header, then "[%d]=%s|%s" for every slot, each ending in CR LF.
std::string FormatFppConfig(const FppSlotTable& table);

// A library path as loaded: a path with a drive or a UNC prefix unchanged, anything else
// joined to the program directory (with one '\' between them).
std::string FppLibraryPath(std::string_view path, std::string_view programDir);
