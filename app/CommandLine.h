#pragma once
// The utility's command line: where the settings file lives, --help and
// --version. It is read before the window system starts, so that --help and
// --version need no display. What the window system takes itself (Qt's
// -platform, -style, ...) is left for it.

#include "platform/fs/UserConfigFolder.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    std::optional<int> exitStatus; // set when the program ends at once
    std::string settingsFile;      // empty: ZAVK_Quad_Encoder.ini in the working directory
    bool makeSettingsFolder = false;
    std::vector<std::string> toolkitArguments; // the program's name and what Qt may take
};

// arguments[0] is the program's name. Help and version go to out, mistakes
// to err; --help ends with windowSystemHelp, the window system's own word on
// its options (may be empty).
CommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                             ConfigFolderVariables environment, std::ostream& out,
                             std::ostream& err, const std::string& windowSystemHelp);

// A mistake found among the arguments Qt left over, with the same hint.
int ReportUnknownArgument(const std::string& argument, std::ostream& err);
