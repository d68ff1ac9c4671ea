#include "tools/board-sim/SimSocket.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

SocketHandle OpenListeningSocket(Ipv4Endpoint at, std::string& error) {
    const SocketHandle socket = OpenUdpSocket();
    if (socket == NO_SOCKET) {
        error = std::strerror(errno);
        return NO_SOCKET;
    }
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(at.port);
    local.sin_addr.s_addr = htonl(at.address);
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        error = std::strerror(errno);
        CloseSocket(socket);
        return NO_SOCKET;
    }
    SetNonBlocking(socket);
    return socket;
}

bool WaitForDatagram(SocketHandle socket, int timeoutMs) {
    pollfd waiting{socket, POLLIN, 0};
    return ::poll(&waiting, 1, timeoutMs) > 0 && (waiting.revents & POLLIN);
}
