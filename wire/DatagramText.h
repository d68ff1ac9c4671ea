#pragma once
// Readable texts of what a command carries, for the programs that log or
// show it.

#include "wire/Datagrams.h"

#include <string>

// "[Port A]" for encoder 1 (`encoder` 0): the window's name of the input.
std::string EncoderPortName(int encoder);

// The configuration fields of a command, one indented line each (addresses,
// port, times) and a table of the eight encoders' types and limits.
std::string ConfigurationFieldsText(const CommandDatagram& command);
