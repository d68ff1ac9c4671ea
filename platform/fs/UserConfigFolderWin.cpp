#include "platform/fs/UserConfigFolder.h"

#include <cstdlib>

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// A drive's folder (C:\Users\op) or a share's (\\server\profiles\op); not one
// relative to the current drive or folder.
bool IsAbsoluteFolder(const char* folder) {
    if (!folder)
        return false;
    const bool drive =
        ((folder[0] >= 'A' && folder[0] <= 'Z') || (folder[0] >= 'a' && folder[0] <= 'z')) &&
        folder[1] == ':' && IsSeparator(folder[2]);
    const bool share =
        IsSeparator(folder[0]) && IsSeparator(folder[1]) && folder[2] && !IsSeparator(folder[2]);
    return drive || share;
}

} // namespace

ConfigFolderVariables ProcessConfigFolderVariables() {
    return {nullptr, nullptr, std::getenv("APPDATA")};
}

std::string UserConfigFolder(const ConfigFolderVariables& variables) {
    return IsAbsoluteFolder(variables.appData) ? variables.appData : "";
}

const char* NoConfigFolderReason() {
    return "APPDATA names no folder";
}

const char* UserConfigFolderName() {
    return "%APPDATA%";
}
