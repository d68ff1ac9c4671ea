#pragma once
// IPv4 addresses as text: the dotted form written, and read. One reader of
// dotted numbers serves every rule the program's texts follow; the rules
// differ in how a number is written and what a missing or large one means.

#include <cstdint>
#include <optional>
#include <string>

// "10.201.0.1" from an address in host order.
std::string DottedText(uint32_t address);

// Reads the number of dotted part `index` at `text` and moves `text` past
// it; nothing, leaving `text`, when no number stands there.
using DottedPartReader = std::optional<uint32_t> (*)(const char*& text, int index);

struct DottedParts {
    uint32_t values[4] = {};
    int count = 0;   // the parts read
    const char* end; // where the reading stopped
};

// Up to four numbers, each read by `readPart` and followed by a dot before
// the next. Stops at the first part that cannot be read (`end` then stands at
// the dot before it) or at a part no dot follows.
DottedParts ReadDottedParts(const char* text, DottedPartReader readPart);

// The classic rules of the system's own address text (inet_aton): one to four
// parts in C notation (0x hexadecimal, a leading 0 octal), the last filling
// the bytes that remain ("127.1"), white space after; the address in host
// order, or 255.255.255.255 for text the rules refuse.
uint32_t ClassicIpv4Address(const char* text);

// As an address control takes a text ("%d.%d.%d.%d" read with the formatted
// scan): the first number in the top byte, the low 8 bits of each, 0 for a
// number the text lacks.
uint32_t AddressControlValue(const char* text);
