#include "tests/settings/MemoryFile.h"

#include <algorithm>
#include <cstring>

namespace {

struct MemoryFile {
    std::string text;
    size_t position;
    bool* closed;
};

ssize_t ReadMemory(void* cookie, char* buffer, size_t size) {
    auto* file = static_cast<MemoryFile*>(cookie);
    const size_t count = std::min(size, file->text.size() - file->position);
    std::memcpy(buffer, file->text.data() + file->position, count);
    file->position += count;
    return static_cast<ssize_t>(count);
}

int CloseMemory(void* cookie) {
    auto* file = static_cast<MemoryFile*>(cookie);
    *file->closed = true;
    delete file;
    return 0;
}

} // namespace

FILE* OpenMemoryFile(const std::string& text, bool& closed) {
    closed = false;
    const cookie_io_functions_t functions{ReadMemory, nullptr, nullptr, CloseMemory};
    return fopencookie(new MemoryFile{text, 0, &closed}, "r", functions);
}
