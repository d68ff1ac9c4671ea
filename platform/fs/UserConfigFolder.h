#pragma once
// The folder that holds a user's own configuration: %APPDATA% on Windows;
// elsewhere $XDG_CONFIG_HOME, or $HOME/.config where that is unset, empty or
// relative. UserConfigFolder.cpp holds the rule of POSIX systems,
// UserConfigFolderWin.cpp that of Windows; the build takes one of the two.

#include <string>

// The environment variables that place the folder; null when unset.
struct ConfigFolderVariables {
    const char* xdgConfigHome;
    const char* home;
    const char* appData = nullptr;
};

// This process's own.
ConfigFolderVariables ProcessConfigFolderVariables();

// The folder, or empty when the variables name no absolute folder.
std::string UserConfigFolder(const ConfigFolderVariables& variables);

// The folder as a user names it, for help texts.
const char* UserConfigFolderName();
// Why UserConfigFolder is empty, in words.
const char* NoConfigFolderReason();
