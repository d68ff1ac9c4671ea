#include "platform/fs/PrivateFolder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>

bool MakePrivateFoldersFor(const std::string& filePath, std::string& reason) {
    // Each missing level in turn, so that every folder made is private.
    std::filesystem::path folder;
    for (const auto& part : std::filesystem::path(filePath).parent_path()) {
        folder /= part;
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            reason = "the folder " + folder.string() + " could not be made (" +
                     std::strerror(errno) + ")";
            return false;
        }
    }
    return true;
}
