#pragma once

namespace devserver {

// Shuts down, in both directions, this process's TCP connection whose local and remote ports
// are the given ones, so that its peer sees the connection end without an answer. The HTTP
// library gives request handlers no handle on their connection, so it is found among the
// process's sockets. False when there is no such connection.
bool dropConnection(int localPort, int remotePort);

}  // namespace devserver
