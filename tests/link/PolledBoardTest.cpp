// What the window says of the board it polls and of its port.

#include "link/PolledBoard.h"

#include <gtest/gtest.h>

namespace {

TEST(PolledBoard, SaysTheBoardAndWhyItsPortIsNotOpen) {
    const Ipv4Endpoint board = {0x0AC90002, 6100};
    const struct {
        PolledBoard board;
        const char* problem;
    } cases[] = {
        {{1, board, true, ""}, ""},
        {{1, board, false, "Address already in use"},
         "port 6100 could not be opened: Address already in use"},
        {{1, board, false, ""}, "port 6100 is closed"}, // closed after it opened
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PolledBoardText(c.board), "board 1 at 10.201.0.2:6100");
        EXPECT_EQ(PortProblemText(c.board), c.problem);
    }
    EXPECT_EQ(PolledBoardText({4294967295u, {0xFFFFFFFF, 65535}, true, ""}),
              "board 4294967295 at 255.255.255.255:65535");
}

} // namespace
