#pragma once
// The simulator's listening socket: bound to one chosen address, non-blocking.

#include "platform/net/UdpSocket.h"

#include <string>

// A non-blocking UDP socket bound to the endpoint, or NO_SOCKET with the
// reason in error. It holds a start of the socket library until closed.
SocketHandle OpenListeningSocket(Ipv4Endpoint at, std::string& error);
void CloseListeningSocket(SocketHandle socket);
