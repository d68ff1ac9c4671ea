// The operator's four commands. None talks to the board: they fill
// liveCommand and arm the one-shot orders that the next poll tick sends.

#include "window/EncoderConfigDlg.h"
#include "window/TextScan.h"

#include "process/SettingsCalls.h"
#include "process/WindowLink.h"
#include "wire/Datagrams.h"
#include "wire/TimeRanges.h"

namespace {

const char* const NOT_CONNECTED_MESSAGE = "Without a connection, these values will not be sent";
const char* const CONFIGURATION_SENT_MESSAGE =
    "Configuration Sent!\n > Reboot with the Vexo-Quad-Decoder Device with Default Switch in "
    "the 'Disabled' position.";
const char* const SAVED_MESSAGE = "File Save On Local Drive";

void ScanBox(const EditBox& box, int32_t& field) {
    ScanDecimal(box.GetWindowText().c_str(), field);
}

void ScanBox(const EditBox& box, float& field) {
    ScanReal(box.GetWindowText().c_str(), field);
}

// First (leftmost) number into byte 0.
void StoreAddress(const AddressControl& control, uint8_t (&field)[4]) {
    const uint32_t address = control.GetAddress();
    for (int i = 0; i < 4; ++i)
        field[i] = static_cast<uint8_t>(address >> (24 - 8 * i));
}

} // namespace

void CZAVK_Encoder_ConfigDlg::ReadNetworkControls() {
    ScanBox(m_portEdit, liveCommand.port);
    ScanBox(m_sendTimeEdit, liveCommand.sendTime);
    ScanBox(m_receiveTimeEdit, liveCommand.receiveTime);
    StoreAddress(m_hostIpCtrl, liveCommand.hostIp);
    StoreAddress(m_netMaskCtrl, liveCommand.netMask);
    StoreAddress(m_ipAddressCtrl, liveCommand.ipAddress);
    StoreAddress(m_gatewayCtrl, liveCommand.gateway);
}

void CZAVK_Encoder_ConfigDlg::OnClickedSendConfig() {
    UpdateData(true);
    ReadNetworkControls();
    liveCommand.commandCode = COMMAND_SEND_CONFIG;
    pendingClear = true;
    AfxMessageBox(connected ? CONFIGURATION_SENT_MESSAGE : NOT_CONNECTED_MESSAGE);
}

void CZAVK_Encoder_ConfigDlg::OnClickedResetEncoders() {
    for (int n = 0; n < ENCODER_COUNT; ++n) {
        liveCommand.resetFlags[n] = 1;
        liveCommand.resetValues[n] = 0;
    }
    // Ticks under the message keep sending the flags; the clear is armed after it.
    if (!connected)
        AfxMessageBox(NOT_CONNECTED_MESSAGE);
    pendingClear = true;
}

void CZAVK_Encoder_ConfigDlg::OnClickedExitAndSave() {
    UpdateData(true);
    ScanBox(m_boardIdEdit, liveCommand.boardId);
    ReadNetworkControls();
    liveCommand.sendTime = BoundedTime(liveCommand.sendTime, SEND_TIME_RANGE);
    liveCommand.receiveTime = BoundedTime(liveCommand.receiveTime, RECEIVE_TIME_RANGE);

    const SaveResult result = SaveSettings();
    if (!result.saved) {
        // Closing now would throw the operator's edits away with the file.
        AfxMessageBox("The settings were not saved: " + result.reason +
                      "\n\nThe window stays open; nothing has been lost.");
        return;
    }
    AfxMessageBox(SAVED_MESSAGE);
    CloseLinkAndTimer();
    OnOK();
}

void CZAVK_Encoder_ConfigDlg::OnClickedExit() {
    CloseLinkAndTimer();
    OnOK();
}
