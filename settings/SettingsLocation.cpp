#include "settings/SettingsLocation.h"

#include "settings/SettingsFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>

namespace {

constexpr const char* USER_SETTINGS_FOLDER = "zavk-encoder-config";

struct Location {
    std::string path = SETTINGS_FILE_NAME;
    bool makeFolderOnSave = false;
};

Location location;

bool IsAbsoluteFolder(const char* folder) {
    return folder && folder[0] == '/';
}

} // namespace

const std::string& SettingsFilePath() {
    return location.path;
}

void UseSettingsFile(const std::string& path, bool makeFolderOnSave) {
    location = {path, makeFolderOnSave};
}

void UseWorkingDirectorySettingsFile() {
    location = {};
}

std::string UserSettingsFilePath(const char* xdgConfigHome, const char* home) {
    std::filesystem::path folder;
    if (IsAbsoluteFolder(xdgConfigHome))
        folder = xdgConfigHome;
    else if (IsAbsoluteFolder(home))
        folder = std::filesystem::path(home) / ".config";
    else
        return {};
    return (folder / USER_SETTINGS_FOLDER / SETTINGS_FILE_NAME).lexically_normal().string();
}

bool MakeSettingsFolder(std::string& reason) {
    if (!location.makeFolderOnSave)
        return true;
    // Each missing level in turn, so that every folder made is private.
    std::filesystem::path folder;
    for (const auto& part : std::filesystem::path(location.path).parent_path()) {
        folder /= part;
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            reason = "the folder " + folder.string() + " could not be made (" +
                     std::strerror(errno) + ")";
            return false;
        }
    }
    return true;
}
