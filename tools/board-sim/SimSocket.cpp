#include "tools/board-sim/SimSocket.h"

#include "platform/net/SocketLibrary.h"

SocketHandle OpenListeningSocket(Ipv4Endpoint at, std::string& error) {
    if (!SocketLibraryStartup()) {
        error = "no socket library: " + LastSocketErrorText();
        return NO_SOCKET;
    }
    const SocketHandle socket = OpenUdpSocket();
    if (socket == NO_SOCKET || !BindTo(socket, at)) {
        error = LastSocketErrorText();
        if (socket != NO_SOCKET)
            CloseSocket(socket);
        SocketLibraryCleanup();
        return NO_SOCKET;
    }
    SetNonBlocking(socket);
    return socket;
}

void CloseListeningSocket(SocketHandle socket) {
    CloseSocket(socket);
    SocketLibraryCleanup();
}
