#pragma once
// Where the settings file lives. Unless told otherwise it is
// ZAVK_Quad_Encoder.ini in the working directory; the command line may name
// another file, or the one in the user's configuration folder.

#include "platform/fs/UserConfigFolder.h"

#include <string>

// The file that LoadSettings reads and SaveSettings writes.
const std::string& SettingsFilePath();

// From now on the settings live in path. With makeFolderOnSave, a save first
// makes the file's folder and any missing parents, readable by the user alone;
// nothing is made before that.
void UseSettingsFile(const std::string& path, bool makeFolderOnSave = false);

// Back to ZAVK_Quad_Encoder.ini in the working directory.
void UseWorkingDirectorySettingsFile();

// The user's own file, zavk-encoder-config/ZAVK_Quad_Encoder.ini in the user's
// configuration folder (UserConfigFolder.h): $XDG_CONFIG_HOME or ~/.config, or
// %APPDATA% on Windows. Empty when the variables name no folder.
std::string UserSettingsFilePath(const ConfigFolderVariables& variables);

// Makes the settings file's folder if UseSettingsFile asked for it and it is
// missing. On failure, reason says why in words for the operator.
bool MakeSettingsFolder(std::string& reason);
