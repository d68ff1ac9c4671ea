#pragma once
// Where a settings file lives. Unless told otherwise it is
// ZAVK_Quad_Encoder.ini in the working directory; a command line may name
// another file, or the one in the user's configuration folder.

#include "platform/fs/UserConfigFolder.h"

#include <string>

constexpr const char* SETTINGS_FILE_NAME = "ZAVK_Quad_Encoder.ini";

struct SettingsLocation {
    std::string path = SETTINGS_FILE_NAME;
    // A save first makes the file's folder and any missing parents, readable
    // by the user alone; nothing is made before that.
    bool makeFolderOnSave = false;
};

// The user's own file, zavk-encoder-config/ZAVK_Quad_Encoder.ini in the user's
// configuration folder (UserConfigFolder.h): $XDG_CONFIG_HOME or ~/.config, or
// %APPDATA% on Windows. Empty when the variables name no folder.
std::string UserSettingsFilePath(const ConfigFolderVariables& variables);

// Makes the settings file's folder if the location asks for it and it is
// missing. On failure, reason says why in words for the operator.
bool MakeSettingsFolder(const SettingsLocation& location, std::string& reason);
