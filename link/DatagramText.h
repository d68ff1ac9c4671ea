#pragma once
// Readable texts of addresses and of what a command carries, for the
// programs that log or show it.

#include "link/Datagrams.h"
#include "platform/net/UdpSocket.h"

#include <cstdint>
#include <string>

// "10.201.0.1" from an address in host order.
std::string DottedText(uint32_t address);
// "10.201.0.1:6100"
std::string EndpointText(Ipv4Endpoint endpoint);

// "[Port A]" for encoder 1 (`encoder` 0): the window's name of the input.
std::string EncoderPortName(int encoder);

// The configuration fields of a command, one indented line each (addresses,
// port, times) and a table of the eight encoders' types and limits.
std::string ConfigurationFieldsText(const CommandDatagram& command);
