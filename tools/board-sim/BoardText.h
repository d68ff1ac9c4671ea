#pragma once
// The simulator's readable texts: what a command carried and where it came from.

#include "link/Datagrams.h"
#include "platform/net/UdpSocket.h"

#include <cstdint>
#include <string>

// "10.201.0.1" from an address in host order.
std::string DottedText(uint32_t address);
// "10.201.0.1:6100"
std::string EndpointText(Ipv4Endpoint endpoint);

// The configuration of a "Send Config" command, several lines, each ending in a line end.
std::string ConfigurationText(const CommandDatagram& command, Ipv4Endpoint from);

// One line, without its end: the encoders a command resets and to what.
std::string ResetText(const CommandDatagram& command, Ipv4Endpoint from);
