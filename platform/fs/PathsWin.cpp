#include "platform/fs/Paths.h"

#include "platform/fs/WindowsText.h"

std::string AbsolutePath(const std::string& path) {
    const std::wstring wide = WideFromNarrow(path);
    const DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return path;
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size)
        return path;
    full.resize(length);
    return NarrowFromWide(full);
}

std::string FolderOf(const std::string& absolutePath) {
    const std::size_t last = absolutePath.find_last_of("\\/");
    if (last == std::string::npos)
        return absolutePath;
    // C:\plant.ini lies in C:\ itself.
    if (last == 2 && absolutePath[1] == ':')
        return absolutePath.substr(0, 3);
    return absolutePath.substr(0, last);
}
