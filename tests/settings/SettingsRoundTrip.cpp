#include "tests/settings/SettingsRoundTrip.h"

#include "platform/net/UdpSocket.h"
#include "settings/SettingsFile.h"
#include "wire/Ipv4Text.h"

#include <fstream>
#include <memory>

namespace {

// A start of the window: the file read into settings of its own, the types
// copied into the record the window shows.
struct Session {
    Settings settings = BUILT_IN_SETTINGS;
    CommandDatagram shown{};
};

Session Start(const std::string& fileText) {
    std::ofstream(SETTINGS_FILE_NAME, std::ios::binary | std::ios::trunc) << fileText;
    static const auto reader = std::make_unique<CKeywordReader>();
    Session session;
    LoadSettingsFile(SETTINGS_FILE_NAME, *reader, session.settings, session.shown);
    for (int n = 0; n < ENCODER_COUNT; ++n)
        session.shown.encoderType[n] = static_cast<uint8_t>(session.settings.encoderType[n]);
    return session;
}

void StoreAddress(const char* text, uint8_t (&field)[4]) {
    const uint32_t address = ClassicIpv4Address(text);
    for (int i = 0; i < 4; ++i)
        field[i] = static_cast<uint8_t>(address >> (24 - 8 * i));
}

// The network boxes and the times as the window would hand them to the save.
void ShowInTheWindow(Session& session, const NetworkSettings& set) {
    CommandDatagram& shown = session.shown;
    shown.boardId = static_cast<int32_t>(set.boardId);
    StoreAddress(set.ipAddress, shown.ipAddress);
    StoreAddress(set.netMask, shown.netMask);
    StoreAddress(set.gateway, shown.gateway);
    StoreAddress(set.hostIp, shown.hostIp);
    shown.port = set.port;
    shown.sendTime = session.settings.sendTime;
    shown.receiveTime = session.settings.receiveTime;
}

} // namespace

std::string RoundTripProblem(const std::string& fileText) {
    Session first = Start(fileText);
    ShowInTheWindow(first, first.settings.def);
    const std::string firstSave = ComposeSettingsText(first.settings, first.shown);

    Session second = Start(firstSave);
    ShowInTheWindow(second, second.settings.alt);
    // The save writes the ALT set as the DEF set; read back, it goes back.
    second.settings.alt = second.settings.def;
    const std::string secondSave = ComposeSettingsText(second.settings, second.shown);
    if (firstSave == secondSave)
        return {};
    return "what the first save wrote was read back otherwise\n--- first save ---\n" + firstSave +
           "--- second save ---\n" + secondSave;
}
