#include "settings/FileReplace.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Because(int error) {
    return std::string(" (") + std::strerror(error) + ")";
}

// Where the file lies, named so that the operator can find it.
struct Place {
    std::string folder;
    std::string file;
};

Place PlaceOf(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        return {"the working folder", path};
    const std::filesystem::path normal = absolute.lexically_normal();
    return {"the folder " + normal.parent_path().string(), normal.string()};
}

std::string ResolvedTarget(const std::string& path) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return path;
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved)
        return path; // a dangling link is replaced by the file itself
    std::string target = resolved;
    std::free(resolved);
    return target;
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "another kind of file";
}

bool WriteAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = write(descriptor, content.data(), content.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        content.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool ReadAll(int descriptor, std::string& content) {
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        if (count == 0)
            return true;
        content.append(buffer, static_cast<size_t>(count));
    }
}

// The file becomes exactly content, on the disk.
bool WriteWhole(int descriptor, std::string_view content) {
    return lseek(descriptor, 0, SEEK_SET) == 0 && WriteAll(descriptor, content) &&
           ftruncate(descriptor, static_cast<off_t>(content.size())) == 0 && fsync(descriptor) == 0;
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

// A new file beside target, under a name nobody else has. The system applies
// the process's file creation mask to mode.
int CreateBeside(const std::string& target, mode_t mode, std::string& name) {
    static constexpr char LETTERS[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    std::uniform_int_distribution<size_t> letter(0, sizeof LETTERS - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".";
        for (int n = 0; n < 6; ++n)
            name += LETTERS[letter(random)];
        const int descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

// The old file's owner where the process may give the file away (as root),
// else at least its group; whether either was kept.
bool KeepOwner(int descriptor, const struct stat& old) {
    return fchown(descriptor, old.st_uid, old.st_gid) == 0 ||
           fchown(descriptor, static_cast<uid_t>(-1), old.st_gid) == 0;
}

// Owner and group where the process may set them (else the file is the
// process's own), then the permissions, which a change of owner clears in part.
bool TakeOverAttributes(int descriptor, const struct stat& old) {
    KeepOwner(descriptor, old);
    return fchmod(descriptor, old.st_mode & 07777) == 0;
}

// Where the folder lets no new file be made or swapped in.
bool FolderRefuses(int error) {
    return error == EACCES || error == EPERM;
}

enum class Outcome { SAVED, FAILED, FOLDER_REFUSES };

Outcome SaveBeside(const std::string& target, const struct stat* old, std::string_view content,
                   std::string& reason) {
    std::string temporary;
    const int descriptor = CreateBeside(target, old ? 0600 : 0666, temporary);
    if (descriptor < 0) {
        if (old && FolderRefuses(errno))
            return Outcome::FOLDER_REFUSES;
        reason = PlaceOf(target).folder + " is not writable" + Because(errno);
        return Outcome::FAILED;
    }

    bool written = (!old || TakeOverAttributes(descriptor, *old)) &&
                   WriteAll(descriptor, content) && fsync(descriptor) == 0;
    int error = errno;
    if (close(descriptor) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        unlink(temporary.c_str());
        reason = "writing to " + PlaceOf(target).folder + " failed" + Because(error);
        return Outcome::FAILED;
    }

    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
        unlink(temporary.c_str());
        if (old && FolderRefuses(error))
            return Outcome::FOLDER_REFUSES;
        reason = PlaceOf(target).file + " could not be replaced" + Because(error);
        return Outcome::FAILED;
    }
    SyncDirectoryOf(target);
    return Outcome::SAVED;
}

bool RewriteInPlace(const std::string& target, std::string_view content, std::string& reason) {
    const std::string file = PlaceOf(target).file;
    const int descriptor = open(target.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        reason = file + " could not be opened to rewrite it" + Because(errno);
        return false;
    }
    // The old text, to write back should the new one fail.
    std::string old;
    if (!ReadAll(descriptor, old)) {
        const int error = errno;
        close(descriptor);
        reason = file + " could not be read before rewriting it" + Because(error);
        return false;
    }

    if (!WriteWhole(descriptor, content)) {
        const int error = errno;
        const bool restored = WriteWhole(descriptor, old);
        close(descriptor);
        reason = "writing " + file + " failed" + Because(error) +
                 (restored ? "; its old content was written back"
                           : "; its old content could not be written back");
        return false;
    }
    if (close(descriptor) != 0) {
        reason = "writing " + file + " failed" + Because(errno);
        return false;
    }
    return true;
}

} // namespace

bool ReplaceFileContent(const std::string& path, std::string_view content, std::string& reason) {
    const std::string target = ResolvedTarget(path);
    struct stat old;
    const bool exists = stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        reason = PlaceOf(target).file + " is " + KindOf(old.st_mode) + ", not a regular file";
        return false;
    }
    // A write-protected file stays protected, as it would for a write in place.
    if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        reason = PlaceOf(target).file + " is not writable" + Because(errno);
        return false;
    }
    // Its other names must go on naming the new content.
    if (exists && old.st_nlink > 1)
        return RewriteInPlace(target, content, reason);

    switch (SaveBeside(target, exists ? &old : nullptr, content, reason)) {
    case Outcome::SAVED:
        return true;
    case Outcome::FOLDER_REFUSES:
        return RewriteInPlace(target, content, reason);
    case Outcome::FAILED:
        break;
    }
    return false;
}
