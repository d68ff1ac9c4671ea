// Where the safe save cannot swap a new file in, or must not, the settings
// file is rewritten in place: the same file, with the new text.

#include "tests/process/SettingsFixture.h"

#include <sys/stat.h>

namespace {

const std::string OLD_TEXT = "[Network]\n    ALT_IP_PORT = 7000\n[EndBlock]\n";

ino_t InodeOf(const char* path) {
    struct stat status;
    EXPECT_EQ(stat(path, &status), 0) << path;
    return status.st_ino;
}

using SettingsRewriteInPlaceTest = SettingsFixture;

// A folder the user may not add to, and a shared folder whose sticky bit
// keeps anyone but the owner from replacing the file: the file itself is
// writable, so the save goes through.
TEST_F(SettingsRewriteInPlaceTest, FoldersThatTakeNoNewFile) {
    for (const mode_t folderMode : {0555, 01777}) {
        SCOPED_TRACE(folderMode == 0555 ? "locked folder" : "sticky shared folder");
        m_scratch.Write(SETTINGS_FILE, OLD_TEXT);
        ASSERT_EQ(chmod(SETTINGS_FILE_NAME, 0666), 0);
        const ino_t inode = InodeOf(SETTINGS_FILE_NAME);
        const std::string folder = Folder();
        ASSERT_EQ(chmod(folder.c_str(), folderMode), 0);
        const std::optional<SaveResult> result = SaveUnprivileged();
        ASSERT_EQ(chmod(folder.c_str(), 0700), 0);
        if (!result)
            GTEST_SKIP() << CANNOT_SWITCH_USER;

        EXPECT_TRUE(result->saved) << result->reason;
        EXPECT_EQ(m_scratch.Read(SETTINGS_FILE), ComposeSettingsText());
        EXPECT_EQ(InodeOf(SETTINGS_FILE_NAME), inode) << "the same file";
        EXPECT_EQ(m_scratch.Entries(), std::vector<std::string>{SETTINGS_FILE})
            << "no file left behind";
    }
}

TEST_F(SettingsRewriteInPlaceTest, AFileWithOtherHardLinksStaysOneFile) {
    m_scratch.Write(SETTINGS_FILE, OLD_TEXT);
    ASSERT_EQ(link(SETTINGS_FILE_NAME, "shared.ini"), 0);
    const ino_t inode = InodeOf(SETTINGS_FILE_NAME);

    const SaveResult result = SaveSettings();

    EXPECT_TRUE(result.saved) << result.reason;
    EXPECT_EQ(m_scratch.Read(SETTINGS_FILE), ComposeSettingsText());
    EXPECT_EQ(m_scratch.Read("shared.ini"), ComposeSettingsText());
    EXPECT_EQ(InodeOf(SETTINGS_FILE_NAME), inode);
    EXPECT_EQ(InodeOf("shared.ini"), inode);
    EXPECT_EQ(m_scratch.Entries(), (std::vector<std::string>{SETTINGS_FILE, "shared.ini"}));
}

} // namespace
