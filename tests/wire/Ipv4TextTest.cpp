// The rules of dotted address text, one table for all: each rule against the
// C library's own reading of the same text where it has one (the formatted
// scan for the address controls, inet_aton for the endpoint's destination).

#include "wire/Ipv4Text.h"

#include <gtest/gtest.h>

#include <cstdio>

#ifndef _WIN32
#include <arpa/inet.h>
#endif

namespace {

constexpr uint32_t REFUSED = 0xFFFFFFFF;

struct AddressCase {
    const char* text;
    uint32_t classic; // the endpoint's destination
    uint32_t control; // what an address control shows
};

const AddressCase CASES[] = {
    {"127.0.0.1", 0x7F000001, 0x7F000001},
    {"127.1", 0x7F000001, 0x7F010000},
    {"0x7f.0.0.01", 0x7F000001, 0x00000000},
    {"10.1.2", 0x0A010002, 0x0A010200},
    {"10.1.2.300", REFUSED, 0x0A01022C},
    {"1.16777215", 0x01FFFFFF, 0x01FF0000},
    {"1.16777216", REFUSED, 0x01000000},
    {"4294967295", 0xFFFFFFFF, 0xFF000000},
    {"99999999999999999999", REFUSED, 0xFF000000},
    {"", REFUSED, 0},
    {"abc", REFUSED, 0},
    {"1.2.3.4.5", REFUSED, 0x01020304},
    {"256.1.1.1", REFUSED, 0x00010101},
    {"1.2.3.4 and more", 0x01020304, 0x01020304},
    {"1.2.3.4x", REFUSED, 0x01020304},
    {"1..2", REFUSED, 0x01000000},
    {"1.2.", REFUSED, 0x01020000},
    {"08.1.1.1", REFUSED, 0x08010101},
    {" 1.2.3.4", REFUSED, 0x01020304},
    {"-1.2.3.4", REFUSED, 0xFF020304},
    {"192.168.1.252", 0xC0A801FC, 0xC0A801FC},
};

// The address controls' rule as the window first wrote it.
uint32_t ScannedAddress(const char* text) {
    int part[4] = {};
    std::sscanf(text, "%d.%d.%d.%d", &part[0], &part[1], &part[2], &part[3]);
    uint32_t value = 0;
    for (int p : part)
        value = (value << 8) | static_cast<uint8_t>(p);
    return value;
}

TEST(Ipv4Text, EachRuleReadsTheTableAsTheCLibraryDoes) {
    for (const AddressCase& c : CASES) {
        EXPECT_EQ(ClassicIpv4Address(c.text), c.classic) << '"' << c.text << '"';
        EXPECT_EQ(AddressControlValue(c.text), c.control) << '"' << c.text << '"';
        EXPECT_EQ(AddressControlValue(c.text), ScannedAddress(c.text)) << '"' << c.text << '"';
#ifndef _WIN32
        in_addr address{};
        const uint32_t system = inet_aton(c.text, &address) ? ntohl(address.s_addr) : REFUSED;
        EXPECT_EQ(ClassicIpv4Address(c.text), system) << '"' << c.text << '"';
#endif
    }
    EXPECT_EQ(ClassicIpv4Address(nullptr), REFUSED);
}

TEST(Ipv4Text, DottedTextWritesTheTopByteFirst) {
    EXPECT_EQ(DottedText(0xC0A801FC), "192.168.1.252");
    EXPECT_EQ(DottedText(0), "0.0.0.0");
    EXPECT_EQ(DottedText(0xFFFFFFFF), "255.255.255.255");
}

} // namespace
