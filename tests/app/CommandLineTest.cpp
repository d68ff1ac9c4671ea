// The utility's command line: where it puts the settings file, what it answers
// at once, and what it leaves for Qt.

#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

const ConfigFolderVariables USER{"/cfg", "/home/op"};
const std::string USER_FILE = "/cfg/zavk-encoder-config/ZAVK_Quad_Encoder.ini";

struct Parsed {
    CommandLine commandLine;
    std::string out;
    std::string err;
};

Parsed Parse(std::vector<std::string> arguments, ConfigFolderVariables environment = USER) {
    arguments.insert(arguments.begin(), "/usr/bin/ZAVK_Encoder_Config");
    std::ostringstream out, err;
    CommandLine commandLine = ParseCommandLine(arguments, environment, out, err);
    return {std::move(commandLine), out.str(), err.str()};
}

TEST(CommandLine, NoArgumentsKeepTheWorkingDirectoryFile) {
    const Parsed parsed = Parse({});
    EXPECT_FALSE(parsed.commandLine.exitStatus);
    EXPECT_EQ(parsed.commandLine.settingsFile, "");
    EXPECT_EQ(parsed.commandLine.toolkitArguments,
              std::vector<std::string>{"/usr/bin/ZAVK_Encoder_Config"});
    EXPECT_EQ(parsed.out + parsed.err, "");
}

TEST(CommandLine, SettingsFileIsMadeAbsolute) {
    const std::filesystem::path here = std::filesystem::current_path();
    const struct {
        std::vector<std::string> arguments;
        std::string path;
    } cases[] = {
        {{"--settings", "/srv/line-3/plant.ini"}, "/srv/line-3/plant.ini"},
        {{"--settings=/srv/line-3/../line-4/plant.ini"}, "/srv/line-4/plant.ini"},
        {{"--settings", "plant.ini"}, (here / "plant.ini").string()},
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
        {{"--settings", std::string(300, 'w') + ".ini"}, USER, ".ini' cannot be a settings file: "},
        {{"--settings", "a.ini", "--settings-in-config-dir"}, USER, "excludes"},
        {{"--settings-in-config-dir"}, {nullptr, nullptr}, "neither XDG_CONFIG_HOME nor HOME"},
    };
    for (const auto& c : cases) {
        const Parsed parsed = Parse(c.arguments, c.environment);
        EXPECT_EQ(parsed.commandLine.exitStatus, 2) << c.reason;
        EXPECT_NE(parsed.err.find(c.reason), std::string::npos) << parsed.err;
        EXPECT_EQ(parsed.err.rfind("ZAVK_Encoder_Config: ", 0), 0u) << parsed.err;
        EXPECT_EQ(parsed.out, "");
    }
}

TEST(CommandLine, WhatItDoesNotKnowIsLeftForQtInOrder) {
    const Parsed parsed =
        Parse({"-platform", "offscreen", "--settings", "/a.ini", "-style", "fusion", "stray"});
    EXPECT_FALSE(parsed.commandLine.exitStatus);
    EXPECT_EQ(parsed.commandLine.settingsFile, "/a.ini");
    EXPECT_EQ(parsed.commandLine.toolkitArguments,
              (std::vector<std::string>{"/usr/bin/ZAVK_Encoder_Config", "-platform", "offscreen",
                                        "-style", "fusion", "stray"}));
}

} // namespace
