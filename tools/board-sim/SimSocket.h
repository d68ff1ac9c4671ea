#pragma once
// The simulator's listening socket: bound to one chosen address, non-blocking.

#include "platform/net/UdpSocketOwner.h"

#include <string>

// Opens `socket` bound to the endpoint; false with the reason in error.
bool OpenListeningSocket(UdpSocketOwner& socket, Ipv4Endpoint at, std::string& error);
