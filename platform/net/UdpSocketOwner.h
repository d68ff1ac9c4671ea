#pragma once
// The one owner of an open UDP socket: it holds a start of the socket library
// and the handle, opens in the program's one sequence (socket, broadcast
// permission, bind, non-blocking, arrival stamps) and closes both when it
// goes. The window's endpoint, the port several links share and the
// simulator's listening socket each hold one.

#include "platform/net/UdpSocket.h"

#include <string>

class UdpSocketOwner {
public:
    // The steps of an opening, in their order.
    enum class Step { SocketLibrary, Socket, Broadcast, Bind };
    struct Options {
        bool broadcast = true;     // may send to broadcast addresses
        bool stampArrivals = true; // the system stamps each arrival
    };

    UdpSocketOwner() = default;
    ~UdpSocketOwner() { Close(); }
    UdpSocketOwner(const UdpSocketOwner&) = delete;
    UdpSocketOwner& operator=(const UdpSocketOwner&) = delete;

    // A non-blocking socket bound to `local`, after closing any socket held.
    // False when a step failed: FailedStep() says which, Error() why in the
    // system's words, and nothing is left open.
    bool Open(Ipv4Endpoint local, Options options);
    void Close();

    bool IsOpen() const { return m_socket != NO_SOCKET; }
    SocketHandle Handle() const { return m_socket; }
    // The port bound, 0 when closed.
    uint16_t LocalPort() const { return IsOpen() ? BoundPort(m_socket) : 0; }
    // A receive buffer of at least `bytes` where the system allows it
    // (GrowReceiveBuffer); the size it keeps, 0 when closed.
    int GrowReceiveBuffer(int bytes) { return IsOpen() ? ::GrowReceiveBuffer(m_socket, bytes) : 0; }
    Step FailedStep() const { return m_failedStep; }
    const std::string& Error() const { return m_error; }

private:
    bool Fail(Step step);

    SocketHandle m_socket = NO_SOCKET;
    bool m_libraryStarted = false;
    Step m_failedStep = Step::SocketLibrary;
    std::string m_error;
};
