// Opening only a regular file on Windows; RegularFile.cpp does it with POSIX
// calls. A device name (CON, NUL, COM1) or a pipe (\\.\pipe\...) opens as
// something else and could hold the reader for good.

#include "platform/fs/RegularFile.h"

#include "platform/fs/WindowsText.h"

#include <fcntl.h>
#include <io.h>

FILE* OpenRegularFile(const char* path) {
    const HANDLE handle = ::CreateFileW(WideFromNarrow(path).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return nullptr;
    BY_HANDLE_FILE_INFORMATION information;
    if (::GetFileType(handle) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandle(handle, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ::CloseHandle(handle);
        return nullptr;
    }
    // From here on the stream owns the handle.
    const int descriptor =
        ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_TEXT);
    if (descriptor < 0) {
        ::CloseHandle(handle);
        return nullptr;
    }
    FILE* file = ::_fdopen(descriptor, "r");
    if (!file)
        ::_close(descriptor);
    return file;
}
