#pragma once
// What a board's topics carry. Live values, one JSON object:
//   {"time":"2026-12-16T05:08:36.440Z","board":1,"address":"10.20.3.11:6100",
//    "name":"press-1","place":"Hall 3, line 2","link":"up","firmware":1.234,
//    "counts":[1147,0,-286,0,0,0,0,0]}
// firmware and counts are null until the board's first valid answer; while
// the link is down they are the last the board gave. The link topic carries
// "up" or "down".

#include "link/BoardLink.h"
#include "tools/vexo-quad/serve/GatewayBoard.h"

#include <chrono>
#include <string>

std::string LiveValuesJson(const GatewayBoard& board, const BoardLink& link,
                           std::chrono::system_clock::time_point time);

const char* LinkStateText(bool up);

// `text` as a JSON string, quotes included.
std::string JsonString(const std::string& text);
