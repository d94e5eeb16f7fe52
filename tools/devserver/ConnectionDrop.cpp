/*
 * Finds one TCP connection among the process's open descriptors by its two port numbers and shuts
 * it down. It lists /proc/self/fd, so it depends on Linux's proc file system. Each numeric entry
 * is asked for its local and remote address, and the search stops at the first match.
 */
#include "tools/devserver/ConnectionDrop.h"

#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <charconv>
#include <cstring>
#include <optional>

namespace devserver {
namespace {

std::optional<int> portOf(const sockaddr_storage& address) {
  // Ports are stored in network byte order and must be converted before they are compared with
  // plain integers.
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
  return std::nullopt;
}

bool connects(int descriptor, int localPort, int remotePort) {
  sockaddr_storage local{}, remote{};
  socklen_t localSize = sizeof local, remoteSize = sizeof remote;
  // Anything that is not a connected socket fails one of the two calls.
  if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &localSize) != 0) return false;
  if (getpeername(descriptor, reinterpret_cast<sockaddr*>(&remote), &remoteSize) != 0) return false;
  // An empty optional never equals a number, so Unix sockets are ruled out here. Both ports are
  // needed: with a server on 8080 and a client on 51000 in the same process, the client's socket
  // has the same pair reversed and is left alone.
  return portOf(local) == localPort && portOf(remote) == remotePort;
}

}  // namespace

bool dropConnection(int localPort, int remotePort) {
  DIR* descriptors = opendir("/proc/self/fd");
  if (!descriptors) return false;
  bool dropped = false;
  while (const dirent* entry = readdir(descriptors)) {
    int descriptor = -1;
    const char* name = entry->d_name;
    const auto [end, error] = std::from_chars(name, name + std::strlen(name), descriptor);
    // Skips "." and "..", which are not numbers, and the descriptor that this listing itself has
    // open.
    if (error != std::errc() || *end != '\0' || descriptor == dirfd(descriptors)) continue;
    if (connects(descriptor, localPort, remotePort)) {
      // Not closed: the library still owns the descriptor and closes it when the handler returns.
      dropped = ::shutdown(descriptor, SHUT_RDWR) == 0;
      break;
    }
  }
  closedir(descriptors);
  return dropped;
}

}  // namespace devserver
