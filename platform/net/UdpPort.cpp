#include "platform/net/UdpPort.h"

#include "platform/net/SocketLibrary.h"

UdpPort::~UdpPort() {
    Close();
}

bool UdpPort::Open(uint16_t localPort, std::string& error) {
    Close();
    if (!SocketLibraryStartup()) {
        error = "cannot make a UDP socket: " + LastSocketErrorText();
        return false;
    }
    const auto fail = [this, &error](const std::string& what) {
        error = what + ": " + LastSocketErrorText();
        if (m_socket != NO_SOCKET)
            CloseSocket(m_socket);
        m_socket = NO_SOCKET;
        SocketLibraryCleanup();
        return false;
    };
    m_socket = OpenUdpSocket();
    if (m_socket == NO_SOCKET)
        return fail("cannot make a UDP socket");
    if (!AllowBroadcast(m_socket))
        return fail("cannot allow broadcast on a UDP socket");
    if (!BindToAnyInterface(m_socket, localPort))
        return fail("cannot bind UDP port " + std::to_string(localPort));
    SetNonBlocking(m_socket);
    StampArrivals(m_socket);
    return true;
}

void UdpPort::Close() {
    if (m_socket == NO_SOCKET)
        return;
    CloseSocket(m_socket);
    m_socket = NO_SOCKET;
    SocketLibraryCleanup();
}

uint16_t UdpPort::LocalPort() const {
    return IsOpen() ? BoundPort(m_socket) : 0;
}

bool UdpPort::SendTo(Ipv4Endpoint peer, const uint8_t* bytes, int length, std::string& error) {
    if (!IsOpen()) {
        error = "the port is not open";
        return false;
    }
    if (SendDatagram(m_socket, bytes, length, peer))
        return true;
    error = LastSocketErrorText();
    return false;
}

ReceivedDatagram UdpPort::Receive(uint8_t* buffer, int capacity) {
    if (!IsOpen())
        return {-1, false, {}, {}};
    return ReceiveDatagram(m_socket, buffer, capacity);
}

bool UdpPort::WaitReadable(int timeoutMs) {
    return IsOpen() && ::WaitReadable(m_socket, timeoutMs);
}
