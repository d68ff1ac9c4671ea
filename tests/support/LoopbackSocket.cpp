#include "tests/support/LoopbackSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

sockaddr_in LoopbackAddress(const char* address, uint16_t port) {
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_port = htons(port);
    if (inet_pton(AF_INET, address, &result.sin_addr) != 1)
        throw std::invalid_argument(address);
    return result;
}

} // namespace

LoopbackSocket::LoopbackSocket(const char* address, uint16_t port)
    : m_fd(::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP)) {
    const sockaddr_in local = LoopbackAddress(address, port);
    m_bound =
        m_fd >= 0 && ::bind(m_fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
}

LoopbackSocket::~LoopbackSocket() {
    if (m_fd >= 0)
        ::close(m_fd);
}

uint16_t LoopbackSocket::Port() const {
    sockaddr_in local{};
    socklen_t size = sizeof local;
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&local), &size);
    return ntohs(local.sin_port);
}

void LoopbackSocket::SendNow(uint16_t port, const Bytes& bytes) {
    const sockaddr_in to = LoopbackAddress("127.0.0.1", port);
    ::sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to),
             sizeof to);
}

void LoopbackSocket::SendTo(uint16_t port, const Bytes& bytes) {
    SendNow(port, bytes);
    WaitForLoopbackDelivery();
}

std::optional<Bytes> LoopbackSocket::Receive() {
    pollfd waiting{m_fd, POLLIN, 0};
    if (::poll(&waiting, 1, 1000) != 1)
        return std::nullopt;
    Bytes bytes(65536);
    sockaddr_in sender{};
    socklen_t senderSize = sizeof sender;
    const ssize_t length = ::recvfrom(m_fd, bytes.data(), bytes.size(), 0,
                                      reinterpret_cast<sockaddr*>(&sender), &senderSize);
    if (length < 0)
        return std::nullopt;
    m_lastSenderPort = ntohs(sender.sin_port);
    bytes.resize(static_cast<size_t>(length));
    return bytes;
}

uint16_t FreeUdpPort() {
    const LoopbackSocket probe("0.0.0.0");
    return probe.Port();
}

void WaitForLoopbackDelivery() {
    // A datagram to ourselves travels behind everything sent before it.
    LoopbackSocket fence("127.0.0.1");
    fence.SendNow(fence.Port(), Bytes{0});
    fence.Receive();
}
