/*
 * Sorts a listing by first building one SortKey per entry and then running a single std::sort over
 * those keys. Each key holds the entry's group weight, its original position, a 64-bit primary
 * value, and the offsets of its name and extension comparison bytes in a shared arena, so
 * comparisons never touch the entries. KeyOrder makes every key first and receives the arena
 * pointer through SetArena only afterwards, because appending to the arena can move its storage.
 * The standalone Compare functions give the same per-key orders, and the settings converters map
 * between the 0/1/2 grouping values and GroupBits by index through kGroupClasses.
 */
#include "core/sort_order.h"

#include <algorithm>
#include <cstring>

#include "core/sjis.h"

namespace {

// One grouped class: where its bit lives, and its weight.
struct GroupClass {
  bool isAttribute;
  uint32_t bit;
  uint32_t weight;  // for the directory: the weight without SortDirTop
};

// Added to the weight of every entry placed before the rest, and also given to entries in no
// grouped class. Since it exceeds every class weight, the order is: before-grouped entries, then
// ungrouped entries, then after-grouped entries.
constexpr uint32_t kGroupedBefore = 0x1000000;

// The rows must stay in SettingSlots order, because the two are matched by index. Each weight is a
// distinct bit, so an entry in several classes gets their OR, and its highest class decides the
// comparison.
const GroupClass kGroupClasses[] = {
    {true, AttrDirectory, 0x10000}, {true, AttrSystem, 0x80000}, {true, AttrHidden, 0x40000},
    {true, AttrReadOnly, 0x20000},  {false, ClassPacked, 0x4000}, {false, ClassLog, 0x2000},
    {false, ClassExe, 0x1000},      {false, UserClass(1), 0x800}, {false, UserClass(2), 0x400},
    {false, UserClass(3), 0x200},   {false, UserClass(4), 0x100}, {false, UserClass(5), 0x80},
    {false, UserClass(6), 0x40},    {false, UserClass(7), 0x20},  {false, UserClass(8), 0x10},
    {false, UserClass(9), 0x8},     {false, UserClass(10), 0x4},  {false, UserClass(11), 0x2},
    {false, UserClass(12), 0x1},
};

uint32_t BitsOf(const GroupBits& g, const GroupClass& c) { return c.isAttribute ? g.attributes : g.classes; }

// The settings in the order of kGroupClasses.
std::vector<int*> SettingSlots(SortGroupSettings& s) {
  // Seven named slots plus the twelve user slots make 19, the length of kGroupClasses.
  std::vector<int*> slots = {&s.direc, &s.system, &s.hidden, &s.rdOnly, &s.packed, &s.log, &s.exe};
  for (int& u : s.user) slots.push_back(&u);
  return slots;
}

// Comparison bytes of a name: the bytes of double-byte characters as they are, single-byte
// characters upper-cased and weighted (separators 1, '.' 2 where asked). A value is never 0,
// so 0 can stand for "ended".
struct KeyMapping {
  bool slashIsSeparator;
  bool dotWeighs;
  unsigned char Map(unsigned char c) const {
    // Separators map to 1 and '.' to 2, below every printable byte. For example, "A.TXT" sorts
    // before "A-B" because 2 is less than '-'.
    if (c == '\\' || (slashIsSeparator && c == '/')) return 1;
    if (dotWeighs && c == '.') return 2;
    return static_cast<unsigned char>(sjis::ToUpperAscii(static_cast<char>(c)));
  }
};
constexpr KeyMapping kNameMapping{true, true};
constexpr KeyMapping kExtensionMapping{false, false};

int CompareMapped(std::string_view a, std::string_view b, const KeyMapping& m) {
  size_t i = 0;
  while (i < a.size() && i < b.size()) {
    const size_t la = sjis::CharLen(a, i), lb = sjis::CharLen(b, i);
    const unsigned char ua = static_cast<unsigned char>(a[i]), ub = static_cast<unsigned char>(b[i]);
    const unsigned char va = la == 2 ? ua : m.Map(ua), vb = lb == 2 ? ub : m.Map(ub);
    if (va != vb) return va < vb ? -1 : 1;
    // Trail bytes are compared only when both sides hold a double-byte character here, whose lead
    // bytes have just matched.
    if (la == 2 && lb == 2) {
      const unsigned char ta = static_cast<unsigned char>(a[i + 1]), tb = static_cast<unsigned char>(b[i + 1]);
      if (ta != tb) return ta < tb ? -1 : 1;
      i += 2;
    } else {
      ++i;
    }
  }
  // After an equal common run, the shorter name sorts first.
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// Appends the comparison bytes of s to the arena. Comparing two such byte strings
// lexicographically (a string that ends first sorts first) gives CompareMapped's result:
// equal prefixes keep both strings on the same character boundaries.
void AppendMapped(std::vector<unsigned char>& arena, std::string_view s, const KeyMapping& m) {
  for (size_t i = 0; i < s.size();) {
    const size_t len = sjis::CharLen(s, i);
    for (size_t k = 0; k < len; ++k) {
      const unsigned char c = static_cast<unsigned char>(s[i + k]);
      arena.push_back(len == 2 ? c : m.Map(c));
    }
    i += len;
  }
}

// The first eight comparison bytes, big-endian, zero-padded (no comparison byte is 0).
uint64_t Prefix(const unsigned char* bytes, uint32_t length) {
  uint64_t key = 0;
  // Example: the comparison bytes "AB" give 0x4142000000000000. Because no comparison byte is 0,
  // the zero padding puts a shorter string before a longer one that starts the same way, which
  // agrees with CompareBytes.
  for (uint32_t i = 0; i < 8; ++i) key = (key << 8) | (i < length ? bytes[i] : 0);
  return key;
}

int CompareBytes(const unsigned char* a, uint32_t la, const unsigned char* b, uint32_t lb) {
  // memcmp compares bytes as unsigned char, the same order Prefix and CompareMapped use.
  const int c = memcmp(a, b, la < lb ? la : lb);
  if (c != 0) return c < 0 ? -1 : 1;
  return la == lb ? 0 : (la < lb ? -1 : 1);
}

uint64_t OrderedBits(double d) {
  uint64_t bits;
  memcpy(&bits, &d, sizeof bits);
  // Negative doubles have all their bits inverted and non-negative ones get the sign bit set, so
  // -1.0 < 0.0 < 1.0 also holds for the unsigned results.
  return (bits >> 63) ? ~bits : bits | (uint64_t(1) << 63);
}

// The packed stamp fills the high bits and the milliseconds the low 16, so equal stamps are
// ordered by milliseconds.
uint64_t DateKey(const FileEntry& e) { return (uint64_t(e.PackedStamp()) << 16) | e.writeTimeSys.milliseconds; }

template <typename T>
int Order(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// One entry as the sort sees it: everything a comparison needs, without touching the entry.
struct SortKey {
  uint32_t weight;
  uint32_t position;
  uint64_t primary;     // the last pass's key (for extensions: the first eight bytes)
  uint64_t namePrefix;
  uint32_t nameAt, nameLength;  // comparison bytes in the arena
  uint32_t extAt, extLength;
};

class KeyOrder {
 public:
  // With no bit in either group, every weight stays 0 and grouping has no effect on the order.
  explicit KeyOrder(const EffectiveSort& sort) : sort_(sort), grouped_(sort.first.Any() || sort.last.Any()) {}

  SortKey Make(const FileEntry& e, uint32_t position, std::vector<unsigned char>& arena) const {
    SortKey k{};
    k.position = position;
    k.weight = grouped_ ? GroupWeight(e, sort_.first, sort_.last, sort_.dirTop) : 0;
    // The attribute and no-sort orders use only the read index, so no name bytes are stored and
    // CompareKeys stops after primary.
    if (sort_.sortType == SortByAttributes || sort_.sortType == SortNone) {
      k.primary = e.readIndex;
      return k;
    }
    k.nameAt = static_cast<uint32_t>(arena.size());
    AppendMapped(arena, sort_.namePartOnly ? e.NamePart() : e.Name(), kNameMapping);
    k.nameLength = static_cast<uint32_t>(arena.size()) - k.nameAt;
    k.namePrefix = Prefix(arena.data() + k.nameAt, k.nameLength);
    switch (sort_.sortType) {
      case SortByExtension:
        k.extAt = static_cast<uint32_t>(arena.size());
        AppendMapped(arena, e.Extension(), kExtensionMapping);
        k.extLength = static_cast<uint32_t>(arena.size()) - k.extAt;
        // Only the first eight extension bytes fit in primary, so on a tie CompareKeys compares
        // the full extension bytes.
        k.primary = Prefix(arena.data() + k.extAt, k.extLength);
        break;
      case SortByDate: k.primary = DateKey(e); break;
      case SortBySize: k.primary = OrderedBits(e.size); break;
      // For a name sort every primary is 0, so the order falls through to namePrefix and then the
      // full name bytes.
      default: k.primary = 0; break;
    }
    return k;
  }

  // Must be called only after the last Make, once the arena no longer grows.
  void SetArena(const unsigned char* arena) { arena_ = arena; }

  bool operator()(const SortKey& a, const SortKey& b) const {
    // Weight is compared before the descending flip, so groups keep their places in descending
    // order as well.
    if (a.weight != b.weight) return a.weight > b.weight;
    int c = CompareKeys(a, b);
    if (sort_.descending) c = -c;
    if (c != 0) return c < 0;
    // Ties fall to position, reversed for descending order. This matches a stable ascending sort
    // whose whole result is then reversed.
    return sort_.descending ? a.position > b.position : a.position < b.position;
  }

 private:
  int CompareKeys(const SortKey& a, const SortKey& b) const {
    if (a.primary != b.primary) return a.primary < b.primary ? -1 : 1;
    if (sort_.sortType == SortByAttributes || sort_.sortType == SortNone) return 0;
    if (sort_.sortType == SortByExtension) {
      const int c = CompareBytes(arena_ + a.extAt, a.extLength, arena_ + b.extAt, b.extLength);
      if (c != 0) return c;
    }
    // For an extension sort, names break ties between equal extensions. The eight-byte prefix
    // settles most pairs before the arena is read.
    if (a.namePrefix != b.namePrefix) return a.namePrefix < b.namePrefix ? -1 : 1;
    return CompareBytes(arena_ + a.nameAt, a.nameLength, arena_ + b.nameAt, b.nameLength);
  }

  EffectiveSort sort_;
  bool grouped_;
  const unsigned char* arena_ = nullptr;
};

}  // namespace

void GroupsFromSettings(const SortGroupSettings& settings, GroupBits* first, GroupBits* last) {
  // A copy is taken because SettingSlots needs non-const fields.
  SortGroupSettings copy = settings;
  std::vector<int*> slots = SettingSlots(copy);
  *first = GroupBits{};
  *last = GroupBits{};
  for (size_t i = 0; i < slots.size(); ++i) {
    const GroupClass& c = kGroupClasses[i];
    // Any value other than 1 or 2 leaves the class ungrouped.
    GroupBits* target = *slots[i] == 1 ? first : (*slots[i] == 2 ? last : nullptr);
    if (!target) continue;
    (c.isAttribute ? target->attributes : target->classes) |= c.bit;
  }
}

SortGroupSettings SettingsFromGroups(const GroupBits& first, const GroupBits& last) {
  SortGroupSettings s;
  std::vector<int*> slots = SettingSlots(s);
  for (size_t i = 0; i < slots.size(); ++i) {
    const GroupClass& c = kGroupClasses[i];
    *slots[i] = (BitsOf(first, c) & c.bit) ? 1 : ((BitsOf(last, c) & c.bit) ? 2 : 0);
  }
  return s;
}

EffectiveSort EffectiveSortFor(const SortOptions& o, ListingMode mode) {
  // Only the list-file mode without sortListFull compares the name part alone.
  EffectiveSort s{o.sortType, o.descending, mode == ListingMode::ListFile && !o.sortListFull,
                  o.groupFirst, o.groupLast, o.dirTop};
  // A no-sort order drops all grouping, so every entry keeps its read order.
  if (s.sortType == SortNone) s.first = s.last = GroupBits{};
  if (!o.groupByAttributes) {
    // With attribute grouping off, only the directory bit survives and all class bits are cleared.
    for (GroupBits* g : {&s.first, &s.last}) *g = GroupBits{g->attributes & AttrDirectory, 0};
  }
  // Archive listings never group directories.
  if (mode == ListingMode::Archive) {
    s.first.attributes &= ~uint32_t(AttrDirectory);
    s.last.attributes &= ~uint32_t(AttrDirectory);
  }
  return s;
}

uint32_t GroupWeight(const FileEntry& e, const GroupBits& first, const GroupBits& last, bool dirTop) {
  uint32_t weight = 0;
  for (const GroupClass& c : kGroupClasses) {
    const uint32_t member = c.isAttribute ? e.attributes : e.classFlags;
    if (!(member & c.bit)) continue;
    // With dirTop set, the directory weight becomes 0x100000, which is more than all the other
    // class weights added together, so directories lead within their group.
    const uint32_t value = (c.isAttribute && c.bit == AttrDirectory && dirTop) ? 0x100000 : c.weight;
    if (BitsOf(first, c) & c.bit) {
      weight |= kGroupedBefore | value;
    } else if (BitsOf(last, c) & c.bit) {
      weight |= value;
    }
  }
  // Example: an entry in no grouped class gets 0x1000000. A hidden file grouped before gets
  // 0x1040000 and sorts above it; one grouped after gets 0x40000 and sorts below it.
  return weight ? weight : kGroupedBefore;
}

int CompareNames(std::string_view a, std::string_view b) { return CompareMapped(a, b, kNameMapping); }
int CompareExtensions(std::string_view a, std::string_view b) { return CompareMapped(a, b, kExtensionMapping); }
int CompareDates(const FileEntry& a, const FileEntry& b) { return Order(DateKey(a), DateKey(b)); }
int CompareSizes(const FileEntry& a, const FileEntry& b) { return Order(a.size, b.size); }
int CompareReadOrder(const FileEntry& a, const FileEntry& b) { return Order(a.readIndex, b.readIndex); }
int CompareMarkOrder(const FileEntry& a, const FileEntry& b) { return Order(a.markSeq, b.markSeq); }

std::vector<uint32_t> SortedOrder(const std::vector<const FileEntry*>& entries, const EffectiveSort& sort) {
  // Parent entries keep the front in their own order; the rest are sorted.
  std::vector<uint32_t> order;
  order.reserve(entries.size());
  std::vector<SortKey> keys;
  keys.reserve(entries.size());
  KeyOrder keyOrder(sort);
  std::vector<unsigned char> arena;
  for (uint32_t i = 0; i < entries.size(); ++i) {
    // Parent entries enter the order immediately, in the order they are met, ahead of all sorted
    // entries.
    if (entries[i]->IsParent()) {
      order.push_back(i);
    } else {
      keys.push_back(keyOrder.Make(*entries[i], i, arena));
    }
  }
  // The arena has stopped growing, so its data pointer stays valid for the whole sort.
  keyOrder.SetArena(arena.data());
  // The position breaks every tie, so the order is total and a plain sort is stable.
  std::sort(keys.begin(), keys.end(), keyOrder);
  for (const SortKey& k : keys) order.push_back(k.position);
  return order;
}

void SortListing(FileEntryList& list, const SortOptions& options) {
  // nodes and entries share indices, so each index SortedOrder returns picks its list node
  // directly, without copying entries.
  std::vector<FileEntryList::Nodes::iterator> nodes;
  std::vector<const FileEntry*> entries;
  nodes.reserve(list.Count());
  entries.reserve(list.Count());
  for (auto it = list.Entries().begin(); it != list.Entries().end(); ++it) {
    nodes.push_back(it);
    entries.push_back(&*it);
  }
  const std::vector<uint32_t> order = SortedOrder(entries, EffectiveSortFor(options, list.mode));
  std::vector<FileEntryList::Nodes::iterator> sorted;
  sorted.reserve(order.size());
  for (uint32_t i : order) sorted.push_back(nodes[i]);
  list.Reorder(sorted);
}
