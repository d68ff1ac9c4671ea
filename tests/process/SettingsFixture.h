#pragma once
// The settings and liveCommand are process-wide: every test of the settings
// file starts and ends with the built-in values and an empty record, in a
// working directory of its own.

#include "process/SettingsCalls.h"
#include "process/SettingsVariables.h"
#include "process/WindowLink.h"
#include "tests/support/ScratchDirectory.h"
#include "wire/Datagrams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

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

#ifndef _WIN32
    static constexpr uid_t NOBODY = 65534;
    static constexpr const char* CANNOT_SWITCH_USER =
        "root without the right to change its effective user ignores permissions";

    // Root ignores permissions, so as root the save runs as another user;
    // nothing when that is not allowed.
    static std::optional<SaveResult> SaveUnprivileged() {
        const bool root = geteuid() == 0;
        if (root && seteuid(NOBODY) != 0)
            return std::nullopt;
        const SaveResult result = SaveSettings();
        if (root) {
            EXPECT_EQ(seteuid(0), 0);
        }
        return result;
    }
#endif

    ScratchDirectory m_scratch;
};
