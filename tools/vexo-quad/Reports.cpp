#include "tools/vexo-quad/Reports.h"

#include "link/DatagramText.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string RoundTripText(std::optional<double> milliseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", milliseconds.value_or(0));
    return milliseconds ? text : "null";
}

std::string JsonCounts(const StatusDatagram& status) {
    std::string counts = "[";
    for (int n = 0; n < ENCODER_COUNT; ++n)
        counts += (n ? "," : "") + std::to_string(status.encoderValue[n]);
    return counts + "]";
}

std::string JsonEndpoint(Ipv4Endpoint endpoint) {
    return "\"address\":\"" + DottedText(endpoint.address) +
           "\",\"port\":" + std::to_string(endpoint.port);
}

} // namespace

std::string FirmwareText(uint32_t version) {
    char text[24];
    std::snprintf(text, sizeof text, "%u.%03u", version / 1000, version % 1000);
    return text;
}

std::string StatusReport(const BoardTarget& board, const StatusDatagram& status,
                         std::optional<double> roundTripMs) {
    std::string report = BoardLabel(board) + ": firmware " + FirmwareText(status.firmwareVersion);
    if (roundTripMs) {
        char text[40];
        std::snprintf(text, sizeof text, ", round trip %.1f ms", *roundTripMs);
        report += text;
    }
    report += "\n";
    std::string encoders = "encoder";
    std::string counts = "count  ";
    for (int n = 0; n < ENCODER_COUNT; ++n) {
        const std::string count = std::to_string(status.encoderValue[n]);
        const std::size_t width = std::max<std::size_t>(count.size(), 6) + 2;
        const std::string number = std::to_string(n + 1);
        encoders += std::string(width - number.size(), ' ') + number;
        counts += std::string(width - count.size(), ' ') + count;
    }
    return report + encoders + "\n" + counts + "\n";
}

std::string StatusJson(const BoardTarget& board, const StatusDatagram& status,
                       std::optional<double> roundTripMs) {
    return "{\"board\":" + std::to_string(board.boardId) + "," + JsonEndpoint(board.peer) +
           ",\"firmware\":" + FirmwareText(status.firmwareVersion) +
           ",\"counts\":" + JsonCounts(status) +
           ",\"round_trip_ms\":" + RoundTripText(roundTripMs) + "}\n";
}

std::string ScanReport(const std::vector<FoundBoard>& boards) {
    std::string report;
    for (const FoundBoard& board : boards) {
        char line[120];
        std::snprintf(line, sizeof line, "%-21s  board %-10u  firmware %s\n",
                      EndpointText(board.sender).c_str(), board.boardId,
                      FirmwareText(board.firmwareVersion).c_str());
        report += line;
    }
    return report;
}

std::string ScanJson(const std::vector<FoundBoard>& boards) {
    std::string json = "[";
    for (std::size_t i = 0; i < boards.size(); ++i)
        json += std::string(i ? "," : "") + "{" + JsonEndpoint(boards[i].sender) +
                ",\"board\":" + std::to_string(boards[i].boardId) +
                ",\"firmware\":" + FirmwareText(boards[i].firmwareVersion) + "}";
    return json + "]\n";
}
