#pragma once
// Where the settings file lives. Unless told otherwise it is
// ZAVK_Quad_Encoder.ini in the working directory; the command line may name
// another file, or the one in the user's configuration folder.

#include <string>

// The file that LoadSettings reads and SaveSettings writes.
const std::string& SettingsFilePath();

// From now on the settings live in path. With makeFolderOnSave, a save first
// makes the file's folder and any missing parents, readable by the user alone;
// nothing is made before that.
void UseSettingsFile(const std::string& path, bool makeFolderOnSave = false);

// Back to ZAVK_Quad_Encoder.ini in the working directory.
void UseWorkingDirectorySettingsFile();

// The user's own file: $XDG_CONFIG_HOME/zavk-encoder-config/ZAVK_Quad_Encoder.ini,
// where an XDG_CONFIG_HOME that is unset, empty or relative means $HOME/.config.
// Empty when neither variable names an absolute folder.
std::string UserSettingsFilePath(const char* xdgConfigHome, const char* home);

// Makes the settings file's folder if UseSettingsFile asked for it and it is
// missing. On failure, reason says why in words for the operator.
bool MakeSettingsFolder(std::string& reason);
