#pragma once
// The two socket calls the simulator needs beyond the program's own: a bind
// to one chosen address, and a wait for the next datagram.

#include "platform/net/UdpSocket.h"

#include <string>

// A non-blocking UDP socket bound to the endpoint, or NO_SOCKET with the reason in error.
SocketHandle OpenListeningSocket(Ipv4Endpoint at, std::string& error);

// True when a datagram waits; false after the timeout or an interrupting signal.
bool WaitForDatagram(SocketHandle socket, int timeoutMs);
