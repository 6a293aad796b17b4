// Reading and writing the plain ustar tar format on archive images held in memory. Member
// names are Shift-JIS with '/' between their parts, as they are stored in the archive.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tar {

constexpr size_t kBlockSize = 512;

struct Member {
  std::string name;         // full member path ('/' separated, no trailing '/')
  uint64_t size = 0;        // data bytes (0 for directories)
  uint64_t mtime = 0;       // seconds since 1970-01-01 UTC
  uint32_t mode = 0644;
  bool directory = false;
  uint64_t dataOffset = 0;  // where the data starts in the archive image
};

// The members of an archive image in archive order, and where the archive's end mark starts
// (the place an appended member goes). False, with nothing listed, when any header is
// damaged, a member's data runs past the end of the image, or anything but zeros follows the
// end mark without a header before it or a second zero block after it. Leading "./" parts of
// names are dropped ("tar cf x.tar ." stores them), the folder "." itself is no member.
struct Listing {
  std::vector<Member> members;
  uint64_t endOffset = 0;
};
bool ReadListing(std::string_view image, Listing* listing);

// One header block read on its own, for reading an archive as a stream: a member (regular file
// or directory), a header passed over (links, extended headers) whose dataSize bytes (padded
// to the block size) follow it, the end mark, or a damaged block.
enum class HeaderKind { kMember, kSkipped, kEnd, kDamaged };
HeaderKind ParseHeader(std::string_view block, Member* member, uint64_t* dataSize);
// A data size rounded up to whole blocks.
uint64_t PaddedSize(uint64_t size);

// The data of a member of an image that ReadListing accepted.
std::string_view MemberData(std::string_view image, const Member& member);

// Appends one member (header and padded data) to an image. False, with the image unchanged,
// when the name does not fit the header's name and prefix fields.
bool AppendMember(std::string* image, const Member& member, std::string_view data);

// The header block of a member whose data, dataSize bytes (0 for a directory), follows it
// padded to whole blocks; empty when the name does not fit the header's name and prefix fields.
std::string HeaderBlock(const Member& member, uint64_t dataSize);

// Appends the two empty blocks that end an archive.
void AppendEndMark(std::string* image);

// Whether a stored name is safe to write below a destination directory: relative, with no
// "." or ".." parts and no drive.
bool IsSafeMemberName(std::string_view name);

}  // namespace tar
