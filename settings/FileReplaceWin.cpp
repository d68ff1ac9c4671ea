// Replacing a file's content on Windows; FileReplace.cpp does it with POSIX
// calls. The new file is written beside the old one, flushed to the disk, and
// moved over it by MoveFileExW: on one volume that is a single rename that
// replaces the old file, and with write-through it is on the disk when the
// call returns. (ReplaceFileW would keep more of the old file's metadata, but
// it needs the old file to exist and can fail half-way, leaving it under a
// backup name.)

#include "settings/FileReplace.h"

#include "platform/fs/Paths.h"
#include "platform/fs/WindowsText.h"

#include <algorithm>
#include <random>

namespace {

std::string Because(DWORD error) {
    return " (" + SystemErrorText(error) + ")";
}

struct Place {
    std::string folder;
    std::string file;
};

// Where the file lies, named so that the operator can find it.
Place PlaceOf(const std::string& path) {
    const std::string absolute = AbsolutePath(path);
    return {"the folder " + FolderOf(absolute), absolute};
}

// Where another program (a virus scanner, an indexer, an editor) holds the file
// open for a moment, the move is refused; it is tried again for about a second.
constexpr int MOVE_ATTEMPTS = 20;
constexpr DWORD MOVE_RETRY_MS = 50;

bool MayPassSoon(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
           error == ERROR_ACCESS_DENIED;
}

// Whether the file refuses to be written: read-only, or denied to this user.
// Other failures to open it are left to the move, which reports them.
bool RefusesWriting(const std::wstring& file, DWORD attributes, DWORD& error) {
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        error = ERROR_ACCESS_DENIED;
        return true;
    }
    const HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        ::CloseHandle(handle);
        return false;
    }
    error = ::GetLastError();
    return error == ERROR_ACCESS_DENIED;
}

// A new file beside target, under a name nobody else has.
HANDLE CreateBeside(const std::string& target, std::wstring& name) {
    static constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> letter(0, sizeof LETTERS - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string narrow = target + ".";
        for (int n = 0; n < 6; ++n)
            narrow += LETTERS[letter(random)];
        name = WideFromNarrow(narrow);
        const HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                            FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS)
            return handle;
    }
    return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, std::string_view content) {
    while (!content.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size(), 1 << 20));
        DWORD written = 0;
        if (!::WriteFile(file, content.data(), chunk, &written, nullptr))
            return false;
        if (written == 0) {
            ::SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        content.remove_prefix(written);
    }
    return true;
}

bool MoveOver(const std::wstring& from, const std::wstring& to, DWORD& error) {
    for (int attempt = 1;; ++attempt) {
        if (::MoveFileExW(from.c_str(), to.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        error = ::GetLastError();
        if (attempt == MOVE_ATTEMPTS || !MayPassSoon(error))
            return false;
        ::Sleep(MOVE_RETRY_MS);
    }
}

} // namespace

bool ReplaceFileContent(const std::string& path, std::string_view content, std::string& reason) {
    const std::wstring target = WideFromNarrow(path);
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        reason = PlaceOf(path).file + " is a folder, not a regular file";
        return false;
    }
    // A write-protected file stays protected, as it would for a write in place.
    DWORD error = 0;
    if (exists && RefusesWriting(target, attributes, error)) {
        reason = PlaceOf(path).file + " is not writable" + Because(error);
        return false;
    }

    std::wstring temporary;
    const HANDLE file = CreateBeside(path, temporary);
    if (file == INVALID_HANDLE_VALUE) {
        reason = PlaceOf(path).folder + " is not writable" + Because(::GetLastError());
        return false;
    }
    bool written = WriteAll(file, content) && ::FlushFileBuffers(file);
    error = ::GetLastError();
    if (!::CloseHandle(file) && written) {
        written = false;
        error = ::GetLastError();
    }
    if (!written) {
        ::DeleteFileW(temporary.c_str());
        reason = "writing to " + PlaceOf(path).folder + " failed" + Because(error);
        return false;
    }

    if (!MoveOver(temporary, target, error)) {
        ::DeleteFileW(temporary.c_str());
        reason = PlaceOf(path).file + " could not be replaced" + Because(error);
        return false;
    }
    return true;
}
