// Replacing a file's content on Windows; FileReplace.cpp does it with POSIX
// calls. The new file is written beside the old one and flushed to the disk.
// ReplaceFileW then swaps it in for the old file, which keeps the old one's
// permissions (its access list), attributes and creation time, as the POSIX
// save keeps permissions and owner; without a backup name it leaves the old
// file in place whenever it fails. A file that did not exist, or one on a
// file system without that swap, is moved into place by MoveFileExW with
// write-through. A file with further hard links is
// rewritten in place, and so is one whose folder takes no new file.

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
// open for a moment, the swap is refused; it is tried again for about a second.
constexpr int SWAP_ATTEMPTS = 20;
constexpr DWORD SWAP_RETRY_MS = 50;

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

// ReplaceFileW reports a held file as a failure to remove the old one.
bool MayPassSoon(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
           error == ERROR_ACCESS_DENIED || error == ERROR_UNABLE_TO_REMOVE_REPLACED;
}

// Where the file system offers no swap (some network shares, and Wine) the
// new file is moved over the old one, which is as atomic on one volume; so it
// is where the swap took the old file away but could not rename the new one.
bool SwapInOnce(const std::wstring& from, const std::wstring& to, bool replacing, DWORD& error) {
    if (replacing) {
        if (::ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                           nullptr, nullptr))
            return true;
        error = ::GetLastError();
        if (MayPassSoon(error))
            return false;
    }
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replacing ? MOVEFILE_REPLACE_EXISTING : 0);
    if (::MoveFileExW(from.c_str(), to.c_str(), flags))
        return true;
    error = ::GetLastError();
    return false;
}

bool SwapIn(const std::wstring& from, const std::wstring& to, bool replacing, DWORD& error) {
    for (int attempt = 1;; ++attempt) {
        if (SwapInOnce(from, to, replacing, error))
            return true;
        if (attempt == SWAP_ATTEMPTS || !MayPassSoon(error))
            return false;
        ::Sleep(SWAP_RETRY_MS);
    }
}

// The file becomes exactly content, on the disk.
bool WriteWhole(HANDLE file, std::string_view content) {
    LARGE_INTEGER start{};
    return ::SetFilePointerEx(file, start, nullptr, FILE_BEGIN) && WriteAll(file, content) &&
           ::SetEndOfFile(file) && ::FlushFileBuffers(file);
}

bool ReadAll(HANDLE file, std::string& content) {
    char buffer[4096];
    for (;;) {
        DWORD count = 0;
        if (!::ReadFile(file, buffer, sizeof buffer, &count, nullptr))
            return false;
        if (count == 0)
            return true;
        content.append(buffer, count);
    }
}

bool RewriteInPlace(const std::string& path, std::string_view content, std::string& reason) {
    const std::string file = PlaceOf(path).file;
    const HANDLE handle =
        ::CreateFileW(WideFromNarrow(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        reason = file + " could not be opened to rewrite it" + Because(::GetLastError());
        return false;
    }
    // The old text, to write back should the new one fail.
    std::string old;
    if (!ReadAll(handle, old)) {
        const DWORD error = ::GetLastError();
        ::CloseHandle(handle);
        reason = file + " could not be read before rewriting it" + Because(error);
        return false;
    }
    if (!WriteWhole(handle, content)) {
        const DWORD error = ::GetLastError();
        const bool restored = WriteWhole(handle, old);
        ::CloseHandle(handle);
        reason = "writing " + file + " failed" + Because(error) +
                 (restored ? "; its old content was written back"
                           : "; its old content could not be written back");
        return false;
    }
    if (!::CloseHandle(handle)) {
        reason = "writing " + file + " failed" + Because(::GetLastError());
        return false;
    }
    return true;
}

// What is at an existing path, as far as the save must know.
struct Existing {
    bool disk = true; // a file on a disk, not a device or a pipe
    DWORD links = 1;  // its names: further ones must go on naming the new content
};

Existing Inspect(const std::wstring& file) {
    Existing existing;
    const HANDLE handle =
        ::CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return existing;
    existing.disk = ::GetFileType(handle) == FILE_TYPE_DISK;
    BY_HANDLE_FILE_INFORMATION information;
    if (existing.disk && ::GetFileInformationByHandle(handle, &information))
        existing.links = information.nNumberOfLinks;
    ::CloseHandle(handle);
    return existing;
}

enum class Outcome { SAVED, FAILED, FOLDER_REFUSES };

Outcome SaveBeside(const std::string& path, bool exists, std::string_view content,
                   std::string& reason) {
    std::wstring temporary;
    const HANDLE file = CreateBeside(path, temporary);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (exists && error == ERROR_ACCESS_DENIED)
            return Outcome::FOLDER_REFUSES;
        reason = PlaceOf(path).folder + " is not writable" + Because(error);
        return Outcome::FAILED;
    }
    bool written = WriteAll(file, content) && ::FlushFileBuffers(file);
    DWORD error = ::GetLastError();
    if (!::CloseHandle(file) && written) {
        written = false;
        error = ::GetLastError();
    }
    if (!written) {
        ::DeleteFileW(temporary.c_str());
        reason = "writing to " + PlaceOf(path).folder + " failed" + Because(error);
        return Outcome::FAILED;
    }
    if (!SwapIn(temporary, WideFromNarrow(path), exists, error)) {
        ::DeleteFileW(temporary.c_str());
        reason = PlaceOf(path).file + " could not be replaced" + Because(error);
        return Outcome::FAILED;
    }
    return Outcome::SAVED;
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
    const Existing existing = exists ? Inspect(target) : Existing{};
    if (!existing.disk) {
        reason = PlaceOf(path).file + " is a device, not a regular file";
        return false;
    }
    // A write-protected file stays protected, as it would for a write in place.
    DWORD error = 0;
    if (exists && RefusesWriting(target, attributes, error)) {
        reason = PlaceOf(path).file + " is not writable" + Because(error);
        return false;
    }
    if (existing.links > 1)
        return RewriteInPlace(path, content, reason);

    switch (SaveBeside(path, exists, content, reason)) {
    case Outcome::SAVED:
        return true;
    case Outcome::FOLDER_REFUSES:
        return RewriteInPlace(path, content, reason);
    case Outcome::FAILED:
        break;
    }
    return false;
}
