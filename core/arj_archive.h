// Reading ARJ archives from start to end: the main header, then each member's header followed
// by its data, which is decoded (methods 0 stored, 1-3 the LZSS + Huffman block coder, 4 the
// format's own fast coder) and checked against its CRC-32.
#pragma once
#include <cstdint>
#include <string>

#include "core/byte_stream.h"

namespace arj {

constexpr uint8_t kTypeBinary = 0, kTypeText = 1, kTypeComment = 2, kTypeDirectory = 3, kTypeVolumeLabel = 4;
constexpr uint8_t kFlagGarbled = 0x01;  // encrypted: this reader cannot decode it
constexpr uint8_t kHostUnix = 2;

struct Member {
  std::string name;  // Shift-JIS, with '\\' between its parts
  uint8_t hostOs = 0, flags = 0, method = 0, fileType = 0;
  // The modification time: seconds since 1970 from Unix hosts, else a DOS date (high word) and
  // time (low word) in local time.
  uint32_t modified = 0;
  uint32_t compressedSize = 0, originalSize = 0, crc = 0;
  uint16_t fileMode = 0;  // the host's attributes (DOS bits, or a Unix mode)
  bool IsDirectory() const { return fileType == kTypeDirectory; }
  bool TimeIsUnix() const { return hostOs == kHostUnix; }
};

enum class HeaderResult { kMember, kEnd, kDamaged };

// The archive's main header (it must start the source); false when this is no ARJ archive.
bool ReadMainHeader(bytes::Source& in, Member* archive);
// The next member's header; the source then stands at the member's data.
HeaderResult ReadMemberHeader(bytes::Source& in, Member* member);

enum class DecodeResult { kOk, kDamaged, kWriteFailed, kUnsupported };

// Whether this reader can decode the member.
bool CanDecode(const Member& member);
// Reads the member's data (which must follow its header) and writes its bytes to out. A member
// it cannot decode is left unread (kUnsupported): the caller steps over its data.
DecodeResult Decode(const Member& member, bytes::Source& in, bytes::Sink& out);

}  // namespace arj
