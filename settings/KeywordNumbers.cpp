/*
 * Turns number text into integers, indices, addresses and reals, and a real back into text. Apart
 * from the hexadecimal one, the integer readers share one path: spaces and a sign are skipped, a
 * digit scan collects the value, and the sign is applied last. The scan keeps a result that wraps
 * at 32 bits beside one held at a limit, and the caller picks the one it needs. Reals go through
 * from_chars and to_chars instead.
 */
#include "settings/KeywordNumbers.h"

#include "wire/Ipv4Text.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Far below 2^64 / 16, so multiplying by the base and adding a digit cannot overflow before the
// value is held again.
constexpr uint64_t INDEX_LIMIT = uint64_t{1} << 40;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

unsigned DigitValue(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    // Larger than the bases in use, so a scan ends here, also at the terminating zero.
    return 99;
}

struct Digits {
    bool found = false;
    uint32_t low32 = 0;     // the number modulo 2^32: unsigned arithmetic wraps
    uint64_t magnitude = 0; // held at INDEX_LIMIT
    const char* end = nullptr;
};

Digits ScanDigits(const char* text, unsigned base) {
    Digits digits;
    for (; DigitValue(*text) < base; ++text) {
        const unsigned digit = DigitValue(*text);
        digits.found = true;
        digits.low32 = digits.low32 * base + digit;
        digits.magnitude = std::min(digits.magnitude * base + digit, INDEX_LIMIT);
    }
    digits.end = text;
    return digits;
}

const char* SkipSpacesAndSign(const char* text, bool& negative) {
    while (IsSpace(*text))
        ++text;
    negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    return text;
}

uint32_t WithSign(uint32_t low32, bool negative) {
    // Unsigned negation is defined for all values: "-1" gives 0xFFFFFFFF.
    return negative ? 0u - low32 : low32;
}

// One integer as "%i" reads it; moves text past it.
std::optional<uint32_t> ReadCLiteral(const char*& text) {
    bool negative = false;
    const char* start = SkipSpacesAndSign(text, negative);
    // The prefix counts only with a hexadecimal digit behind it; otherwise "0x" reads as octal 0
    // and the scan stops at the "x".
    const bool hex =
        start[0] == '0' && (start[1] == 'x' || start[1] == 'X') && DigitValue(start[2]) < 16;
    const Digits digits =
        hex ? ScanDigits(start + 2, 16) : ScanDigits(start, start[0] == '0' ? 8 : 10);
    if (!digits.found)
        return std::nullopt;
    // Moved only on success, so a failed read leaves the caller's position alone.
    text = digits.end;
    return WithSign(digits.low32, negative);
}

} // namespace

std::optional<uint32_t> ReadDecimal32(const char* text) {
    bool negative = false;
    const Digits digits = ScanDigits(SkipSpacesAndSign(text, negative), 10);
    if (!digits.found)
        return std::nullopt;
    return WithSign(digits.low32, negative);
}

std::optional<uint32_t> ReadHex32(const char* text) {
    const Digits digits = ScanDigits(text, 16);
    if (!digits.found)
        return std::nullopt;
    return digits.low32;
}

std::optional<int64_t> ReadIndex(const char* text) {
    bool negative = false;
    const Digits digits = ScanDigits(SkipSpacesAndSign(text, negative), 10);
    if (!digits.found)
        return std::nullopt;
    const auto magnitude = static_cast<int64_t>(digits.magnitude);
    return negative ? -magnitude : magnitude;
}

uint32_t ReadAddress(const char* text) {
    const DottedParts parts =
        ReadDottedParts(text, [](const char*& at, int) { return ReadCLiteral(at); });
    if (parts.count < 4)
        return 0;
    uint8_t bytes[4];
    // 256 becomes 0 and -1 becomes 255.
    for (int part = 0; part < 4; ++part)
        bytes[part] = static_cast<uint8_t>(parts.values[part] & 0xFF);
    uint32_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

std::optional<double> ReadReal(const char* text) {
    while (IsSpace(*text))
        ++text;
    // from_chars takes a minus but no plus, so the plus is skipped here; without the second test
    // "+-5" would read as -5.
    if (*text == '+') {
        ++text;
        if (*text == '+' || *text == '-')
            return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text, text + std::strlen(text), value);
    if (error != std::errc{})
        return std::nullopt;
    return value;
}

float ToFloat(double value) {
    if (std::isnan(value))
        return std::numeric_limits<float>::quiet_NaN();
    // Converting a double outside the float range is undefined behaviour, so both ends are tested
    // before the cast.
    if (value > FLT_MAX)
        return std::numeric_limits<float>::infinity();
    if (value < -FLT_MAX)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

std::string FormatFixed6(double value) {
    // Sign, point and six decimals bring the longest text to 317 characters.
    char buffer[400]; // the largest double has 309 digits before the point
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return error == std::errc{} ? std::string(buffer, end) : std::string();
}
