#include "tools/vexo-quad/LinkSet.h"

#include "link/BoardLink.h"

LinkSet::SharedPort::SharedPort(uint16_t port)
    : localPort(port), router(socket, RECEIVE_BUFFER_SIZE) {}

LinkSet::SharedPort* LinkSet::PortFor(uint16_t localPort) {
    // Port 0, any free port, is one socket for all the boards that ask for it.
    for (const auto& port : m_ports)
        if (port->localPort == localPort)
            return port.get();
    return m_ports.emplace_back(std::make_unique<SharedPort>(localPort)).get();
}

Outcome LinkSet::Open(const std::vector<BoardTarget>& boards, const CommandDatagram& command) {
    for (const BoardTarget& board : boards) {
        SharedPort* port = PortFor(board.localPort);
        std::string error;
        if (!port->socket.IsOpen() && !port->socket.Open(board.localPort, error))
            return {EXIT_FAILED,
                    error + (board.localPort != 0 ? " (--local-port 0 takes any free port)" : "")};
        DatagramTransport& channel = port->router.ChannelTo(board.peer);
        m_channels.push_back(&channel);
        auto& link = m_links.emplace_back(std::make_unique<BoardLink>(channel));
        link->SetBoardId(board.boardId);
        link->State().command = command;
        m_targets.push_back(board);
    }
    return {};
}
