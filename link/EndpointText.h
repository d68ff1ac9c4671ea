#pragma once
// A link's peer as the programs log and show it.

#include "platform/net/UdpSocket.h"

#include <string>

// "10.201.0.1:6100"
std::string EndpointText(Ipv4Endpoint endpoint);
