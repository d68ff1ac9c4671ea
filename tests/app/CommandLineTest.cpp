// The utility's command line: where it puts the settings file, what it answers
// at once, and what it leaves for Qt.

#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

#ifdef _WIN32
const ConfigFolderVariables USER{nullptr, nullptr, "C:\\Users\\op\\AppData\\Roaming"};
const std::string USER_FILE =
    "C:\\Users\\op\\AppData\\Roaming\\zavk-encoder-config\\ZAVK_Quad_Encoder.ini";
const std::string PROGRAM_PATH = "C:\\Program Files\\ZAVK\\ZAVK_Encoder_Config.exe";
const std::string SOME_FILE = "C:\\a.ini";
const std::string NO_USER_FOLDER_REASON = "APPDATA names no folder";
#else
const ConfigFolderVariables USER{"/cfg", "/home/op"};
const std::string USER_FILE = "/cfg/zavk-encoder-config/ZAVK_Quad_Encoder.ini";
const std::string PROGRAM_PATH = "/usr/bin/ZAVK_Encoder_Config";
const std::string SOME_FILE = "/a.ini";
const std::string NO_USER_FOLDER_REASON = "neither XDG_CONFIG_HOME nor HOME";
#endif
const ConfigFolderVariables NO_USER_FOLDER{nullptr, nullptr, nullptr};
const std::string WINDOW_SYSTEM_HELP = "The window system's own options are understood too.";

struct Parsed {
    CommandLine commandLine;
    std::string out;
    std::string err;
};

Parsed Parse(std::vector<std::string> arguments, ConfigFolderVariables environment = USER) {
    arguments.insert(arguments.begin(), PROGRAM_PATH);
    std::ostringstream out, err;
    CommandLine commandLine =
        ParseCommandLine(arguments, environment, out, err, WINDOW_SYSTEM_HELP);
    return {std::move(commandLine), out.str(), err.str()};
}

TEST(CommandLine, NoArgumentsKeepTheWorkingDirectoryFile) {
    const Parsed parsed = Parse({});
    EXPECT_FALSE(parsed.commandLine.exitStatus);
    EXPECT_EQ(parsed.commandLine.settingsFile, "");
    EXPECT_EQ(parsed.commandLine.toolkitArguments, std::vector<std::string>{PROGRAM_PATH});
    EXPECT_EQ(parsed.out + parsed.err, "");
}

TEST(CommandLine, SettingsFileIsMadeAbsolute) {
    const std::string here = std::filesystem::current_path().string();
    const struct {
        std::vector<std::string> arguments;
        std::string path;
    } cases[] = {
#ifdef _WIN32
        {{"--settings", "D:\\line-3\\plant.ini"}, "D:\\line-3\\plant.ini"},
        {{"--settings=d:/line-3/../line-4/plant.ini"}, "d:\\line-4\\plant.ini"},
        {{"--settings", "\\\\plant-server\\line-3\\plant.ini"},
         "\\\\plant-server\\line-3\\plant.ini"},
        {{"--settings", "line-3/.\\plant.ini"}, here + "\\line-3\\plant.ini"},
        {{"--settings", "\\line-3\\plant.ini"}, here.substr(0, 2) + "\\line-3\\plant.ini"},
#else
        {{"--settings", "/srv/line-3/plant.ini"}, "/srv/line-3/plant.ini"},
        {{"--settings=/srv/line-3/../line-4/plant.ini"}, "/srv/line-4/plant.ini"},
        {{"--settings", "line-3/./plant.ini"}, here + "/line-3/plant.ini"},
#endif
        {{"--settings", "plant.ini"}, (std::filesystem::path(here) / "plant.ini").string()},
    };
    for (const auto& c : cases) {
        const Parsed parsed = Parse(c.arguments);
        EXPECT_FALSE(parsed.commandLine.exitStatus) << c.arguments[0];
        EXPECT_EQ(parsed.commandLine.settingsFile, c.path);
        EXPECT_FALSE(parsed.commandLine.makeSettingsFolder);
    }
}

TEST(CommandLine, SettingsInConfigDirNamesTheUserFileAndItsFolderIsMadeOnSave) {
    const Parsed parsed = Parse({"--settings-in-config-dir"});
    EXPECT_FALSE(parsed.commandLine.exitStatus);
    EXPECT_EQ(parsed.commandLine.settingsFile, USER_FILE);
    EXPECT_TRUE(parsed.commandLine.makeSettingsFolder);
}

TEST(CommandLine, HelpAndVersionAnswerAtOnce) {
    const Parsed help = Parse({"--help"});
    EXPECT_EQ(help.commandLine.exitStatus, 0);
    EXPECT_NE(help.out.find("--settings FILE"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--settings-in-config-dir"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("\"Exit And Save\".\n" + WINDOW_SYSTEM_HELP), std::string::npos)
        << help.out;
    EXPECT_EQ(help.err, "");

    const Parsed version = Parse({"--version"});
    EXPECT_EQ(version.commandLine.exitStatus, 0);
    EXPECT_EQ(version.out, "ZAVK_Encoder_Config " ZAVK_TEST_PROJECT_VERSION "\n");
}

TEST(CommandLine, MistakesEndTheProgramWithAReason) {
    const std::string folder = std::filesystem::temp_directory_path().string();
    const struct {
        std::vector<std::string> arguments;
        ConfigFolderVariables environment;
        std::string reason;
    } cases[] = {
        {{"--settings"}, USER, "--settings: 1 required FILE missing"},
        {{"--settings", ""}, USER, "FILE is empty"},
        {{"--settings", folder}, USER, "'" + folder + "' is a folder, not a file"},
        {{"--settings", "a.ini", "--settings-in-config-dir"}, USER, "excludes"},
        {{"--settings-in-config-dir"}, NO_USER_FOLDER, NO_USER_FOLDER_REASON},
    };
    for (const auto& c : cases) {
        const Parsed parsed = Parse(c.arguments, c.environment);
        EXPECT_EQ(parsed.commandLine.exitStatus, 2) << c.reason;
        EXPECT_NE(parsed.err.find(c.reason), std::string::npos) << parsed.err;
        EXPECT_EQ(parsed.err.rfind("ZAVK_Encoder_Config: ", 0), 0u) << parsed.err;
        EXPECT_EQ(parsed.out, "");
    }
}

#ifndef _WIN32
// Where the system refuses so long a name; Windows reports no such file, and
// the first save says why it cannot make it.
TEST(CommandLine, ANameTheSystemRefusesIsAMistake) {
    const Parsed parsed = Parse({"--settings", std::string(300, 'w') + ".ini"});
    EXPECT_EQ(parsed.commandLine.exitStatus, 2);
    EXPECT_NE(parsed.err.find(".ini' cannot be a settings file: File name too long"),
              std::string::npos)
        << parsed.err;
}
#endif

TEST(CommandLine, WhatItDoesNotKnowIsLeftForQtInOrder) {
    const Parsed parsed =
        Parse({"-platform", "offscreen", "--settings", SOME_FILE, "-style", "fusion", "stray"});
    EXPECT_FALSE(parsed.commandLine.exitStatus);
    EXPECT_EQ(parsed.commandLine.settingsFile, SOME_FILE);
    EXPECT_EQ(parsed.commandLine.toolkitArguments,
              (std::vector<std::string>{PROGRAM_PATH, "-platform", "offscreen", "-style", "fusion",
                                        "stray"}));
}

} // namespace
