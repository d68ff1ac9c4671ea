#include "settings/SettingsLocation.h"

#include "platform/fs/Paths.h"
#include "platform/fs/PrivateFolder.h"
#include "settings/SettingsFile.h"

namespace {

constexpr const char* USER_SETTINGS_FOLDER = "zavk-encoder-config";

struct Location {
    std::string path = SETTINGS_FILE_NAME;
    bool makeFolderOnSave = false;
};

Location location;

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

std::string UserSettingsFilePath(const ConfigFolderVariables& variables) {
    const std::string folder = UserConfigFolder(variables);
    if (folder.empty())
        return {};
    return AbsolutePath(folder + "/" + USER_SETTINGS_FOLDER + "/" + SETTINGS_FILE_NAME);
}

bool MakeSettingsFolder(std::string& reason) {
    return !location.makeFolderOnSave || MakePrivateFoldersFor(location.path, reason);
}
