#pragma once
// Reading a secret that only its owner may read: the file opened is the one
// whose mode is asked, so that it cannot be swapped in between. POSIX only:
// its one reader, vexo-quad serve, is built on Linux alone.

#include <cstddef>
#include <string>

struct OwnerOnlyText {
    enum class Problem { None, CannotRead, NotRegular, OpenToOthers };
    Problem problem = Problem::None;
    std::string text;   // the first maxBytes of the file, when read
    std::string detail; // the system's words, or the mode ("0644") open to others
};

OwnerOnlyText ReadOwnerOnlyFile(const std::string& path, std::size_t maxBytes);
