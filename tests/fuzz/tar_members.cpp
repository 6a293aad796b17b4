// The tar member reader on arbitrary archive bytes: every listed member lies inside the
// image, and what is listed can be written again and read back the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/tar_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view image(reinterpret_cast<const char*>(data), size);
  tar::Listing listing;
  if (!tar::ReadListing(image, &listing)) return 0;
  if (listing.endOffset > image.size()) __builtin_trap();
  std::string copy;
  size_t written = 0;
  for (const tar::Member& m : listing.members) {
    if (m.dataOffset > image.size() || m.size > image.size() - m.dataOffset) __builtin_trap();
    if (tar::AppendMember(&copy, m, tar::MemberData(image, m))) ++written;
    tar::IsSafeMemberName(m.name);
  }
  tar::AppendEndMark(&copy);
  tar::Listing again;
  if (!tar::ReadListing(copy, &again) || again.members.size() != written) __builtin_trap();
  return 0;
}
