#pragma once
// Process-wide state back at its start values, a working directory of the
// test's own, and the board link aimed at loopback, so that a main window
// made by a test polls nothing but this machine.

#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

class CZAVK_Encoder_ConfigDlg;

// Start values of every process-wide record, with the link aimed at 127.0.0.1.
void ResetProcessState();

class MainWindowFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the main window (its initialisation reads the settings file of
    // the scratch directory, which a test may write first).
    CZAVK_Encoder_ConfigDlg& OpenWindow();
    // A settings file that keeps the link on loopback, with extra lines.
    void WriteSafeSettings(const std::string& extraNetworkLines = {},
                           const std::string& minMaxSection = {});

    std::unique_ptr<ScratchDirectory> m_scratch;
    std::unique_ptr<CZAVK_Encoder_ConfigDlg> m_window;
    uint16_t m_port = 0;
};
