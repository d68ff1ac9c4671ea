#include "link/PolledBoard.h"

#include "link/EndpointText.h"

std::string PolledBoardText(const PolledBoard& board) {
    return "board " + std::to_string(board.boardId) + " at " + EndpointText(board.destination);
}

std::string PortProblemText(const PolledBoard& board) {
    if (board.portOpen)
        return {};
    const std::string port = "port " + std::to_string(board.destination.port);
    return board.portError.empty() ? port + " is closed"
                                   : port + " could not be opened: " + board.portError;
}
