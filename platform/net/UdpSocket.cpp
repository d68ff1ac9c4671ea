#include "platform/net/UdpSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in ToSockaddr(Ipv4Endpoint endpoint) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(endpoint.port);
    address.sin_addr.s_addr = htonl(endpoint.address);
    return address;
}

} // namespace

uint32_t ParseIpv4(const char* text) {
    in_addr address{};
    if (!text || inet_aton(text, &address) == 0)
        return LIMITED_BROADCAST;
    return ntohl(address.s_addr);
}

SocketHandle OpenUdpSocket() {
    const int handle = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    return handle < 0 ? NO_SOCKET : handle;
}

bool AllowBroadcast(SocketHandle socket) {
    const int on = 1;
    return ::setsockopt(socket, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) == 0;
}

bool BindTo(SocketHandle socket, Ipv4Endpoint local) {
    const sockaddr_in address = ToSockaddr(local);
    return ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

bool BindToAnyInterface(SocketHandle socket, uint16_t port) {
    return BindTo(socket, {ParseIpv4("0.0.0.0"), port});
}

void SetNonBlocking(SocketHandle socket) {
    int on = 1;
    ::ioctl(socket, FIONBIO, &on);
}

bool QueryBytesWaiting(SocketHandle socket, int& count) {
    int waiting = 0;
    if (::ioctl(socket, FIONREAD, &waiting) != 0)
        return false;
    count = waiting;
    return true;
}

void SendDatagram(SocketHandle socket, const uint8_t* bytes, int length, Ipv4Endpoint to) {
    const sockaddr_in destination = ToSockaddr(to);
    ::sendto(socket, bytes, static_cast<size_t>(length), MSG_NOSIGNAL,
             reinterpret_cast<const sockaddr*>(&destination), sizeof destination);
}

ReceivedDatagram ReceiveDatagram(SocketHandle socket, uint8_t* buffer, int capacity) {
    sockaddr_in sender{};
    socklen_t senderSize = sizeof sender;
    // MSG_TRUNC makes the call report the datagram's real length even when it is cut.
    const ssize_t length =
        ::recvfrom(socket, buffer, static_cast<size_t>(capacity), MSG_TRUNC | MSG_DONTWAIT,
                   reinterpret_cast<sockaddr*>(&sender), &senderSize);
    if (length < 0)
        return {-1, false, {}};
    return {static_cast<int>(length),
            length > capacity,
            {ntohl(sender.sin_addr.s_addr), ntohs(sender.sin_port)}};
}

bool WaitReadable(SocketHandle socket, int timeoutMs) {
    pollfd waiting{socket, POLLIN, 0};
    return ::poll(&waiting, 1, timeoutMs) > 0 && (waiting.revents & POLLIN);
}

void CloseSocket(SocketHandle socket) {
    ::close(socket);
}

uint16_t BoundPort(SocketHandle socket) {
    sockaddr_in local{};
    socklen_t size = sizeof local;
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &size) != 0)
        return 0;
    return ntohs(local.sin_port);
}
