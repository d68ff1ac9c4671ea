#pragma once
// Number conversions of keyword files. They never depend on the process's
// locale: the window library applies the user's locale at start-up, and the
// settings file must read and write "0.100000" whatever that locale is.

#include <cstdint>
#include <optional>
#include <string>

// An integer value: [spaces][sign]decimal digits. Yields the low 32 bits of
// the number written (two's complement for a negative one), whatever its
// length; nothing when no digit follows.
std::optional<uint32_t> ReadDecimal32(const char* text);

// Hexadecimal digits from the first character on, low 32 bits.
std::optional<uint32_t> ReadHex32(const char* text);

// An element index: [spaces][sign]decimal digits. Magnitudes beyond 2^40 are
// held at 2^40, far outside any variable.
std::optional<int64_t> ReadIndex(const char* text);

// Four C integer literals separated by dots ("0x" hexadecimal, a leading 0
// octal), each cut to its low 8 bits, as the 32-bit value whose bytes in
// memory are the four numbers in written order; 0 unless all four are there.
uint32_t ReadAddress(const char* text);

// A real number as the formatted scan reads one: [spaces][sign]digits,
// decimal point, exponent, or inf/nan. Nothing when there is no number or it
// lies beyond the range of a double.
std::optional<double> ReadReal(const char* text);

// The nearest float; beyond the largest float, infinity of the same sign.
float ToFloat(double value);

// The text "%f" prints: six digits after the decimal point.
std::string FormatFixed6(double value);
