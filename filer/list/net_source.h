// Where the network browser gets its resources: the system's network interface, replaceable
// by the tests (a machine without a network has nothing to walk).
#pragma once
#include <windows.h>

#include <string>

#include "core/net_res.h"

class NetworkSource {
 public:
  virtual ~NetworkSource() = default;
  // Opens the enumeration of the resources below the node (null: the top of the network).
  // Returns a system error code (NO_ERROR on success).
  virtual DWORD Open(const net_res::Node* below, HANDLE* handle) = 0;
  // The next resource: NO_ERROR, ERROR_NO_MORE_ITEMS at the end, or another error.
  virtual DWORD Next(HANDLE handle, net_res::Node* node) = 0;
  virtual void Close(HANDLE handle) = 0;
  // Connects the remote name, to the local name ("X:") when one is given; null user and
  // password take the defaults of the logged-on user.
  virtual DWORD Connect(HWND owner, const std::string& remoteName, const std::string& localName, const char* user,
                        const char* password) = 0;
};

// The source in use: the system's, unless a test put its own in place (null restores it).
NetworkSource& Network();
void UseNetworkSource(NetworkSource* source);
