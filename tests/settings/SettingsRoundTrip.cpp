#include "tests/settings/SettingsRoundTrip.h"

#include "platform/net/UdpSocket.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsVariables.h"
#include "wire/Datagrams.h"

#include <cstring>
#include <fstream>

namespace {

void Start(const std::string& fileText) {
    RestoreBuiltInSettings();
    liveCommand = {};
    std::ofstream(SETTINGS_FILE_NAME, std::ios::binary | std::ios::trunc) << fileText;
    LoadSettings();
    for (int n = 0; n < ENCODER_COUNT; ++n)
        liveCommand.encoderType[n] = static_cast<uint8_t>(encoderTypeSetting[n]);
}

void StoreAddress(const char* text, uint8_t (&field)[4]) {
    const uint32_t address = ParseIpv4(text);
    for (int i = 0; i < 4; ++i)
        field[i] = static_cast<uint8_t>(address >> (24 - 8 * i));
}

// The network boxes and the times as the window would hand them to the save.
void ShowInTheWindow(uint32_t boardId, const char* ipAddress, const char* netMask,
                     const char* gateway, const char* hostIp, int32_t port) {
    liveCommand.boardId = static_cast<int32_t>(boardId);
    StoreAddress(ipAddress, liveCommand.ipAddress);
    StoreAddress(netMask, liveCommand.netMask);
    StoreAddress(gateway, liveCommand.gateway);
    StoreAddress(hostIp, liveCommand.hostIp);
    liveCommand.port = port;
    liveCommand.sendTime = sendTimeSetting;
    liveCommand.receiveTime = receiveTimeSetting;
}

// The save writes the ALT set as the DEF set; read back, it goes back.
void DefSetBackToAlt() {
    altBoardId = defBoardId;
    std::memcpy(altIpAddress, defIpAddress, sizeof altIpAddress);
    std::memcpy(altNetMask, defNetMask, sizeof altNetMask);
    std::memcpy(altGateway, defGateway, sizeof altGateway);
    std::memcpy(altHostIp, defHostIp, sizeof altHostIp);
    altPort = defPort;
}

} // namespace

std::string RoundTripProblem(const std::string& fileText) {
    Start(fileText);
    ShowInTheWindow(defBoardId, defIpAddress, defNetMask, defGateway, defHostIp, defPort);
    const std::string firstSave = ComposeSettingsText();

    Start(firstSave);
    ShowInTheWindow(altBoardId, altIpAddress, altNetMask, altGateway, altHostIp, altPort);
    DefSetBackToAlt();
    const std::string secondSave = ComposeSettingsText();

    if (firstSave == secondSave)
        return {};
    return "what the first save wrote was read back otherwise\n--- first save ---\n" + firstSave +
           "--- second save ---\n" + secondSave;
}
