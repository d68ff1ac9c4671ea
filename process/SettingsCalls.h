#pragma once
// The window's settings file: read once at start-up into the settings
// variables and the encoder limits of liveCommand, rewritten whole by
// "Exit And Save". The file is ZAVK_Quad_Encoder.ini in the working directory
// unless the command line named another.

#include "settings/KeywordReader.h"
#include "settings/SettingsFile.h"

#include <string>

// The process's one keyword reader, which LoadSettings works with.
extern CKeywordReader keywordReader;

// Fills the settings variables and the encoder limits of liveCommand from the
// file; whatever the file lacks keeps its value.
void LoadSettings();
// The same from a file named by a program's command line.
void LoadSettingsFrom(const char* path);

// The whole text a save writes: the window's values, kept in liveCommand, as
// the ALT set, and the ALT set read at start-up as the DEF set.
std::string ComposeSettingsText();

// Writes the whole file from liveCommand and the settings read at start-up.
// The old file is replaced in one step, or left exactly as it was.
SaveResult SaveSettings();

// The file that LoadSettings reads and SaveSettings writes.
const std::string& SettingsFilePath();
// From now on the settings live in path; with makeFolderOnSave, a save first
// makes its folder (SettingsLocation.h).
void UseSettingsFile(const std::string& path, bool makeFolderOnSave = false);
// Back to ZAVK_Quad_Encoder.ini in the working directory.
void UseWorkingDirectorySettingsFile();
