#pragma once
// The settings file (ZAVK_Quad_Encoder.ini in the working directory unless
// SettingsLocation.h says otherwise): read once at start-up, rewritten whole
// by "Exit And Save".

#include <string>

constexpr const char* SETTINGS_FILE_NAME = "ZAVK_Quad_Encoder.ini";

// Fills the settings variables and the encoder limits of liveCommand from the
// file; whatever the file lacks keeps its value.
void LoadSettings();
// The same from a file named by a program's command line.
void LoadSettingsFrom(const char* path);

struct SaveResult {
    bool saved;
    std::string reason; // why not, in words for the operator
};

// The whole text a save writes: the window's values, kept in liveCommand, as
// the ALT set, and the ALT set read at start-up as the DEF set.
std::string ComposeSettingsText();

// Writes the whole file from liveCommand and the settings read at start-up.
// The old file is replaced in one step, or left exactly as it was.
SaveResult SaveSettings();
