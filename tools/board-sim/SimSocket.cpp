#include "tools/board-sim/SimSocket.h"

#include <cerrno>
#include <cstring>

SocketHandle OpenListeningSocket(Ipv4Endpoint at, std::string& error) {
    const SocketHandle socket = OpenUdpSocket();
    if (socket == NO_SOCKET) {
        error = std::strerror(errno);
        return NO_SOCKET;
    }
    if (!BindTo(socket, at)) {
        error = std::strerror(errno);
        CloseSocket(socket);
        return NO_SOCKET;
    }
    SetNonBlocking(socket);
    return socket;
}
