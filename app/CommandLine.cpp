#include "app/CommandLine.h"

#include "platform/fs/Paths.h"
#include "res/BuildInfo.h"
#include "settings/SettingsLocation.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <ostream>
#include <system_error>

namespace {

constexpr const char* PROGRAM = "ZAVK_Encoder_Config";
constexpr int WRONG_COMMAND_LINE = 2;

const char* const DESCRIPTION =
    "Configures and monitors a Vexo-Quad eight-channel quadrature-encoder board over UDP.";

std::string Footer(const std::string& windowSystemHelp) {
    std::string footer =
        std::string("Without --settings the settings file is ZAVK_Quad_Encoder.ini in the working\n"
                    "directory. --settings-in-config-dir uses the one in the folder\n"
                    "zavk-encoder-config of ") +
        UserConfigFolderName() +
        ", which is made on the first\n"
        "\"Exit And Save\".";
    if (!windowSystemHelp.empty())
        footer += "\n" + windowSystemHelp;
    return footer;
}

std::string Hint() {
    return std::string("Try '") + PROGRAM + " --help'.\n";
}

std::string NamesAFile(const std::string& path) {
    if (path.empty())
        return "FILE is empty";
    // A name the system refuses (too long, a folder on the way that may not be
    // searched) is a mistake on the command line, not a reason to crash.
    // A file not there yet is fine: the first save makes it.
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::status(path, error).type();
    if (type == std::filesystem::file_type::directory)
        return "'" + path + "' is a folder, not a file";
    if (type == std::filesystem::file_type::none)
        return "'" + path + "' cannot be a settings file: " + error.message();
    return "";
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                             ConfigFolderVariables environment, std::ostream& out,
                             std::ostream& err, const std::string& windowSystemHelp) {
    CommandLine result;
    CLI::App app(DESCRIPTION, PROGRAM);
    app.allow_extras();
    app.footer(Footer(windowSystemHelp));
    app.set_version_flag("--version", std::string(PROGRAM) + " " + ZAVK_VERSION);
    std::string settingsFile;
    bool inConfigFolder = false;
    CLI::Option* settingsOption =
        app.add_option("--settings", settingsFile, "the settings file to read and save")
            ->type_name("FILE")
            ->check(NamesAFile);
    app.add_flag("--settings-in-config-dir", inConfigFolder,
                 "keep the settings in the user's configuration folder")
        ->excludes(settingsOption);

    // CLI11 takes the arguments last first, without the program's name.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend() - 1);
    try {
        app.parse(reversed);
    } catch (const CLI::Success& helpOrVersion) {
        result.exitStatus = app.exit(helpOrVersion, out, err);
        return result;
    } catch (const CLI::ParseError& error) {
        err << PROGRAM << ": " << error.what() << "\n" << Hint();
        result.exitStatus = WRONG_COMMAND_LINE;
        return result;
    }

    if (inConfigFolder) {
        result.settingsFile = UserSettingsFilePath(environment);
        result.makeSettingsFolder = true;
        if (result.settingsFile.empty()) {
            err << PROGRAM << ": " << NoConfigFolderReason() << " for the settings\n";
            result.exitStatus = WRONG_COMMAND_LINE;
            return result;
        }
    } else if (!settingsFile.empty()) {
        result.settingsFile = AbsolutePath(settingsFile);
    }
    result.toolkitArguments.push_back(arguments.front());
    for (std::string& extra : app.remaining())
        result.toolkitArguments.push_back(std::move(extra));
    return result;
}

int ReportUnknownArgument(const std::string& argument, std::ostream& err) {
    err << PROGRAM << ": unknown argument '" << argument << "'\n" << Hint();
    return WRONG_COMMAND_LINE;
}
