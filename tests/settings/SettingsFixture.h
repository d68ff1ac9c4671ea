#pragma once
// The settings and liveCommand are process-wide: every test of the settings
// file starts and ends with the built-in values and an empty record, in a
// working directory of its own.

#include "link/Datagrams.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsVariables.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

inline const std::string SETTINGS_FILE = SETTINGS_FILE_NAME;

class SettingsFixture : public testing::Test {
protected:
    SettingsFixture() { ClearSettings(); }
    ~SettingsFixture() override { ClearSettings(); }

    static void ClearSettings() {
        RestoreBuiltInSettings();
        liveCommand = {};
    }

    static std::string Folder() { return std::filesystem::current_path().string(); }

    ScratchDirectory m_scratch;
};
