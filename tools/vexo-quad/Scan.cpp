#include "tools/vexo-quad/Scan.h"

#include "link/BoardLink.h"
#include "platform/console/Console.h"

#include <algorithm>
#include <vector>

std::optional<FoundBoard> FoundBoardOf(const uint8_t* bytes, int length, Ipv4Endpoint sender) {
    if (length < static_cast<int>(STATUS_DATAGRAM_SIZE))
        return std::nullopt;
    const StatusDatagram status = DecodeStatus(bytes);
    if (status.startMarker != STATUS_START_MARKER || status.endMarker != STATUS_END_MARKER)
        return std::nullopt;
    return FoundBoard{sender, static_cast<uint32_t>(status.boardId), status.firmwareVersion};
}

std::vector<FoundBoard> ScanBoards(UdpPort& port, Ipv4Endpoint broadcast,
                                   const CommandDatagram& poll, LinkClock::duration timeout,
                                   std::string& sendError) {
    const CommandBytes bytes = EncodeCommand(poll);
    std::vector<FoundBoard> found;
    if (!port.SendTo(broadcast, bytes.data(), static_cast<int>(bytes.size()), sendError))
        return found;
    const LinkTime deadline = LinkClock::now() + timeout;

    std::vector<uint8_t> buffer(RECEIVE_BUFFER_SIZE);
    for (LinkTime now = LinkClock::now(); now < deadline && !StopRequested();
         now = LinkClock::now()) {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        if (!port.WaitReadable(static_cast<int>(wait.count())))
            continue;
        for (;;) {
            const ReceivedDatagram received =
                port.Receive(buffer.data(), static_cast<int>(buffer.size()));
            if (received.length < 0)
                break;
            const std::optional<FoundBoard> board = FoundBoardOf(
                buffer.data(), received.truncated ? 0 : received.length, received.from);
            const bool known = std::any_of(found.begin(), found.end(), [&](const FoundBoard& f) {
                return f.sender.address == received.from.address &&
                       f.sender.port == received.from.port;
            });
            if (board && !known)
                found.push_back(*board);
        }
    }
    std::sort(found.begin(), found.end(), [](const FoundBoard& a, const FoundBoard& b) {
        return a.sender.address != b.sender.address ? a.sender.address < b.sender.address
                                                    : a.sender.port < b.sender.port;
    });
    return found;
}
