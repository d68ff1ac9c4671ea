// The save's file calls on Windows; FileCalls.cpp holds the POSIX ones. The
// new file is flushed to the disk; ReplaceFileW then swaps it in for the old
// file, which keeps the old one's permissions (its access list), attributes
// and creation time, as the POSIX save keeps permissions and owner; without a
// backup name it leaves the old file in place whenever it fails. A file that
// did not exist, or one on a file system without that swap, is moved into
// place by MoveFileExW with write-through.

#include "platform/fs/FileCalls.h"

#include "platform/fs/Paths.h"
#include "platform/fs/WindowsText.h"

#include <algorithm>

namespace {

HANDLE HandleOf(FileHandle file) {
    return reinterpret_cast<HANDLE>(file);
}

FileHandle FileOf(HANDLE handle) {
    return handle == INVALID_HANDLE_VALUE ? NO_FILE : reinterpret_cast<FileHandle>(handle);
}

// Where another program (a virus scanner, an indexer, an editor) holds the file
// open for a moment, the swap is refused; it is tried again for about a second.
constexpr int SWAP_ATTEMPTS = 20;
constexpr DWORD SWAP_RETRY_MS = 50;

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

} // namespace

FileError LastFileError() {
    return ::GetLastError();
}

std::string FileErrorText(FileError error) {
    return SystemErrorText(static_cast<DWORD>(error));
}

FilePlace PlaceOf(const std::string& path) {
    const std::string absolute = AbsolutePath(path);
    return {"the folder " + FolderOf(absolute), absolute};
}

std::string SaveTarget(const std::string& path) {
    return path;
}

ExistingFile InspectFile(const std::string& path) {
    const std::wstring file = WideFromNarrow(path);
    const DWORD attributes = ::GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return {};
    ExistingFile existing{FileKind::Regular, 1, attributes};
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        existing.kind = FileKind::Folder;
        return existing;
    }
    // A file that cannot be opened to look at counts as one on a disk.
    const HANDLE handle =
        ::CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return existing;
    BY_HANDLE_FILE_INFORMATION information;
    if (::GetFileType(handle) != FILE_TYPE_DISK)
        existing.kind = FileKind::Device;
    else if (::GetFileInformationByHandle(handle, &information))
        existing.links = information.nNumberOfLinks;
    ::CloseHandle(handle);
    return existing;
}

// Read-only, or denied to this user.
bool RefusesWriting(const std::string& path, const ExistingFile& file, FileError& error) {
    if (file.permissions & FILE_ATTRIBUTE_READONLY) {
        error = ERROR_ACCESS_DENIED;
        return true;
    }
    const HANDLE handle = ::CreateFileW(WideFromNarrow(path).c_str(), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        ::CloseHandle(handle);
        return false;
    }
    error = ::GetLastError();
    return error == ERROR_ACCESS_DENIED;
}

FileHandle CreateNewFile(const std::string& path, bool) {
    return FileOf(::CreateFileW(WideFromNarrow(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
}

std::string_view TemporaryNameLetters() {
    return "abcdefghijklmnopqrstuvwxyz0123456789";
}

bool NameTaken(FileError error) {
    return error == ERROR_FILE_EXISTS;
}

bool FolderRefusesNewFile(FileError error) {
    return error == ERROR_ACCESS_DENIED;
}

// The swap keeps the old file's access list and attributes.
bool TakeOverAttributes(FileHandle, const ExistingFile&) {
    return true;
}

FileHandle OpenForRewrite(const std::string& path) {
    return FileOf(::CreateFileW(WideFromNarrow(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
}

bool WriteSome(FileHandle file, std::string_view content, std::size_t& written) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size(), 1 << 20));
    DWORD count = 0;
    if (!::WriteFile(HandleOf(file), content.data(), chunk, &count, nullptr))
        return false;
    if (count == 0) {
        ::SetLastError(ERROR_WRITE_FAULT);
        return false;
    }
    written = count;
    return true;
}

bool ReadSome(FileHandle file, char* buffer, std::size_t size, std::size_t& count) {
    DWORD got = 0;
    if (!::ReadFile(HandleOf(file), buffer, static_cast<DWORD>(size), &got, nullptr))
        return false;
    count = got;
    return true;
}

bool Rewind(FileHandle file) {
    LARGE_INTEGER start{};
    return ::SetFilePointerEx(HandleOf(file), start, nullptr, FILE_BEGIN);
}

bool EndFileAt(FileHandle file, std::size_t) {
    return ::SetEndOfFile(HandleOf(file));
}

bool FlushToDisk(FileHandle file) {
    return ::FlushFileBuffers(HandleOf(file));
}

bool CloseFile(FileHandle file) {
    return ::CloseHandle(HandleOf(file));
}

void RemoveFile(const std::string& path) {
    ::DeleteFileW(WideFromNarrow(path).c_str());
}

SwapOutcome SwapIn(const std::string& from, const std::string& to, bool replacing,
                   FileError& error) {
    const std::wstring source = WideFromNarrow(from);
    const std::wstring target = WideFromNarrow(to);
    DWORD code = 0;
    for (int attempt = 1;; ++attempt) {
        if (SwapInOnce(source, target, replacing, code))
            return SwapOutcome::Swapped;
        if (attempt == SWAP_ATTEMPTS || !MayPassSoon(code))
            break;
        ::Sleep(SWAP_RETRY_MS);
    }
    error = code;
    return SwapOutcome::Failed;
}
