/*
 * Puts the WNet enumeration and connection functions behind NetworkSource, converting between the
 * NETRESOURCEA record and net_res::Node in both directions. Open starts an enumeration at the top
 * of the network or below a node. Next reads one resource per call into a buffer it grows on
 * demand, and Close ends the enumeration. Network() hands out a static system source unless
 * UseNetworkSource installed another.
 */
#include "filer/list/net_source.h"

#include <winnetwk.h>

#include <vector>

namespace {

// One resource a call, into a buffer of this size (grown when the system asks for more).
constexpr DWORD kEntryBytes = 2112;

// Null texts in the system record become empty strings.
std::string Text(const char* s) { return s ? s : ""; }

class SystemNetwork : public NetworkSource {
 public:
  DWORD Open(const net_res::Node* below, HANDLE* handle) override {
    if (!below) return WNetOpenEnumA(RESOURCE_GLOBALNET, RESOURCETYPE_ANY, 0, nullptr, handle);
    // The record's texts must stay writable for the call.
    std::string local = below->localName, remote = below->remoteName, comment = below->comment,
                provider = below->provider;
    NETRESOURCEA r = {};
    r.dwScope = below->scope;
    r.dwType = below->type;
    r.dwDisplayType = below->displayType;
    // A node with usage 0 is opened as a container.
    r.dwUsage = below->usage ? below->usage : RESOURCEUSAGE_CONTAINER;
    // Empty texts are passed as null pointers.
    r.lpLocalName = local.empty() ? nullptr : &local[0];
    r.lpRemoteName = remote.empty() ? nullptr : &remote[0];
    r.lpComment = comment.empty() ? nullptr : &comment[0];
    r.lpProvider = provider.empty() ? nullptr : &provider[0];
    return WNetOpenEnumA(RESOURCE_GLOBALNET, RESOURCETYPE_ANY, 0, &r, handle);
  }

  DWORD Next(HANDLE handle, net_res::Node* node) override {
    std::vector<char> buffer(kEntryBytes);
    for (;;) {
      // Asks for exactly one entry per call.
      DWORD count = 1, size = DWORD(buffer.size());
      DWORD result = WNetEnumResourceA(handle, &count, buffer.data(), &size);
      // When the buffer is too small, the system reports the size it needs; the buffer grows to
      // that size and the call is repeated. ERROR_MORE_DATA without a larger size is returned as
      // an error.
      if (result == ERROR_MORE_DATA && size > buffer.size()) {
        buffer.resize(size);
        continue;
      }
      if (result != NO_ERROR) return result;
      // A success that delivered no entry is treated as the end.
      if (count == 0) return ERROR_NO_MORE_ITEMS;
      const auto* r = reinterpret_cast<const NETRESOURCEA*>(buffer.data());
      *node = net_res::Node();
      node->scope = r->dwScope;
      node->type = r->dwType;
      node->displayType = r->dwDisplayType;
      node->usage = r->dwUsage;
      node->localName = Text(r->lpLocalName);
      node->remoteName = Text(r->lpRemoteName);
      node->comment = Text(r->lpComment);
      node->provider = Text(r->lpProvider);
      return NO_ERROR;
    }
  }

  void Close(HANDLE handle) override { WNetCloseEnum(handle); }

  DWORD Connect(HWND owner, const std::string& remoteName, const std::string& localName, const char* user,
                const char* password) override {
    std::string remote = remoteName, local = localName;
    NETRESOURCEA r = {};
    r.dwType = RESOURCETYPE_ANY;
    r.dwUsage = RESOURCEUSAGE_CONNECTABLE;
    r.lpRemoteName = &remote[0];
    r.lpLocalName = local.empty() ? nullptr : &local[0];
    // WNetAddConnection3A takes the password before the user name.
    return WNetAddConnection3A(owner, &r, password, user, 0);
  }
};

// Null means the system source is used.
NetworkSource* g_override = nullptr;

}  // namespace

NetworkSource& Network() {
  static SystemNetwork system;
  return g_override ? *g_override : system;
}

void UseNetworkSource(NetworkSource* source) { g_override = source; }
