#pragma once
// Numbers typed into boxes, read the way the C library's formatted scan reads
// them: leading white space, an optional sign, digits up to the first other
// character. A text without a number, or one beyond the target's range,
// leaves the target unchanged and answers false.

#include <cstdint>

bool ScanDecimal(const char* text, int32_t& target);
bool ScanReal(const char* text, float& target);
