// The save's file calls on POSIX systems; FileCallsWin.cpp holds the
// Windows ones.

#include "platform/fs/FileCalls.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int DescriptorOf(FileHandle file) {
    return static_cast<int>(file);
}

FileKind KindOf(mode_t mode) {
    if (S_ISREG(mode))
        return FileKind::Regular;
    if (S_ISDIR(mode))
        return FileKind::Folder;
    if (S_ISFIFO(mode))
        return FileKind::NamedPipe;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return FileKind::Device;
    if (S_ISSOCK(mode))
        return FileKind::Socket;
    return FileKind::Other;
}

// Where the folder lets no new file be made or swapped in.
bool FolderRefuses(FileError error) {
    return error == EACCES || error == EPERM;
}

// So that the rename itself survives a power cut. The file is in place
// already, so a failure here changes nothing the caller could act on.
void SyncDirectoryOf(const std::string& target) {
    std::string directory = std::filesystem::path(target).parent_path().string();
    if (directory.empty())
        directory = ".";
    const int descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

} // namespace

FileError LastFileError() {
    return static_cast<FileError>(errno);
}

std::string FileErrorText(FileError error) {
    return std::strerror(static_cast<int>(error));
}

FilePlace PlaceOf(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        return {"the working folder", path};
    const std::filesystem::path normal = absolute.lexically_normal();
    return {"the folder " + normal.parent_path().string(), normal.string()};
}

std::string SaveTarget(const std::string& path) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return path;
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved)
        return path;
    std::string target = resolved;
    std::free(resolved);
    return target;
}

ExistingFile InspectFile(const std::string& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0)
        return {};
    return {KindOf(status.st_mode), static_cast<uint32_t>(status.st_nlink),
            static_cast<uint32_t>(status.st_mode), static_cast<uint32_t>(status.st_uid),
            static_cast<uint32_t>(status.st_gid)};
}

bool RefusesWriting(const std::string& path, const ExistingFile&, FileError& error) {
    if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0)
        return false;
    error = LastFileError();
    return true;
}

FileHandle CreateNewFile(const std::string& path, bool replacing) {
    // The system applies the process's file creation mask to the mode.
    const int descriptor =
        open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
    return descriptor >= 0 ? descriptor : NO_FILE;
}

std::string_view TemporaryNameLetters() {
    return "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
}

bool NameTaken(FileError error) {
    return error == EEXIST;
}

bool FolderRefusesNewFile(FileError error) {
    return FolderRefuses(error);
}

namespace {
// The old file's owner where the process may give the file away (as root),
// else at least its group; whether either was kept.
bool KeepOwner(int descriptor, const ExistingFile& old) {
    return fchown(descriptor, old.owner, old.group) == 0 ||
           fchown(descriptor, static_cast<uid_t>(-1), old.group) == 0;
}
} // namespace

// Owner and group where the process may set them (else the file is the
// process's own), then the permissions, which a change of owner clears in part.
bool TakeOverAttributes(FileHandle file, const ExistingFile& old) {
    KeepOwner(DescriptorOf(file), old);
    return fchmod(DescriptorOf(file), old.permissions & 07777) == 0;
}

FileHandle OpenForRewrite(const std::string& path) {
    const int descriptor = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    return descriptor >= 0 ? descriptor : NO_FILE;
}

bool WriteSome(FileHandle file, std::string_view content, std::size_t& written) {
    for (;;) {
        const ssize_t count = write(DescriptorOf(file), content.data(), content.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count == 0)
            errno = EIO;
        if (count <= 0)
            return false;
        written = static_cast<std::size_t>(count);
        return true;
    }
}

bool ReadSome(FileHandle file, char* buffer, std::size_t size, std::size_t& count) {
    for (;;) {
        const ssize_t got = read(DescriptorOf(file), buffer, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        count = static_cast<std::size_t>(got);
        return true;
    }
}

bool Rewind(FileHandle file) {
    return lseek(DescriptorOf(file), 0, SEEK_SET) == 0;
}

bool EndFileAt(FileHandle file, std::size_t size) {
    return ftruncate(DescriptorOf(file), static_cast<off_t>(size)) == 0;
}

bool FlushToDisk(FileHandle file) {
    return fsync(DescriptorOf(file)) == 0;
}

bool CloseFile(FileHandle file) {
    return close(DescriptorOf(file)) == 0;
}

void RemoveFile(const std::string& path) {
    unlink(path.c_str());
}

SwapOutcome SwapIn(const std::string& from, const std::string& to, bool, FileError& error) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        error = LastFileError();
        return FolderRefuses(error) ? SwapOutcome::FolderRefuses : SwapOutcome::Failed;
    }
    SyncDirectoryOf(to);
    return SwapOutcome::Swapped;
}
