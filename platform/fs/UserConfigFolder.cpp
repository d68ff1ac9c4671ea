#include "platform/fs/UserConfigFolder.h"

#include <cstdlib>
#include <filesystem>

namespace {

bool IsAbsoluteFolder(const char* folder) {
    return folder && folder[0] == '/';
}

} // namespace

ConfigFolderVariables ProcessConfigFolderVariables() {
    return {std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")};
}

std::string UserConfigFolder(const ConfigFolderVariables& variables) {
    if (IsAbsoluteFolder(variables.xdgConfigHome))
        return variables.xdgConfigHome;
    if (IsAbsoluteFolder(variables.home))
        return (std::filesystem::path(variables.home) / ".config").string();
    return {};
}

const char* NoConfigFolderReason() {
    return "neither XDG_CONFIG_HOME nor HOME names a folder";
}

const char* UserConfigFolderName() {
    return "$XDG_CONFIG_HOME (default ~/.config)";
}
