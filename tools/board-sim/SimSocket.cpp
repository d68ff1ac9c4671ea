#include "tools/board-sim/SimSocket.h"

bool OpenListeningSocket(UdpSocketOwner& socket, Ipv4Endpoint at, std::string& error) {
    // A board answers whoever asked: it needs no broadcast, and its
    // schedule stamps its own times.
    if (socket.Open(at, {.broadcast = false, .stampArrivals = false}))
        return true;
    error = socket.FailedStep() == UdpSocketOwner::Step::SocketLibrary
                ? "no socket library: " + socket.Error()
                : socket.Error();
    return false;
}
