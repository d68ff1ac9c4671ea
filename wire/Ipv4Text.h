#pragma once
// IPv4 addresses as text: the dotted form written, and read.

#include <cstdint>
#include <string>

// "10.201.0.1" from an address in host order.
std::string DottedText(uint32_t address);
