#pragma once
// The settings file: read into a settings record and a command's encoder
// limits, and written whole from them.

#include "settings/KeywordReader.h"
#include "settings/Settings.h"
#include "settings/SettingsLocation.h"
#include "wire/Datagrams.h"

#include <string>
#include <string_view>

// Fills `settings` and the encoder limits of `limits` from the file at path,
// through `reader`, whose tables it resets; whatever the file lacks keeps its
// value. A missing or unreadable file changes nothing.
void LoadSettingsFile(const char* path, CKeywordReader& reader, Settings& settings,
                      CommandDatagram& limits);

// The whole text a save writes: the window's values, kept in `shown`, as the
// ALT set, and the ALT set read at start-up, in `atStart`, as the DEF set.
std::string ComposeSettingsText(const Settings& atStart, const CommandDatagram& shown);

struct SaveResult {
    bool saved;
    std::string reason; // why not, in words for the operator
};

// Writes `text` as the whole file, in the system's line ends. The old file is
// replaced in one step, or left exactly as it was.
SaveResult SaveSettingsText(const SettingsLocation& location, std::string_view text);
