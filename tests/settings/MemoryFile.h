#pragma once
// A read-only stream over a text in memory that records whether it was closed.

#include <cstdio>
#include <string>

FILE* OpenMemoryFile(const std::string& text, bool& closed);
