#pragma once
// A read-only text stream over a string, which tells whether it was closed.

#include <cstdio>
#include <string>

class MemoryFile {
public:
    explicit MemoryFile(const std::string& text);
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // For a reader, which is to close it.
    FILE* Stream() const { return m_stream; }
    bool WasClosed();

private:
    FILE* m_stream = nullptr;
    bool m_closed = false;
#ifdef _WIN32
    std::string m_path; // Windows has no stream over memory: a file stands in
#endif
};
