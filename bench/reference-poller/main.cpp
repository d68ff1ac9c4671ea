// The least a Qt program needs to poll the board: a dialog with one label,
// a precise 30 ms timer, and on each tick the same 156 bytes the utility
// sends, a query of the waiting bytes and the read of one datagram. It is
// the yardstick of bench/side-by-side, not a tool for operators.

#include "platform/net/UdpSocket.h"
#include "process/SettingsCalls.h"
#include "process/SettingsVariables.h"
#include "process/WindowLink.h"
#include "wire/Datagrams.h"
#include "wire/Ipv4Text.h"

#include <QApplication>
#include <QBasicTimer>
#include <QDialog>
#include <QLabel>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <cstdio>
#include <filesystem>

namespace {

constexpr int PERIOD_MS = 30;
constexpr int BUFFER_SIZE = 2000;

class Poller : public QDialog {
public:
    Poller(SocketHandle socket, Ipv4Endpoint board) : m_socket(socket), m_board(board) {
        setWindowTitle(QStringLiteral("Reference poller"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_counts = new QLabel(QStringLiteral("no answer yet"), this));
        m_timer.start(PERIOD_MS, Qt::PreciseTimer, this);
    }

protected:
    void timerEvent(QTimerEvent* event) override {
        if (event->timerId() != m_timer.timerId())
            return QDialog::timerEvent(event);
        liveCommand.boardId = static_cast<int32_t>(altBoardId);
        liveCommand.startMarker = COMMAND_START_MARKER;
        liveCommand.endMarker = COMMAND_END_MARKER;
        const CommandBytes bytes = EncodeCommand(liveCommand);
        SendDatagram(m_socket, bytes.data(), static_cast<int>(bytes.size()), m_board);
        liveCommand.commandCode = COMMAND_POLL;

        int waiting = 0;
        if (!QueryBytesWaiting(m_socket, waiting) || waiting == 0)
            return;
        const ReceivedDatagram got = ReceiveDatagram(m_socket, m_buffer, BUFFER_SIZE);
        if (got.length <= 0 || got.truncated || !IsValidStatus(m_buffer, got.length, altBoardId))
            return;
        const StatusDatagram status = DecodeStatus(m_buffer);
        QString text;
        for (int32_t count : status.encoderValue)
            text += QString::number(count) + QLatin1Char(' ');
        m_counts->setText(text);
    }

private:
    SocketHandle m_socket;
    Ipv4Endpoint m_board;
    QBasicTimer m_timer;
    QLabel* m_counts = nullptr;
    uint8_t m_buffer[BUFFER_SIZE];
};

} // namespace

int main(int argc, char* argv[]) {
    // Without the file it would poll the built-in board address.
    if (!std::filesystem::exists(SETTINGS_FILE_NAME)) {
        std::fprintf(stderr, "reference-poller: no %s in the working directory\n",
                     SETTINGS_FILE_NAME);
        return 1;
    }
    QApplication application(argc, argv);
    LoadSettings();
    for (int n = 0; n < ENCODER_COUNT; ++n)
        liveCommand.encoderType[n] = static_cast<uint8_t>(encoderTypeSetting[n]);
    const SocketHandle socket = OpenUdpSocket();
    const auto port = static_cast<uint16_t>(altPort);
    if (socket == NO_SOCKET || !BindTo(socket, {ANY_ADDRESS, port})) {
        std::fprintf(stderr, "reference-poller: cannot bind UDP port %u\n", unsigned(port));
        return 1;
    }
    SetNonBlocking(socket);
    Poller poller(socket, {ClassicIpv4Address(altIpAddress), port});
    poller.show();
    const int status = application.exec();
    CloseSocket(socket);
    return status;
}
