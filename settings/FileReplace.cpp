#include "settings/FileReplace.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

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

// The old file's permissions, or those a newly created file would get.
mode_t NewFileMode(const std::string& target) {
    struct stat status;
    if (stat(target.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        return status.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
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

bool ReplaceFileContent(const std::string& path, std::string_view content, std::string& reason) {
    const std::string target = ResolvedTarget(path);
    // A write-protected file stays protected, as it would for a write in place.
    if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT) {
        reason = PlaceOf(target).file + " is not writable" + Because(errno);
        return false;
    }
    std::string temporary = target + ".XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) {
        reason = PlaceOf(target).folder + " is not writable" + Because(errno);
        return false;
    }

    bool written = fchmod(descriptor, NewFileMode(target)) == 0 && WriteAll(descriptor, content) &&
                   fsync(descriptor) == 0;
    int error = errno;
    if (close(descriptor) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        unlink(temporary.c_str());
        reason = "writing to " + PlaceOf(target).folder + " failed" + Because(error);
        return false;
    }

    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
        unlink(temporary.c_str());
        reason = PlaceOf(target).file + " could not be replaced" + Because(error);
        return false;
    }
    SyncDirectoryOf(target);
    return true;
}
