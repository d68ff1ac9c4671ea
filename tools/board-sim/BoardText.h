#pragma once
// The simulator's readable texts: what a command carried and where it came from.

#include "platform/net/UdpSocket.h"
#include "wire/DatagramText.h"

#include <string>

// The configuration of a "Send Config" command, several lines, each ending in a line end.
std::string ConfigurationText(const CommandDatagram& command, Ipv4Endpoint from);

// One line, without its end: the encoders a command resets and to what.
std::string ResetText(const CommandDatagram& command, Ipv4Endpoint from);
