#include "platform/fs/OwnerOnlyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

std::string ModeText(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

OwnerOnlyText Failed(OwnerOnlyText::Problem problem, std::string detail) {
    return {problem, {}, std::move(detail)};
}

} // namespace

OwnerOnlyText ReadOwnerOnlyFile(const std::string& path, std::size_t maxBytes) {
    using Problem = OwnerOnlyText::Problem;
    // Without O_NONBLOCK the open of a pipe waits for a writer.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return Failed(Problem::CannotRead, std::strerror(errno));
    struct stat status {};
    OwnerOnlyText result;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        result = Failed(Problem::NotRegular, {});
    } else if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        result = Failed(Problem::OpenToOthers, ModeText(status.st_mode));
    } else {
        char buffer[512];
        ssize_t read = 0;
        while (result.text.size() < maxBytes &&
               (read = ::read(descriptor, buffer, sizeof buffer)) > 0)
            result.text.append(buffer, static_cast<std::size_t>(read));
        if (read < 0)
            result = Failed(Problem::CannotRead, std::strerror(errno));
        else if (result.text.size() > maxBytes)
            result.text.resize(maxBytes);
    }
    close(descriptor);
    return result;
}
